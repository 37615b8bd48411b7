/*
 * Picks the content folder on native builds by testing candidates in order and taking the first
 * that holds worlds/worlds.json, then looks for the clips separately. Missing clips do not fail
 * the search; missing content does. The file checks use error codes, so an unreadable path counts
 * as absent instead of throwing.
 */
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

// Is the folder the build tree or inside it (the game, its tests and benchmarks)?
bool inside(const fs::path& folder, const fs::path& tree) {
    std::error_code ec;
    // The second call resets ec, so a failure of the first shows only in the empty path it
    // returns.
    const fs::path f = fs::weakly_canonical(folder, ec), t = fs::weakly_canonical(tree, ec);
    if (ec || f.empty()) return false;
    const fs::path rel = f.lexically_relative(t);
    // Against /b, the folder /b/tests gives "tests" and passes; /bin gives "../bin" and fails,
    // though a plain text prefix test would accept it.
    return !rel.empty() && *rel.begin() != "..";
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
    const bool build_tree = inside(exe, OR_BUILD_TREE);
    // With the executable's folder unknown, this is the one place left to try.
    if (build_tree || exe.empty()) places.push_back(OR_CONTENT_DIR);
    for (const fs::path& place : places) {
        if (!holds_content(place)) continue;
        ContentPaths found{place.string(), {}};
        // Content found in the source tree may have its clips beside the program, hence the second
        // folder.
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
