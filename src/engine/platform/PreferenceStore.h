#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/runtime/Subsystem.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreSyncer;

// The game's key-value preference store: typed entries (text, 32-bit int, 32-bit float, 64-bit
// float, bool) in an SQLite database "prefs.sqlite3" in the data directory.
//
// - Every write (and every removal) is committed at once, in one transaction in WAL mode, so a
//   write that returned true survives a crash of the process: the log is with the operating
//   system when the call returns. The frame never waits on the disk: a StoreSyncer thread
//   flushes each commit to the disk right after it (machine crashes and power cuts), and
//   checkpoints the log into the database every kCheckpointEvery commits; the store opens and
//   closes with a full-sync checkpoint. There is no batching while the file takes the writes.
//   Where WAL is not available the commit itself waits for the disk, as it must for the database
//   to stay sound.
// - Every entry is also held in memory, and reads are served from there: reads never write and
//   never touch the file. An entry keeps its type: reading it as another type yields the default.
// - Keys and values always travel as bound statement parameters.
// - The file and its WAL are created with mode 0600; an existing store of ours is tightened to it.
//
// Failure rules, at start-up:
// - A store that cannot be opened (unwritable or missing directory, a second copy of the game
//   holding the lock) logs one line and the run goes on with an in-memory store.
// - A damaged file, or one that is not ours (another program's database: tables other than ours,
//   a foreign application id, a "prefs" table of another shape), is moved aside as
//   "prefs.sqlite3.corrupt-<UTC timestamp>" (its WAL beside it), said once in a banner, and a
//   fresh store is created. Nothing is ever added to a file that is not ours.
// - Rows of a type this version does not know (or with no text key) are left in the file as they
//   are, said once in the log, and read as absent (has() is true for them; a write replaces them).
//
// Failure rules, while running (the store never loses a value it was given while the run lasts):
// - A commit that fails (disk full, I/O error, the file made read-only) leaves the change in
//   memory, marked unsaved. The first such failure is said once, in a banner on the console
//   ("progress is not being saved"); saving() turns false. Every later write, and flush() (which
//   the engine calls every kRetrySeconds of real time and the destructor calls last), retries all
//   unsaved changes in one transaction; when that succeeds, one line says so and saving() is true
//   again. Values written meanwhile read back normally.
// - Before each commit, and at each periodic check, the file is checked to be still the one this
//   store opened, with a sound SQLite header. If it vanished (deleted, its directory removed) it
//   is re-created, directory included; if it was replaced or its header damaged, the file found
//   there is moved aside as above. Either way every entry held in memory is written to the fresh
//   file in one transaction, and a banner says what happened. SQLite reporting the file damaged
//   during a commit is handled the same way.
// - What still cannot be saved when the store closes is said in a last banner.
//
// Threads: every call takes the store's lock. Commits run on the calling thread (the unsaved map
// is the queue of what is still to commit); the syncer's thread only flushes and checkpoints, and
// flushes the database through the descriptor the store holds open (closing any other descriptor
// of the file would drop the lock SQLite holds on it for the whole run).
//
// Add it to the engine (engine.add<PreferenceStore>(dir)); game code finds it with
// Engine::current().get<PreferenceStore>() or PreferenceStore::current().
class PreferenceStore : public Subsystem {
public:
    enum class Type : int { Text = 0, Int = 1, Float = 2, Double = 3, Bool = 4 };
    using Value = std::variant<std::string, std::int32_t, float, double, bool>;
    struct Entry {
        std::string key;
        Value value;
        Type type() const { return static_cast<Type>(value.index()); }
        friend bool operator==(const Entry&, const Entry&) = default;
    };

    static constexpr const char* kFileName = "prefs.sqlite3";
    // Real seconds between the checks and retries of flush() made from the frame loop.
    static constexpr double kRetrySeconds = 2.0;
    // Commits between two checkpoints of the log (about 4 KiB of log each).
    static constexpr std::uint64_t kCheckpointEvery = 1000;
    // Fewer, for tests that kill the game during a checkpoint.
    void set_checkpoint_every(std::uint64_t commits) { checkpoint_every_ = commits > 0 ? commits : 1; }

