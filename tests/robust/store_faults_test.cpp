// The preference store under what a real machine does to it while the game runs: the file
// deleted, replaced or damaged, the disk full, another program's database in its place, rows it
// cannot read. Nothing the run was given is lost, and each fault is said once.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "storage/Storage_Support.h"

using engine::PreferenceStore;
using storage_test::LogCapture;
using storage_test::RawDb;
using storage_test::TempDir;
namespace fs = std::filesystem;

namespace {

std::string read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void sql(const fs::path& file, const std::string& text) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

void fill(PreferenceStore& s) {
    ASSERT_TRUE(s.set_int("KEY_Current_Level_0_none_app", 3));
    ASSERT_TRUE(s.set_string("Money_none_app", "{\"0\":250}"));
    ASSERT_TRUE(s.set_bool("First_Install_All_none_app", true));
}

void expect_filled(const PreferenceStore& s) {
    EXPECT_EQ(s.get_int("KEY_Current_Level_0_none_app", -1), 3);
    EXPECT_EQ(s.get_string("Money_none_app", ""), "{\"0\":250}");
    EXPECT_TRUE(s.get_bool("First_Install_All_none_app", false));
}

int mode_of(const fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

}  // namespace

TEST(StoreFaults, AFileLostWhileRunningIsWrittenAgainWithEverythingTheRunKnows) {
    struct Case {
        const char* name;
        void (*damage)(const fs::path& dir);
        bool moved_aside;  // what was found in the file's place is kept for inspection
    };
    const Case cases[] = {
        {"file deleted", [](const fs::path& d) { fs::remove(d / PreferenceStore::kFileName); }, false},
        {"folder removed", [](const fs::path& d) { fs::remove_all(d); }, false},
        {"header overwritten",
         [](const fs::path& d) {
             const int fd = ::open((d / PreferenceStore::kFileName).c_str(), O_WRONLY);
             const std::string junk(100, 'j');
             EXPECT_EQ(::pwrite(fd, junk.data(), junk.size(), 0), 100);
             ::close(fd);
         },
         true},
        {"file truncated", [](const fs::path& d) { fs::resize_file(d / PreferenceStore::kFileName, 0); }, true},
        {"file replaced",
         [](const fs::path& d) {
             std::ofstream(d / "other") << "a backup restored over the store";
             fs::rename(d / "other", d / PreferenceStore::kFileName);
         },
         true},
    };
    for (const Case& c : cases) {
        for (const bool write_after : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (write_after ? ", then a write" : ", then only the end of the run"));
            TempDir base;
            const fs::path dir = base / "data";
            {
                LogCapture log;
                PreferenceStore s(dir);
                fill(s);
                c.damage(dir);
                // The game goes on: the next write (or the last flush) finds the loss.
                if (write_after) {
                    EXPECT_TRUE(s.set_int("KEY_Index_World_none_app", 1));
                }
                expect_filled(s);
                (void)log;
            }
            LogCapture log;
            PreferenceStore reopened(dir);
            EXPECT_TRUE(reopened.persistent());
            EXPECT_EQ(log.lines.size(), 0u) << log.lines.front();  // a sound store, nothing set aside at start
            expect_filled(reopened);
            EXPECT_EQ(reopened.get_int("KEY_Index_World_none_app", -1), write_after ? 1 : -1);
            EXPECT_EQ(storage_test::files_starting_with(dir, "prefs.sqlite3.corrupt-").empty(), !c.moved_aside);
        }
    }
}

TEST(StoreFaults, TheLossIsSaidOnceInABanner) {
    TempDir base;
    const fs::path dir = base / "data";
    LogCapture log;
    {
        PreferenceStore s(dir);
        fill(s);
        fs::remove(dir / PreferenceStore::kFileName);
        for (int i = 0; i < 5; ++i) s.set_int("KEY_Total_Level_And_Die_none_app", i);
    }
    ASSERT_EQ(log.count_containing("===="), 1);
    EXPECT_EQ(log.count_containing("vanished while running"), 1);
    EXPECT_EQ(log.count_containing("a fresh store gets all 4 entries"), 1);
}

namespace {

// In a child process (file size limits are per process): the store's files may not grow, as on a
// full disk; later they may again.
int full_disk_run(const fs::path& dir) {
    ::signal(SIGXFSZ, SIG_IGN);
    auto fail = [](const char* what) {
        std::cerr << "full disk: " << what << '\n';
        return 1;
    };
    LogCapture log;
    {
        PreferenceStore s(dir);
        if (!s.set_int("before", 1)) return fail("the first write failed");
        std::error_code ec;
        const auto wal = fs::file_size(dir / "prefs.sqlite3-wal", ec);
        const rlim_t limit = std::max<rlim_t>(fs::file_size(dir / PreferenceStore::kFileName), ec ? 0 : wal);
        rlimit full{limit, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &full) != 0) return fail("setrlimit");
        const std::string big(64 * 1024, 'm');
        if (s.set_string("big", big)) return fail("a write that cannot fit reported success");
        if (s.set_int("level", 7)) return fail("a second write that cannot fit reported success");
        if (s.saving() || s.unsaved() != 2) return fail("the unsaved changes are not counted");
        if (s.get_string("big", "") != big || s.get_int("level", 0) != 7) return fail("an unsaved value does not read back");
        if (s.flush()) return fail("flush reported success on a full disk");
        if (log.count_containing("progress is not being saved") != 1) return fail("the banner was not said exactly once");
        rlimit room{RLIM_INFINITY, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &room);
        if (!s.flush() || !s.saving()) return fail("the retry did not save");
        if (log.count_containing("saving again") != 1) return fail("the recovery was not said");
    }
    PreferenceStore reopened(dir);
    if (reopened.get_int("before", 0) != 1 || reopened.get_int("level", 0) != 7 || reopened.get_string("big", "").size() != 64 * 1024)
        return fail("the changes kept in memory did not reach the file");
    return 0;
}

}  // namespace

