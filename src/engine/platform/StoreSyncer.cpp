#include "engine/platform/StoreSyncer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/core/Log.h"

namespace engine {

namespace {
// 0 when the file was flushed or is not there (no log yet, or the store was moved away). Only for
// files SQLite holds no lock on: the log and the folder.
int sync_file(const std::filesystem::path& file, bool whole) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? 0 : errno;
    const int rc = whole ? ::fsync(fd) : ::fdatasync(fd);
    const int error = rc == 0 ? 0 : errno;
    ::close(fd);
    return error;
}
}  // namespace

// The browser build has no threads; its files live in memory until the page stores them, so a
// flush there costs nothing and runs in the call.
StoreSyncer::StoreSyncer(std::filesystem::path database, int database_fd, Checkpoint checkpoint)
    : database_(std::move(database)), wal_(database_.string() + "-wal"), database_fd_(database_fd), checkpoint_(std::move(checkpoint)) {
#ifndef __EMSCRIPTEN__
    thread_ = std::thread([this] { run(); });
#endif
}

StoreSyncer::~StoreSyncer() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void StoreSyncer::request() { ask(false); }
void StoreSyncer::request_checkpoint() { ask(true); }

void StoreSyncer::ask(bool checkpoint) {
    if (!thread_.joinable()) {
        flush();
        std::string failed = checkpoint && checkpoint_ ? checkpoint_() : std::string();
        if (!failed.empty()) unreported_ = "preferences: " + failed;
        ++requested_;
        synced_ = requested_;
        if (!unreported_.empty()) Log::error(unreported_);
        unreported_.clear();
        return;
    }
    std::string failure;
    {
        std::lock_guard lock(mutex_);
        if (checkpoint) checkpoint_wanted_ = true;
        ++requested_;
        failure.swap(unreported_);
    }
    wake_.notify_one();
    if (!failure.empty()) Log::error(failure);
}

void StoreSyncer::wait_until_synced() {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = requested_;
    done_.wait(lock, [&] { return synced_ >= target || stopping_; });
}

std::uint64_t StoreSyncer::synced() const {
    std::lock_guard lock(mutex_);
    return synced_;
}

bool StoreSyncer::flush() {
    // The log holds the commits; the database file changes only at checkpoints, and its folder
    // entry must last as well the first time.
    int error = sync_file(wal_, false);
    if (!error && ::fdatasync(database_fd_) != 0) error = errno;
    if (!error && !dir_synced_) {
        error = sync_file(database_.parent_path(), true);
        dir_synced_ = error == 0;
    }
    if (error && error != last_error_) {
        std::lock_guard lock(mutex_);
        unreported_ = "preferences: flushing " + database_.string() + " to the disk failed (" + std::strerror(error) +
                      "); the last changes are safe from a crash of the game but not yet from a power cut; trying "
                      "again at the next change";
    }
    last_error_ = error;
    return error == 0;
}

void StoreSyncer::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return stopping_ || requested_ > synced_; });
        if (requested_ == synced_ && stopping_) return;
        const std::uint64_t target = requested_;
        const bool checkpoint = checkpoint_wanted_;
        checkpoint_wanted_ = false;
        lock.unlock();
        flush();
        std::string failed = checkpoint && checkpoint_ ? checkpoint_() : std::string();
        lock.lock();
        if (!failed.empty()) unreported_ = "preferences: " + failed;
        // A failed flush still counts as done: the next request tries again.
        synced_ = target;
        done_.notify_all();
    }
}

}  // namespace engine
