#pragma once
#include <filesystem>

namespace engine {

// Where the running program's executable lives, so that what ships beside it (or under its
// install prefix) is found wherever the game was unpacked or installed.
class ProgramLocation {
public:
    // The folder of the executable, resolved through links; empty when the system does not say.
    static std::filesystem::path directory();
};

}  // namespace engine