    // In memory only, quietly (tests, tools).
    PreferenceStore();
    // The file kFileName in dir, created (mode 0700) when missing; falls back to memory, with one
    // log line, when dir is empty or unusable.
    explicit PreferenceStore(const std::filesystem::path& dir);
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The running engine's store.
    static PreferenceStore& current();

    // Writes return true once the value is committed to the file (always, in memory). False when
    // it is kept in memory only for now (see the failure rules): reads still return it.
    bool set_string(std::string_view key, std::string_view value);
    bool set_int(std::string_view key, std::int32_t value);
    bool set_float(std::string_view key, float value);
    bool set_double(std::string_view key, double value);
    bool set_bool(std::string_view key, bool value);
    bool set(std::string_view key, const Value& value);

    std::string get_string(std::string_view key, std::string_view fallback) const;
    std::int32_t get_int(std::string_view key, std::int32_t fallback) const;
    float get_float(std::string_view key, float fallback) const;
    double get_double(std::string_view key, double fallback) const;
    bool get_bool(std::string_view key, bool fallback) const;

    bool has(std::string_view key) const;
    // Removes the entry (committed at once, like a write). True when the removal is on the file.
    bool remove(std::string_view key);
    // Every readable entry, sorted by key.
    std::vector<Entry> entries() const;

    // Checks that the file is still there and sound (re-creating it with everything when not),
    // then commits every unsaved change. True when nothing is left unsaved.
    bool flush();
    // False while some change is held in memory only.
    bool saving() const;
    // Changes (keys) held in memory only.
    std::size_t unsaved() const;

    // False when the run fell back to memory.
    bool persistent() const { return persistent_; }
    // The database file ("" in memory).
    const std::filesystem::path& file_path() const { return path_; }
    // Committed transactions since the store was opened (one per write while all is well).
    std::uint64_t commits() const { return commits_; }
    // Called after every commit (diagnostics and the crash tests).
    void set_commit_observer(std::function<void()> fn) { observer_ = std::move(fn); }
    // Returns once every commit made so far has been flushed to the disk (tests and tools; the
    // game never waits for it).
    void wait_until_on_disk();
    // Whether commits are flushed by the syncer's thread (a file store in WAL mode).
    bool syncs_off_thread() const { return syncer_ != nullptr; }

    void end_frame() override;

private:
    enum class OpenResult { Ok, Corrupt, Foreign, Failed };
    enum class FileState { Sound, Vanished, Replaced, Damaged };

    void open_memory();
    OpenResult open_file(std::string& error);
    OpenResult check_ours(std::string& error);
    OpenResult prepare_statements(std::string& error);
    void load_entries();
    void close();
    std::string move_aside();
    FileState file_state() const;
    // Closes a file that vanished, was replaced or was damaged, moving what is there aside.
    void drop_file(const std::string& what_happened);
    // The file open, ours and sound, re-created (with every entry marked unsaved) when it was not.
    bool ensure_file();
    bool write(std::string_view key, const std::optional<Value>& value);
    bool commit_unsaved();
    int run_unsaved_transaction();
    void report_failure(const char* what, int rc);
    void start_syncing();
    void stop_syncing();
    void committed();
    std::string checkpoint();

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    std::filesystem::path dir_;
    std::filesystem::path path_;
    int watch_fd_ = -1;  // the opened file, to notice it vanish, be replaced or be damaged
    bool persistent_ = false;
    std::uint64_t commits_ = 0;
    std::map<std::string, Value, std::less<>> values_;
    // Changes not yet in the file, by key; nullopt is a removal.
    std::map<std::string, std::optional<Value>, std::less<>> unsaved_;
    std::set<std::string, std::less<>> unreadable_;  // rows left as found (unknown type)
    bool outage_said_ = false;  // the "not being saved" banner was shown for this outage
    std::uint64_t failures_logged_ = 0;
    double next_check_ = 0.0;
    std::function<void()> observer_;
    bool wal_ = false;  // the open file runs in WAL mode
    std::uint64_t since_checkpoint_ = 0;
    std::uint64_t checkpoint_every_ = kCheckpointEvery;
    std::unique_ptr<StoreSyncer> syncer_;  // file stores in WAL mode, while the file is open
    std::atomic<bool> stopping_syncer_{false};
};

}  // namespace engine
