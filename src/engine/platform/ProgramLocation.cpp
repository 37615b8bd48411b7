/*
 * Takes the parent folder of the path behind Linux's link to the running executable.
 */
#include "engine/platform/ProgramLocation.h"

#include <system_error>

namespace engine {

std::filesystem::path ProgramLocation::directory() {
#if defined(__linux__)
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
#endif
    // Reached off Linux, or when the read set ec instead of throwing.
    return {};
}

}  // namespace engine
