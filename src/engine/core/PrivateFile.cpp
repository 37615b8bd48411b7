/*
 * Opens files through POSIX descriptors so that permissions are settled before a stdio stream
 * exists. Both entry points share one test for which existing files may have their mode changed.
 */
#include "engine/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {
// A regular file of ours that others may look into.
bool open_to_others(const struct stat& st) { return S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0; }
}  // namespace

std::FILE* PrivateFile::open(const std::string& path, Mode mode, std::string* error) {
    auto fail = [&]() -> std::FILE* {
        if (error) *error = path + ": " + std::strerror(errno);
        return nullptr;
    };
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    // The mode argument counts only when the file is created; an existing file keeps its bits
    // until the fchmod below.
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return fail();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && open_to_others(st)) ::fchmod(fd, 0600);
    std::FILE* f = ::fdopen(fd, mode == Mode::Append ? "a" : "w");
    if (!f) {
        // close may overwrite errno, which fail still has to read.
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail();
    }
    return f;
}

void PrivateFile::tighten(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && open_to_others(st)) ::chmod(path.c_str(), 0600);
}

}  // namespace engine
