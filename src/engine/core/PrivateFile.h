#pragma once
#include <cstdio>
#include <string>

namespace engine {

// Files the game writes about its player (the debug log, the trace, the analytics log) are the
// player's alone, whatever the umask: a new file is created with mode 0600, and an existing
// regular file of ours is tightened to 0600 when opened. Devices and pipes (a trace sent to
// /dev/stdout) keep their mode.
class PrivateFile {
public:
    enum class Mode {
        Truncate,  // start empty
        Append,    // keep what is there, write at the end
    };

    // A stdio stream on the file, or null with the reason in error.
    static std::FILE* open(const std::string& path, Mode mode, std::string* error = nullptr);
    // The same rule for a file opened elsewhere (one a library creates): a regular file of ours
    // is set to 0600; a missing one, or anything else, is left as it is.
    static void tighten(const std::string& path);
};

}  // namespace engine
