#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

// Carries the preference store's commits from the operating system's cache to the disk on a
// thread of its own, so that a frame never waits on the disk. The store commits on the main
// thread without waiting for the disk (the data is with the operating system when the write
// returns, so the death of the process loses nothing); after each commit it asks for a sync,
// and this thread flushes the store's write-ahead log and database file with fdatasync,
// several commits in one go when they come close together.
//
// A flush that fails is tried again at the next request; the main thread logs it then (once per
// kind of error), as the log is the main thread's.
class StoreSyncer {
public:
    // `checkpoint` is called on the syncer's thread after the flush that follows a call of
    // request_checkpoint(); it must take the store's own lock, and returns what failed ("" when
    // nothing did).
    using Checkpoint = std::function<std::string()>;
    // `database_fd` is the store's own descriptor of the database file, borrowed until the
    // syncer is destroyed: the syncer never opens and closes the database file itself, as closing
    // any descriptor of it would drop the lock SQLite holds on it.
    StoreSyncer(std::filesystem::path database, int database_fd, Checkpoint checkpoint);
    // Flushes what was asked for, then stops.
    ~StoreSyncer();
    StoreSyncer(const StoreSyncer&) = delete;
    StoreSyncer& operator=(const StoreSyncer&) = delete;

    void request();
    void request_checkpoint();
    // Returns once every request made before the call is handled (tests, the close).
    void wait_until_synced();
    // Requests handled so far: flushed, or failed and logged.
    std::uint64_t synced() const;

private:
    void ask(bool checkpoint);
    void run();
    bool flush();

    std::filesystem::path database_, wal_;
    int database_fd_;
    Checkpoint checkpoint_;
    mutable std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::uint64_t requested_ = 0, synced_ = 0;
    bool checkpoint_wanted_ = false;
    bool stopping_ = false;
    std::string unreported_;   // what failed, for the main thread to log
    int last_error_ = 0;       // touched by the syncer's thread only
    bool dir_synced_ = false;  // touched by the syncer's thread only
    std::thread thread_;
};

}  // namespace engine
