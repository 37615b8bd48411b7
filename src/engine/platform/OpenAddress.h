#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/runtime/Subsystem.h"

namespace engine {

// Opens a web address with the desktop's opener (xdg-open; in the browser, a new tab). The address
// travels as one element of an argument vector to the program, never through a shell. Addresses must be http or https and
// free of control characters; anything else is refused with a log line.
class OpenAddress : public Subsystem {
public:
    // Starts the program; true when it was started. Replaceable for tests.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    OpenAddress();
    explicit OpenAddress(Launcher launcher);

    static OpenAddress& current();

    bool open(const std::string& address);
    // The argument vector that open() hands to the launcher.
    static std::vector<std::string> command_for(const std::string& address);
    static bool acceptable(const std::string& address);

    // Spawns argv[0] found on PATH, detached; the child is reaped in the background. In the browser,
    // opens the last argument in a new tab.
    static bool spawn(const std::vector<std::string>& argv);

private:
    Launcher launcher_;
};

}  // namespace engine