TEST(StoreFaults, AFullDiskKeepsTheChangesInMemoryAndSavesThemWhenSpaceReturns) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    EXPECT_EXIT(std::exit(full_disk_run(dir.path())), ::testing::ExitedWithCode(0), "");
}

TEST(StoreFaults, AnotherProgramsDatabaseIsSetAsideUntouchedNotAdopted) {
    struct Case {
        const char* name;
        const char* sql;
    };
    const Case cases[] = {
        {"another program's tables", "CREATE TABLE scores(name TEXT, points INT); INSERT INTO scores VALUES('ann', 3);"},
        {"our table beside others",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "CREATE TABLE scores(name TEXT);"},
        {"another application id",
         "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
         "PRAGMA application_id = 12345;"},
        {"our columns, a key that may be NULL",
         "CREATE TABLE prefs(key TEXT, type INTEGER, value); INSERT INTO prefs VALUES(NULL, 0, 'x'), ('k', 1, 2);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir / PreferenceStore::kFileName;
        sql(file, c.sql);
        const std::string original = read_bytes(file);
        LogCapture log;
        PreferenceStore s(dir.path());
        EXPECT_TRUE(s.persistent());
        EXPECT_EQ(log.count_containing("is not this game's store"), 1) << (log.lines.empty() ? "" : log.lines.front());
        EXPECT_TRUE(s.entries().empty());
        const auto aside = storage_test::files_starting_with(dir.path(), "prefs.sqlite3.corrupt-");
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(read_bytes(aside.front()) == original) << "the other program's file was changed";
        EXPECT_TRUE(s.set_int("fresh", 1));
    }
}

TEST(StoreFaults, RowsOfAnUnknownKindAreLeftAsTheyAreAndSaidOnce) {
    TempDir dir;
    const fs::path file = dir / PreferenceStore::kFileName;
    {
        PreferenceStore s(dir.path());
        fill(s);
    }
    // A later version's type, a value that does not match its type, a key that is not text.
    sql(file, "INSERT INTO prefs VALUES('future', 9, 1), ('odd', 1, 'text'), (x'00ff', 1, 5);");
    {
        LogCapture log;
        PreferenceStore s(dir.path());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("3 entries"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("left in the file as they are"), std::string::npos) << log.lines[0];
        expect_filled(s);
        EXPECT_TRUE(s.has("future"));
        EXPECT_EQ(s.get_int("odd", -1), -1);
        EXPECT_EQ(s.entries().size(), 3u);
        EXPECT_TRUE(s.set_int("future", 2));  // a write replaces what could not be read
        EXPECT_EQ(s.get_int("future", 0), 2);
    }
    RawDb raw(file);
    EXPECT_EQ(raw.text("SELECT value FROM prefs WHERE key = 'odd'"), "text");
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs WHERE typeof(key) = 'blob'"), "1");
    EXPECT_EQ(raw.text("SELECT type FROM prefs WHERE key = 'future'"), "1");
}

TEST(StoreFaults, TheStoreFilesArePrivateWhateverTheUmask) {
    const mode_t old = ::umask(0);
    TempDir dir;
    {
        PreferenceStore s(dir.path());
        fill(s);
        EXPECT_EQ(mode_of(dir / "prefs.sqlite3"), 0600);
        EXPECT_EQ(mode_of(dir / "prefs.sqlite3-wal"), 0600);
    }
    // A store left readable by others (an older build, a copy) is tightened when opened.
    ::chmod((dir / "prefs.sqlite3").c_str(), 0644);
    {
        PreferenceStore s(dir.path());
        expect_filled(s);
    }
    EXPECT_EQ(mode_of(dir / "prefs.sqlite3"), 0600);
    ::umask(old);
}

// The syncer's flushes of the database go through the store's own descriptor: opening and
// closing another one would drop the lock SQLite holds for the run, and a second copy of the game
// could then write the same file.
TEST(StoreFaults, TheStoreStaysLockedAfterItsCommitsReachTheDisk) {
    TempDir dir;
    PreferenceStore first(dir.path());
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(first.set_int("level", i));
        first.wait_until_on_disk();
    }
    // Another program (the sqlite3 shell, a second copy of the game) finds the file locked.
    const std::string reader = "sqlite3 '" + (dir / PreferenceStore::kFileName).string() + "' 'SELECT count(*) FROM prefs' >/dev/null 2>&1";
    EXPECT_NE(std::system(reader.c_str()), 0) << "another process could read the store the game is using";
    EXPECT_TRUE(first.set_int("level", 3));
    EXPECT_EQ(first.get_int("level", -1), 3);
}
