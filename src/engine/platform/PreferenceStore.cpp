#include "engine/platform/PreferenceStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/StoreSyncer.h"
#include "engine/runtime/Engine.h"

namespace engine {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kSelect = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kRemove = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kAll = "SELECT key, type, value FROM prefs ORDER BY key";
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
            out = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)),
                              static_cast<std::size_t>(sqlite3_column_bytes(s, col)));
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

}  // namespace

PreferenceStore::PreferenceStore() { open_memory(); }

PreferenceStore::PreferenceStore(const std::filesystem::path& dir) {
    std::string error;
    if (!DataDirectory::prepare(dir, &error)) {
        Log::error("preferences: " + error + "; progress and settings are kept in memory for this run only");
        open_memory();
        return;
    }
    path_ = dir / kFileName;
    OpenResult r = open_file(path_, error);
    if (r == OpenResult::Corrupt) {
        close();
        const std::string aside = move_aside();
        Log::error("==== preferences: " + path_.string() + " is damaged (" + error + "); " +
                   (aside.empty() ? std::string("it could not be moved aside")
                                  : "moved it aside as " + aside + " and started a fresh store") +
                   ": saved progress and settings start over ====");
        if (!aside.empty()) r = open_file(path_, error);
    }
    if (r == OpenResult::Ok) {
        persistent_ = true;
        start_syncing();
        return;
    }
    close();
    Log::error("preferences: cannot open " + path_.string() + " (" + error +
               "); progress and settings are kept in memory for this run only");
    open_memory();
}

PreferenceStore::~PreferenceStore() {
    syncer_.reset();  // flushes what is left, and runs no checkpoint after this
    close();
}

PreferenceStore& PreferenceStore::current() { return Engine::current().service<PreferenceStore>("PreferenceStore"); }

void PreferenceStore::open_memory() {
    close();
    persistent_ = false;
    path_.clear();
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        Log::error("preferences: cannot create an in-memory store; nothing will be remembered");
        close();
        return;
    }
    std::string error;
    if (prepare_schema(error) != OpenResult::Ok) {
        Log::error("preferences: in-memory store failed (" + error + "); nothing will be remembered");
        close();
    }
}

