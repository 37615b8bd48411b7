#include "app/ContentPaths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/platform/ProgramLocation.h"

namespace app {
namespace fs = std::filesystem;

namespace {

bool holds_content(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "worlds" / "worlds.json", ec);
}

bool holds_sounds(const fs::path& dir) {
    std::error_code ec;
    return fs::is_regular_file(dir / "click.wav", ec);
}

bool same_folder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return !a.empty() && fs::equivalent(a, b, ec);
}

}  // namespace

std::optional<ContentPaths> ContentPaths::Find(std::string* error) {
#if defined(__EMSCRIPTEN__)
    // The browser and node builds carry their content beside them, in their own file system.
    (void)error;
    return ContentPaths{OR_CONTENT_DIR, {}};
#else
    const fs::path exe = engine::ProgramLocation::directory();
    std::vector<fs::path> places;
    if (!exe.empty()) {
        places.push_back(exe / "content");
        places.push_back((exe / OR_INSTALLED_CONTENT).lexically_normal());
    }
    const bool build_tree = same_folder(exe, OR_BUILD_TREE);
    if (build_tree || exe.empty()) places.push_back(OR_CONTENT_DIR);
    for (const fs::path& place : places) {
        if (!holds_content(place)) continue;
        ContentPaths found{place.string(), {}};
        for (const fs::path& sounds : {place / "sounds", exe / "content" / "sounds"})
            if (!exe.empty() && holds_sounds(sounds)) {
                found.sounds = sounds.string();
                break;
            }
        return found;
    }
    if (error) {
        *error = "cannot find the game's content (worlds/worlds.json) in";
        for (std::size_t i = 0; i < places.size(); ++i) *error += (i ? ", " : " ") + places[i].string();
    }
    return std::nullopt;
#endif
}

}  // namespace app
