#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// Makes the game's sound clips from oscillators, noise, filters and envelopes: the one-shot
// effects (mono) and the two music loops (stereo), all at 44.1 kHz. The same build always gives
// the same samples: the noise is a fixed-seed generator of our own.
class SoundSynth {
public:
    // Every clip the game ships, by file name (without ".wav").
    static std::vector<std::string> names();
    // nullptr for an unknown name.
    static std::shared_ptr<engine::AudioClip> make(const std::string& name);
};
