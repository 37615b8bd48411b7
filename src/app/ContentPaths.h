#pragma once
#include <optional>
#include <string>

namespace app {

// Where the game finds its content (worlds, hazards, catalogues, settings) and the sound clips
// synthesised at build time. Looked for, in order:
//   1. <executable's folder>/content: an unpacked build, content beside the program;
//   2. the install prefix's data folder (`cmake --install`: <prefix>/bin/obstacle-rush finds
//      <prefix>/share/obstacle-rush/content);
//   3. only for an executable inside its build tree (the game, its tests and benchmarks): the
//      source tree's content, and the build tree's sounds (development).
// A moved or installed game therefore never reads the source tree it was built from.
struct ContentPaths {
    std::string content;  // holds worlds/worlds.json
    std::string sounds;   // the clips' folder; "" leaves the audio system's own default

    // Null, with the places tried in error, when none holds the content.
    static std::optional<ContentPaths> Find(std::string* error = nullptr);
};

}  // namespace app
