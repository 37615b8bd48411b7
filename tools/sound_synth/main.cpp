// Writes every game clip into the folder given on the command line.
#include <cstdio>
#include <exception>
#include <string>

#include "SoundSynth.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];
    for (const std::string& name : SoundSynth::names()) {
        std::string error;
        try {
            if (SoundSynth::make(name)->save_wav(dir + "/" + name + ".wav", &error)) continue;
        } catch (const std::exception& e) {
            error = name + ": " + e.what();  // a mistake in a score
        }
        std::fprintf(stderr, "sound synth: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
