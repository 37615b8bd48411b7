#include "engine/platform/PreferenceStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <cmath>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StoreSyncer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

// The one shape of our table; SQLite keeps this text in its schema, so it also tells our file
// from another program's.
constexpr const char* kCreate =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kAll = "SELECT key, type, value FROM prefs ORDER BY key";
// Written into every store we create ("ORPF"); files of older builds carry 0 and are ours too.
constexpr int kApplicationId = 0x4F525046;
// A second copy of the game may hold the write lock for a moment.
constexpr int kBusyTimeoutMs = 1000;
// Past this many failure lines the log keeps quiet; the game goes on either way.
constexpr std::uint64_t kMaxFailureLines = 20;

bool is_corruption(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

std::string timestamp_utc() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

std::string message(sqlite3* db, int rc) {
    std::string m = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return m + " [" + std::to_string(rc) + "]";
}

// Runs a statement that yields at most one text row (pragmas).
int query_text(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out = p ? p : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        rc = SQLITE_OK;
    }
    sqlite3_finalize(s);
    return rc;
}

std::string column_string(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(s, col))) : std::string();
}

void bind_value(sqlite3_stmt* s, int index, const PreferenceStore::Value& v) {
    switch (v.index()) {
        case 0: {
            const auto& text = std::get<std::string>(v);
            sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 1: sqlite3_bind_int64(s, index, std::get<std::int32_t>(v)); break;
        case 2: sqlite3_bind_double(s, index, static_cast<double>(std::get<float>(v))); break;
        case 3: sqlite3_bind_double(s, index, std::get<double>(v)); break;
        default: sqlite3_bind_int64(s, index, std::get<bool>(v) ? 1 : 0); break;
    }
}

bool column_value(sqlite3_stmt* s, int col, int type, PreferenceStore::Value& out) {
    const int storage = sqlite3_column_type(s, col);
    switch (type) {
        case 0:
            if (storage != SQLITE_TEXT) return false;
            out = column_string(s, col);
            return true;
        case 1:
            if (storage != SQLITE_INTEGER) return false;
            out = static_cast<std::int32_t>(sqlite3_column_int64(s, col));
            return true;
        // SQLite keeps NaN as NULL: a NULL float or double entry is a stored NaN.
        case 2:
            if (storage == SQLITE_NULL) out = std::nanf("");
            else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) out = static_cast<float>(sqlite3_column_double(s, col));
            else return false;
            return true;
        case 3:
            if (storage == SQLITE_NULL) out = std::nan("");
            else if (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER) out = sqlite3_column_double(s, col);
            else return false;
            return true;
        case 4:
            if (storage != SQLITE_INTEGER) return false;
            out = sqlite3_column_int64(s, col) != 0;
            return true;
        default: return false;
    }
}

// The first bytes of every SQLite database: the magic text, a power-of-two page size and the
// fixed payload fractions.
bool sound_header(const unsigned char* h, std::size_t n) {
    if (n < 100 || std::memcmp(h, "SQLite format 3", 16) != 0) return false;
    const unsigned page = (static_cast<unsigned>(h[16]) << 8) | h[17];
    const bool page_ok = page == 1 || (page >= 512 && page <= 32768 && (page & (page - 1)) == 0);
    return page_ok && h[21] == 64 && h[22] == 32 && h[23] == 32;
}

// Our files are the player's alone: created 0600, an existing one of ours tightened to it. The
// WAL is created by SQLite with the main file's mode.
void make_private(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
    for (const char* suffix : {"", "-wal", "-journal"}) PrivateFile::tighten(file.string() + suffix);
}

}  // namespace

PreferenceStore::PreferenceStore() { open_memory(); }