PreferenceStore::OpenResult PreferenceStore::open_file(const std::filesystem::path& file, std::string& error) {
    auto classify = [&](int rc) {
        error = message(db_, rc);
        return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    };
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        error = "the file is read-only";
        return OpenResult::Failed;
    }
    // One game owns its store: holding the lock for the whole run spares every read the
    // shared-memory locking round trip, and keeps a second copy of the game from interleaving.
    // Set before the first read, so the WAL index lives in this process, not in shared memory.
    if ((rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return classify(rc);
    // Checks first, so a damaged or foreign file is set aside exactly as it was found.
    std::string check;
    if ((rc = query_text(db_, "PRAGMA quick_check", check)) != SQLITE_OK) return classify(rc);
    if (check != "ok") {
        error = "integrity check: " + check;
        return OpenResult::Corrupt;
    }
    std::string ours;
    if ((rc = query_text(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'", ours)) !=
        SQLITE_OK)
        return classify(rc);
    if (ours == "1") {
        sqlite3_stmt* probe = nullptr;
        rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs LIMIT 0", -1, &probe, nullptr);
        sqlite3_finalize(probe);
        if (rc != SQLITE_OK) {
            error = "not a preference store: " + message(db_, rc);
            return OpenResult::Corrupt;
        }
    }
    std::string mode;
    if ((rc = query_text(db_, "PRAGMA journal_mode=WAL", mode)) != SQLITE_OK) return classify(rc);
    if (mode != "wal") Log::error("preferences: WAL journal unavailable here, using journal mode " + mode);
    wal_ = mode == "wal";
    // Full sync for what happens now: the last run's log goes into the database and onto the
    // disk before the game starts.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr)) != SQLITE_OK) return classify(rc);
    const OpenResult schema = prepare_schema(error);
    if (schema != OpenResult::Ok) return schema;
    if (wal_) {
        std::string ignored;
        if ((rc = query_text(db_, "PRAGMA wal_checkpoint(TRUNCATE)", ignored)) != SQLITE_OK) return classify(rc);
    }
    // Take and drop the write lock once, so a store we cannot write to is found now, not mid-game.
    rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return classify(rc);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return OpenResult::Ok;
}

PreferenceStore::OpenResult PreferenceStore::prepare_schema(std::string& error) {
    int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        error = message(db_, rc);
        return is_corruption(rc) ? OpenResult::Corrupt : OpenResult::Failed;
    }
    for (auto [sql, stmt] : {std::pair{kUpsert, &upsert_}, std::pair{kSelect, &select_}, std::pair{kRemove, &remove_},
                             std::pair{kAll, &all_}}) {
        rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr);
        if (rc != SQLITE_OK) {
            // A table "prefs" of another shape: not our file, so it is set aside like a damaged one.
            error = message(db_, rc);
            return OpenResult::Corrupt;
        }
    }
    return OpenResult::Ok;
}

void PreferenceStore::close() {
    // The closing checkpoint (SQLite's own, when the last connection goes) with full sync.
    if (db_ && wal_) sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
    wal_ = false;
    for (sqlite3_stmt** s : {&upsert_, &select_, &remove_, &all_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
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

bool PreferenceStore::recover_from_corruption() {
    close();
    const std::string aside = move_aside();
    std::string error = "damaged while running";
    OpenResult r = OpenResult::Failed;
    if (!aside.empty()) r = open_file(path_, error);
    if (r == OpenResult::Ok) start_syncing();
    Log::error("==== preferences: " + path_.string() + " was found damaged while running; " +
               (aside.empty() ? std::string("it could not be moved aside") : "moved it aside as " + aside) +
               (r == OpenResult::Ok ? "; a fresh store continues ====" : "; continuing in memory ===="));
    if (r == OpenResult::Ok) return true;
    open_memory();
    return db_ != nullptr;
}

bool PreferenceStore::write(std::string_view key, const Value& value) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    auto attempt = [&] {
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
        bind_value(upsert_, 3, value);
        const int rc = sqlite3_step(upsert_);
        sqlite3_reset(upsert_);
        return rc;
    };
    int rc = attempt();
    if (rc != SQLITE_DONE && persistent_ && is_corruption(rc) && recover_from_corruption()) rc = attempt();
    if (rc != SQLITE_DONE) {
        report_failure("write", rc);
        return false;
    }
    committed();
    return true;
}

// From here a commit is written to the log and left to the operating system; the syncer puts it
// on the disk, and the checkpoints are its too. Without WAL the commits keep their full sync.
void PreferenceStore::start_syncing() {
    if (!db_ || !wal_) return;
    if (sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr) != SQLITE_OK) return;
    sqlite3_wal_autocheckpoint(db_, 0);
    since_checkpoint_ = 0;
    if (!syncer_) syncer_ = std::make_unique<StoreSyncer>(path_, [this] { return checkpoint(); });
}

void PreferenceStore::committed() {
    ++commits_;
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
    std::lock_guard lock(mutex_);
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

PreferenceStore::Row PreferenceStore::read(std::string_view key) const {
    std::lock_guard lock(mutex_);
    Row row;
    if (!db_) return row;
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const int type = sqlite3_column_int(select_, 0);
        row.found = true;
        if (column_value(select_, 1, type, row.value)) row.type = static_cast<Type>(type);
        else row.type = static_cast<Type>(-1);  // unknown shape: present, but no typed read matches
    } else if (rc != SQLITE_DONE) {
        report_failure("read", rc);
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return row;
}

void PreferenceStore::report_failure(const char* what, int rc) const {
    if (failures_logged_ >= kMaxFailureLines) return;
    ++failures_logged_;
    Log::error(std::string("preferences: ") + what + " failed: " + message(db_, rc) +
               (failures_logged_ == kMaxFailureLines ? " (further failures are not logged)" : ""));
}

bool PreferenceStore::set(std::string_view key, const Value& value) { return write(key, value); }
bool PreferenceStore::set_string(std::string_view key, std::string_view value) { return write(key, std::string(value)); }
bool PreferenceStore::set_int(std::string_view key, std::int32_t value) { return write(key, value); }
bool PreferenceStore::set_float(std::string_view key, float value) { return write(key, value); }
bool PreferenceStore::set_double(std::string_view key, double value) { return write(key, value); }
bool PreferenceStore::set_bool(std::string_view key, bool value) { return write(key, value); }

std::string PreferenceStore::get_string(std::string_view key, std::string_view fallback) const {
    Row r = read(key);
    return r.found && r.type == Type::Text ? std::get<std::string>(std::move(r.value)) : std::string(fallback);
}
std::int32_t PreferenceStore::get_int(std::string_view key, std::int32_t fallback) const {
    const Row r = read(key);
    return r.found && r.type == Type::Int ? std::get<std::int32_t>(r.value) : fallback;
}
float PreferenceStore::get_float(std::string_view key, float fallback) const {
    const Row r = read(key);
    return r.found && r.type == Type::Float ? std::get<float>(r.value) : fallback;
}
double PreferenceStore::get_double(std::string_view key, double fallback) const {
    const Row r = read(key);
    return r.found && r.type == Type::Double ? std::get<double>(r.value) : fallback;
}
bool PreferenceStore::get_bool(std::string_view key, bool fallback) const {
    const Row r = read(key);
    return r.found && r.type == Type::Bool ? std::get<bool>(r.value) : fallback;
}

bool PreferenceStore::has(std::string_view key) const { return read(key).found; }

bool PreferenceStore::remove(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    sqlite3_bind_text(remove_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    if (rc != SQLITE_DONE) {
        report_failure("removal", rc);
        return false;
    }
    committed();
    return true;
}

std::vector<PreferenceStore::Entry> PreferenceStore::entries() const {
    std::lock_guard lock(mutex_);
    std::vector<Entry> out;
    if (!db_) return out;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        Entry e;
        e.key = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        if (column_value(all_, 2, sqlite3_column_int(all_, 1), e.value)) out.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) report_failure("listing", rc);
    sqlite3_reset(all_);
    return out;
}

}  // namespace engine
