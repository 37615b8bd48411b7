#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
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
// - Every write (and every removal) is one committed transaction in WAL mode, so a write that
//   returned true survives a crash of the process: the log is with the operating system when the
//   call returns. The frame never waits on the disk: a StoreSyncer thread flushes each commit to
//   the disk right after it (machine crashes and power cuts), and checkpoints the log into the
//   database every kCheckpointEvery commits; the store opens and closes with a full-sync
//   checkpoint. There is no separate flush step and no batching. Where WAL is not available the
//   commit itself waits for the disk, as it must for the database to stay sound.
// - Reads never write. An entry keeps its type: reading it as another type yields the default.
// - Keys and values always travel as bound statement parameters.
// - A store that cannot be opened (unwritable or missing directory) logs one line and the run
//   goes on with an in-memory store. A corrupt or foreign database file is moved aside as
//   "prefs.sqlite3.corrupt-<timestamp>" (its WAL beside it) and a fresh store is created.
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

    // The running engine's store; an in-memory one is added to the engine when it has none.
    static PreferenceStore& current();

    // Writes return true once the value is committed.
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
    // Removes the entry (committed at once, like a write). True when the store accepted it.
    bool remove(std::string_view key);
    // Every entry, sorted by key.
    std::vector<Entry> entries() const;

    // False when the run fell back to memory.
    bool persistent() const { return persistent_; }
    // The database file ("" in memory).
    const std::filesystem::path& file_path() const { return path_; }
    // Committed writes and removals since the store was opened.
    std::uint64_t commits() const { return commits_; }
    // Called after every commit (diagnostics and the crash tests).
    void set_commit_observer(std::function<void()> fn) { observer_ = std::move(fn); }
    // Returns once every commit made so far has been flushed to the disk (tests and tools; the
    // game never waits for it).
    void wait_until_on_disk();
    // Whether commits are flushed by the syncer's thread (a file store in WAL mode).
    bool syncs_off_thread() const { return syncer_ != nullptr; }

private:
    enum class OpenResult { Ok, Corrupt, Failed };
    struct Row {
        bool found = false;
        Type type = Type::Text;
        Value value;
    };

    void open_memory();
    OpenResult open_file(const std::filesystem::path& file, std::string& error);
    OpenResult prepare_schema(std::string& error);
    void close();
    std::string move_aside();
    bool recover_from_corruption();
    bool write(std::string_view key, const Value& value);
    Row read(std::string_view key) const;
    void report_failure(const char* what, int rc) const;
    void start_syncing();
    void committed();
    std::string checkpoint();

    mutable std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* remove_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    std::filesystem::path path_;
    bool persistent_ = false;
    std::uint64_t commits_ = 0;
    mutable std::uint64_t failures_logged_ = 0;
    std::function<void()> observer_;
    bool wal_ = false;  // the open file runs in WAL mode
    std::uint64_t since_checkpoint_ = 0;
    std::uint64_t checkpoint_every_ = kCheckpointEvery;
    std::unique_ptr<StoreSyncer> syncer_;  // file stores in WAL mode
};

}  // namespace engine