PreferenceStore::PreferenceStore(const std::filesystem::path& dir) : dir_(dir) {
    std::string error;
    if (!DataDirectory::prepare(dir, &error)) {
        Log::error("preferences: " + error + "; progress and settings are kept in memory for this run only");
        open_memory();
        return;
    }
    path_ = dir / kFileName;
    OpenResult r = open_file(error);
    if (r == OpenResult::Corrupt || r == OpenResult::Foreign) {
        close();
        const std::string aside = move_aside();
        const std::string what = r == OpenResult::Corrupt ? " is damaged (" : " is not this game's store (";
        Log::error("==== preferences: " + path_.string() + what + error + "); " +
                   (aside.empty() ? std::string("it could not be moved aside")
                                  : "moved it aside, untouched, as " + aside + " and started a fresh store") +
                   ": saved progress and settings start over ====");
        if (!aside.empty()) r = open_file(error);
    }
    if (r == OpenResult::Ok) {
        persistent_ = true;
        load_entries();
        start_syncing();
        return;
    }
    close();
    Log::error("preferences: cannot open " + path_.string() + " (" + error +
               "); progress and settings are kept in memory for this run only");
    open_memory();
}

PreferenceStore::~PreferenceStore() {
    if (persistent_ && !flush())
        Log::error("==== preferences: " + std::to_string(unsaved_.size()) +
                   " changes of this run could not be saved to " + path_.string() + " and are lost ====");
    close();
}

PreferenceStore& PreferenceStore::current() { return Engine::current().service<PreferenceStore>("PreferenceStore"); }

void PreferenceStore::open_memory() {
    close();
    persistent_ = false;
    path_.clear();
}

