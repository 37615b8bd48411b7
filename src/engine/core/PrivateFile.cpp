#include "engine/core/PrivateFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

std::FILE* PrivateFile::open(const std::string& path, Mode mode, std::string* error) {
    auto fail = [&]() -> std::FILE* {
        if (error) *error = path + ": " + std::strerror(errno);
        return nullptr;
    };
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (mode == Mode::Append ? O_APPEND : O_TRUNC);
    const int fd = ::open(path.c_str(), flags, 0600);
    if (fd < 0) return fail();
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(fd, 0600);
    std::FILE* f = ::fdopen(fd, mode == Mode::Append ? "a" : "w");
    if (!f) {
        const int saved = errno;
        ::close(fd);
        errno = saved;
        return fail();
    }
    return f;
}

}  // namespace engine
