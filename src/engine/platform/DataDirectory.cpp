#include "engine/platform/DataDirectory.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include "engine/platform/Browser.h"
#endif

namespace engine {
namespace {
constexpr const char* kAppFolder = "obstacle-rush";

std::string home_directory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return {};
}
}  // namespace

std::filesystem::path DataDirectory::resolve(const std::string& override_dir) {
    if (!override_dir.empty()) return std::filesystem::path(override_dir);
#ifdef __EMSCRIPTEN__
    if (const std::string page = browser::data_directory(); !page.empty()) return std::filesystem::path(page);
#endif
    // Relative values of XDG_DATA_HOME are invalid and must be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / kAppFolder;
    const std::string home = home_directory();
    if (home.empty()) return {};
    return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
}

void DataDirectory::changed() {
#ifdef __EMSCRIPTEN__
    browser::persist_data();
#endif
}

bool DataDirectory::prepare(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    if (dir.empty()) return fail("no data directory (no home directory found)");
    // Walk down from the root, creating each missing level privately.
    std::filesystem::path built;
    for (const auto& part : dir) {
        built /= part;
        struct stat st {};
        if (::stat(built.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) return fail(built.string() + " is not a directory");
            continue;
        }
        if (errno != ENOENT) return fail(built.string() + ": " + std::strerror(errno));
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST)
            return fail("cannot create " + built.string() + ": " + std::strerror(errno));
    }
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return fail(dir.string() + " is not writable: " + std::strerror(errno));
    // The game's own folder holds the player's progress: others may not look in. A folder named
    // with --data-dir may be shared (the current one, a home) and is left as it is.
    struct stat st {};
    if (dir.filename() == kAppFolder && ::stat(dir.c_str(), &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0 &&
        ::chmod(dir.c_str(), 0700) != 0)
        return fail("cannot make " + dir.string() + " private: " + std::strerror(errno));
    return true;
}

}  // namespace engine
