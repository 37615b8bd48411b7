#pragma once
#include <filesystem>
#include <string>

namespace engine {

// Where the game keeps what it remembers between runs (preference store, analytics log).
class DataDirectory {
public:
    // The directory to use: the override when given (--data-dir), else $XDG_DATA_HOME/obstacle-rush
    // when XDG_DATA_HOME is an absolute path, else ~/.local/share/obstacle-rush. Empty when no home
    // directory can be found. Creates nothing. In a browser page: the page's lasting storage,
    // mounted before the game starts (engine/platform/web/browser.js).
    static std::filesystem::path resolve(const std::string& override_dir = {});

    // Creates the directory and any missing parents with mode 0700. Existing ones keep their mode,
    // except the game's own folder ("obstacle-rush", the last level of the default places), which
    // is tightened to 0700 when others could read it. False, with the reason in error, when it
    // cannot be created or is not a writable directory.
    static bool prepare(const std::filesystem::path& dir, std::string* error = nullptr);

    // Files in the data directory have changed. Natively they are already on disk; a browser page
    // copies them to its lasting storage soon after (one copy at a time, the last change included).
    static void changed();
};

}  // namespace engine