PreferenceStore::OpenResult PreferenceStore::open_file(std::string& error) {
    auto classify = [&](int rc) {
        error = message(db_, rc);
        return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    make_private(path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::Failed;
    }
    // One game owns its store: holding the lock for the whole run spares every commit the
    // shared-memory locking round trip, and keeps a second copy of the game from interleaving.
    // Set before the first read, so the WAL index lives in this process, not in shared memory.
    if ((rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return classify(rc);
    // Checks first, so a damaged or foreign file is set aside exactly as it was found.
    const OpenResult ours = check_ours(error);
    if (ours != OpenResult::Ok) return ours;
    std::string mode;
    if ((rc = query_text(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return classify(rc);
    if (mode != "wal") Log::error("preferences: WAL journal unavailable here, using journal mode " + mode);
    wal_ = mode == "wal";
    // Full sync for what happens now: the last run's log goes into the database and onto the
    // disk before the game starts.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return classify(rc);
    std::string tables;
    if ((rc = query_text(db_, "SELECT count(*) FROM sqlite_schema WHERE name = 'prefs'", tables)) != SQLITE_OK) return classify(rc);
    if (tables == "0") {
        const std::string create = std::string(kCreate) + "; PRAGMA application_id=" + std::to_string(kApplicationId);
        if ((rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK) return classify(rc);
    }
    const OpenResult statements = prepare_statements(error);
    if (statements != OpenResult::Ok) return statements;
    if (wal_) {
        std::string ignored;
        if ((rc = query_text(db_, "PRAGMA wal_checkpoint(TRUNCATE)", ignored)) != SQLITE_OK) return classify(rc);
    }
    // Take and drop the write lock once, so a store we cannot write to is found now, not mid-game.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    watch_fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::check_ours(std::string& error) {
    std::string check;
    int rc = query_text(db_, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) {
        error = message(db_, rc);
        return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    if (check != "ok") {
        error = "integrity check: " + check;
        return OpenResult::Corrupt;
    }
    std::string id;
    if ((rc = query_text(db_, "PRAGMA application_id", id)) != SQLITE_OK) {
        error = message(db_, rc);
        return OpenResult::Failed;
    }
    if (id != "0" && id != std::to_string(kApplicationId)) {
        error = "application id " + id;
        return OpenResult::Foreign;
    }
    // Only our table, in our shape: anything else is another program's data and stays untouched.
    sqlite3_stmt* s = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT name, sql FROM sqlite_schema", -1, &s, nullptr);
    if (rc != SQLITE_OK) {
        error = message(db_, rc);
        return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    OpenResult result = OpenResult::Ok;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW && result == OpenResult::Ok) {
        const std::string name = column_string(s, 0);
        if (name == "prefs" && column_string(s, 1) != kCreate) {
            error = "its table \"prefs\" has another shape";
            result = OpenResult::Foreign;
        } else if (name != "prefs" && name.rfind("sqlite_", 0) != 0) {
            error = "it holds \"" + name + "\"";
            result = OpenResult::Foreign;
        }
    }
    if (result == OpenResult::Ok && rc != SQLITE_DONE) {
        error = message(db_, rc);
        result = is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    sqlite3_finalize(s);
    return result;
}

PreferenceStore::OpenResult PreferenceStore::prepare_statements(std::string& error) {
    for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, std::pair{kRemove, &remove_}, std::pair{"BEGIN IMMEDIATE", &begin_},
                             std::pair{"COMMIT", &commit_}}) {
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            error = message(db_, rc);
            return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
        }
    }
    return OpenResult::Ok;
}

void PreferenceStore::load_entries() {
    sqlite3_stmt* s = nullptr;
    int rc = sqlite3_prepare_v2(db_, kAll, -1, &s, nullptr);
    std::size_t unknown = 0;
    std::string first_unknown;
    while (rc == SQLITE_OK || rc == SQLITE_ROW) {
        if ((rc = sqlite3_step(s)) != SQLITE_ROW) break;
        Value v;
        // Never read a NULL or a number as a key; such a row is left where it is.
        const bool text_key = sqlite3_column_type(s, 0) == SQLITE_TEXT;
        std::string key = column_string(s, 0);
        if (text_key && column_value(s, 2, sqlite3_column_int(s, 1), v)) {
            values_.emplace(std::move(key), std::move(v));
            continue;
        }
        if (unknown++ == 0) first_unknown = text_key ? "\"" + key + "\"" : std::string("one without a text key");
        if (text_key) unreadable_.insert(std::move(key));
    }
    if (rc != SQLITE_DONE) report_failure("reading", rc);
    sqlite3_finalize(s);
    if (unknown > 0)
        Log::error("preferences: " + std::to_string(unknown) + (unknown == 1 ? " entry" : " entries") + " of " + path_.string() +
                   " cannot be read by this version (the first: " + first_unknown + "); left in the file as they are");
}

void PreferenceStore::close() {
    stop_syncing();
    // The closing checkpoint (SQLite's own, when the last connection goes) with full sync.
    if (db_ && wal_) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    wal_ = false;
    for (sqlite3_stmt** s : {&upsert_, &remove_, &begin_, &commit_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    // Only after SQLite let go: closing another descriptor of the file earlier would drop its locks.
    if (watch_fd_ >= 0) ::close(watch_fd_);
    watch_fd_ = -1;
}

std::string PreferenceStore::move_aside() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path_.string() + ".corrupt-" + timestamp_utc();
    std::string target = base;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) return {};
    // The log and index belong to the damaged file: replayed onto a fresh one they would do harm.
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path side = path_.string() + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    fs::remove(path_.string() + "-shm", ec);
    return target;
}

PreferenceStore::FileState PreferenceStore::file_state() const {
    struct stat now {}, opened {};
    if (::stat(path_.c_str(), &now) != 0) return FileState::Vanished;
    if (watch_fd_ < 0 || ::fstat(watch_fd_, &opened) != 0 || now.st_dev != opened.st_dev || now.st_ino != opened.st_ino)
        return FileState::Replaced;
    unsigned char header[100];
    const ssize_t n = ::pread(watch_fd_, header, sizeof header, 0);
    return n > 0 && sound_header(header, static_cast<std::size_t>(n)) ? FileState::Sound : FileState::Damaged;
}

void PreferenceStore::drop_file(const std::string& what_happened) {
    namespace fs = std::filesystem;
    close();
    std::error_code ec;
    std::string aside;
    if (fs::exists(path_, ec)) {
        aside = move_aside();
    } else {
        // A log left beside a vanished file is not ours to replay onto a fresh one.
        fs::remove(path_.string() + "-wal", ec);
        fs::remove(path_.string() + "-journal", ec);
    }
    Log::error("==== preferences: " + path_.string() + " " + what_happened + (aside.empty() ? "" : "; moved it aside as " + aside) +
               "; a fresh store gets all " + std::to_string(values_.size()) + " entries this run knows ====");
}

bool PreferenceStore::ensure_file() {
    if (db_) {
        switch (file_state()) {
            case FileState::Sound: return true;
            case FileState::Vanished: drop_file("vanished while running"); break;
            case FileState::Replaced: drop_file("was replaced by another file while running"); break;
            case FileState::Damaged: drop_file("was damaged while running (its header is no longer SQLite's)"); break;
        }
    }
    // Open again, the directory too when it went with the file. A file left by a failed attempt
    // is opened as it is; only a damaged or foreign one is moved aside.
    if (!DataDirectory::prepare(dir_)) return false;
    std::string error;
    OpenResult r = open_file(error);
    if (r == OpenResult::Corrupt || r == OpenResult::Foreign) {
        close();
        if (move_aside().empty()) return false;
        r = open_file(error);
    }
    if (r != OpenResult::Ok) {
        close();
        return false;
    }
    for (const auto& [key, value] : values_) unsaved_.insert_or_assign(key, value);
    start_syncing();
    return true;
}

bool PreferenceStore::write(std::string_view key, const std::optional<Value>& value) {
    std::lock_guard lock(mutex_);
    if (value)
        values_.insert_or_assign(std::string(key), *value);
    else if (auto it = values_.find(key); it != values_.end())
        values_.erase(it);
    if (auto it = unreadable_.find(key); it != unreadable_.end()) unreadable_.erase(it);
    if (!persistent_) {
        committed();
        return true;
    }
    unsaved_.insert_or_assign(std::string(key), value);
    return commit_unsaved();
}

int PreferenceStore::run_unsaved_transaction() {
    if (!db_) return SQLITE_CANTOPEN;
    auto step = [](sqlite3_stmt* s) {
        const int rc = sqlite3_step(s);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        return rc;
    };
    int rc = step(begin_);
    if (rc == SQLITE_DONE) {
        for (const auto& [key, value] : unsaved_) {
            sqlite3_stmt* s = value ? upsert_ : remove_;
            sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (value) {
                sqlite3_bind_int(s, 2, static_cast<int>(value->index()));
                bind_value(s, 3, *value);
            }
            if ((rc = step(s)) != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE) rc = step(commit_);
    }
    // A failed statement or commit may leave the transaction open: nothing of it is kept.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool PreferenceStore::commit_unsaved() {
    int rc = SQLITE_CANTOPEN;
    if (ensure_file()) {
        if (unsaved_.empty()) return true;
        rc = run_unsaved_transaction();
        if (is_corruption(rc)) {
            drop_file("was found damaged while saving");
            rc = ensure_file() ? run_unsaved_transaction() : SQLITE_CANTOPEN;
        }
    }
    if (rc != SQLITE_OK) {
        report_failure("saving", rc);
        if (!outage_said_) {
            outage_said_ = true;
            Log::error("==== preferences: progress is not being saved: " +
                       (db_ ? message(db_, rc) : std::string("the store cannot be opened")) + " (" + path_.string() +
                       "). It is kept in memory and saved as soon as that works again ====");
        }
        return false;
    }
    unsaved_.clear();
    if (outage_said_) {
        outage_said_ = false;
        Log::error("preferences: saving again; every change kept in memory is now in " + path_.string());
    }
    committed();
    return true;
}

// From here a commit is written to the log and left to the operating system; the syncer puts it
// on the disk, and the checkpoints are its too. Without WAL the commits keep their full sync.
void PreferenceStore::start_syncing() {
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: its commits keep their full sync, and the page copies the
    // data directory to its lasting storage after each (DataDirectory::changed).
    return;
#endif
    if (!db_ || !wal_ || watch_fd_ < 0) return;
    if (sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    sqlite3_wal_autocheckpoint(db_, 0);
    since_checkpoint_ = 0;
    if (!syncer_) syncer_ = std::make_unique<StoreSyncer>(path_, watch_fd_, [this] { return checkpoint(); });
}

// Before the file closes: what was asked for is flushed, and the syncer never touches the
// descriptor after it.
void PreferenceStore::stop_syncing() {
    if (!syncer_) return;
    stopping_syncer_ = true;
    syncer_.reset();
    stopping_syncer_ = false;
}

void PreferenceStore::committed() {
    ++commits_;
    if (persistent_) DataDirectory::changed();
    if (syncer_ && wal_) {
        if (++since_checkpoint_ >= checkpoint_every_) {
            since_checkpoint_ = 0;
            syncer_->request_checkpoint();
        } else {
            syncer_->request();
        }
    }
    if (observer_) observer_();
}

// On the syncer's thread, after it flushed the log: the log's pages go into the database with
// full sync, so the log starts over instead of growing for the whole run. A read or write that
// comes meanwhile waits for it (once every checkpoint_every_ commits).
std::string PreferenceStore::checkpoint() {
    // The main thread may hold the lock while it stops this thread (a file lost while running):
    // then this checkpoint gives way instead of waiting for ever.
    std::unique_lock lock(mutex_, std::defer_lock);
    while (!lock.try_lock()) {
        if (stopping_syncer_.load()) return {};
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (!db_ || !wal_) return {};
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    std::string ignored;
    const int rc = query_text(db_, "PRAGMA wal_checkpoint(TRUNCATE)", ignored);
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    // Not fatal: the log keeps everything, and the next checkpoint or the close tries again.
    return rc == SQLITE_OK ? std::string() : "checkpoint failed: " + message(db_, rc);
}

void PreferenceStore::wait_until_on_disk() {
    if (syncer_) syncer_->wait_until_synced();
}

bool PreferenceStore::flush() {
    std::lock_guard lock(mutex_);
    return !persistent_ || commit_unsaved();
}

void PreferenceStore::end_frame() {
    if (!persistent_) return;
    const double now = Time::realtime_since_startup();
    if (now < next_check_) return;
    next_check_ = now + kRetrySeconds;
    flush();
}

bool PreferenceStore::saving() const {
    std::lock_guard lock(mutex_);
    return unsaved_.empty();
}

std::size_t PreferenceStore::unsaved() const {
    std::lock_guard lock(mutex_);
    return unsaved_.size();
}

void PreferenceStore::report_failure(const char* what, int rc) {
    if (failures_logged_ >= kMaxFailureLines) return;
    ++failures_logged_;
    Log::error(std::string("preferences: ") + what + " failed: " + message(db_, rc) +
               (failures_logged_ == kMaxFailureLines ? " (further failures are not logged)" : ""));
}

bool PreferenceStore::set(std::string_view key, const Value& value) { return write(key, value); }
bool PreferenceStore::set_string(std::string_view key, std::string_view value) { return write(key, Value(std::string(value))); }
bool PreferenceStore::set_int(std::string_view key, std::int32_t value) { return write(key, Value(value)); }
bool PreferenceStore::set_float(std::string_view key, float value) { return write(key, Value(value)); }
bool PreferenceStore::set_double(std::string_view key, double value) { return write(key, Value(value)); }
bool PreferenceStore::set_bool(std::string_view key, bool value) { return write(key, Value(value)); }
bool PreferenceStore::remove(std::string_view key) { return write(key, std::nullopt); }

namespace {
template <class T>
T read_as(const std::map<std::string, PreferenceStore::Value, std::less<>>& values, std::string_view key, T fallback) {
    const auto it = values.find(key);
    if (it == values.end()) return fallback;
    const T* v = std::get_if<T>(&it->second);
    return v ? *v : fallback;
}
}  // namespace

std::string PreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
    std::lock_guard lock(mutex_);
    return read_as<std::string>(values_, key, std::string(fallback));
}
std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t fallback) const {
    std::lock_guard lock(mutex_);
    return read_as(values_, key, fallback);
}
float PreferenceStore::get_float(std::string_view key, float fallback) const {
    std::lock_guard lock(mutex_);
    return read_as(values_, key, fallback);
}
double PreferenceStore::get_double(std::string_view key, double fallback) const {
    std::lock_guard lock(mutex_);
    return read_as(values_, key, fallback);
}
bool PreferenceStore::get_bool(std::string_view key, bool fallback) const {
    std::lock_guard lock(mutex_);
    return read_as(values_, key, fallback);
}

bool PreferenceStore::has(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end() || unreadable_.find(key) != unreadable_.end();
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, value] : values_) out.push_back({key, value});
    return out;
}

}  // namespace engine
