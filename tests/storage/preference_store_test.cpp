/*
 * Runs PreferenceStore and DataDirectory against real files in temporary directories. The
 * persistence tests write through one store, let a block end so that it closes, then open a second
 * on the same directory, so the values they compare came from disk. The closing matters: a store
 * opened while another holds the directory falls back to memory. RawDb looks at the SQLite file
 * without going through the class, and LogCapture counts the lines logged while it is in scope, so
 * where it is declared decides what is counted.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>

#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferenceStore.h"
#include "Storage_Support.h"

using engine::PreferenceStore;
using storage_test::LogCapture;
using storage_test::RawDb;
using storage_test::TempDir;
using Type = PreferenceStore::Type;

namespace {

// What each typed read returns for an entry of the given type: the stored value, or the default.
struct Reads {
    std::string text;
    std::int32_t i;
    float f;
    double d;
    bool b;
};
// The defaults differ from each other and from the stored values, so a wrong result shows where it
// came from. The bool default is true because the stored bool is false. Both -7.5 and -7.25 are
// exact in binary, which lets the test compare with plain equality.
Reads read_all(const PreferenceStore& s, const std::string& key) {
    return {s.get_string(key, "dflt"), s.get_int(key, -7), s.get_float(key, -7.5f), s.get_double(key, -7.25),
            s.get_bool(key, true)};
}

}  // namespace

TEST(PreferenceStore, EntryKeepsItsTypeAndOtherTypedReadsGiveTheDefault) {
    struct Case {
        PreferenceStore::Value value;
        Reads expected;
    };
    // Row i is stored under "k" plus i. The text "42" must not be readable as the integer 42, nor
    // the other way round. 0.1 has no exact binary form, so a double that passed through a float
    // would come back changed and fail.
    const Case cases[] = {
        {std::string("42"), {"42", -7, -7.5f, -7.25, true}},
        {std::int32_t{42}, {"dflt", 42, -7.5f, -7.25, true}},
        {0.5f, {"dflt", -7, 0.5f, -7.25, true}},
        {0.1, {"dflt", -7, -7.5f, 0.1, true}},
        {false, {"dflt", -7, -7.5f, -7.25, false}},
    };
    TempDir dir;
    {
        // This block ends before the next store opens; otherwise the second one would find the
        // directory in use and start empty.
        PreferenceStore s(dir.path());
        for (std::size_t i = 0; i < std::size(cases); ++i) ASSERT_TRUE(s.set("k" + std::to_string(i), cases[i].value));
    }
    PreferenceStore reopened(dir.path());
    // Stops here if the store fell back to memory, since the mismatches that followed would hide
    // the real cause.
    ASSERT_TRUE(reopened.persistent());
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const Reads r = read_all(reopened, "k" + std::to_string(i));
        const Reads& e = cases[i].expected;
        EXPECT_EQ(r.text, e.text);
        EXPECT_EQ(r.i, e.i);
        EXPECT_EQ(r.f, e.f);
        EXPECT_EQ(r.d, e.d);
        EXPECT_EQ(r.b, e.b);
    }
    EXPECT_EQ(read_all(reopened, "never written").text, "dflt");
    EXPECT_FALSE(reopened.has("never written"));
}

TEST(PreferenceStore, ExtremeValuesAndHostileKeysRoundTrip) {
    TempDir dir;
    // Pasted into SQL text, the quote in this key would end the literal and the rest would run as
    // a statement.
    const std::string hostile = "x'); DROP TABLE prefs; --";
    // The length is given because the plain constructor would stop at the zero byte and keep just
    // "a". The nine bytes include both kinds of quote, a newline and a two-byte UTF-8 letter.
    const std::string binary("a\0b\"c'\n\xc3\xa9", 9);
    {
        PreferenceStore s(dir.path());
        ASSERT_TRUE(s.set_string(hostile, binary));
        ASSERT_TRUE(s.set_int("min", std::numeric_limits<std::int32_t>::min()));
        ASSERT_TRUE(s.set_int("max", std::numeric_limits<std::int32_t>::max()));
        // SQLite turns a NaN bound as a real number into NULL, so this value needs its own check.
        // The read uses 0 as default, which means a NaN result cannot be the default.
        ASSERT_TRUE(s.set_float("nan", std::nanf("")));
        ASSERT_TRUE(s.set_double("inf", -std::numeric_limits<double>::infinity()));
        // The smallest positive float is lost if denormals are flushed to zero or the value is
        // written with too few digits.
        ASSERT_TRUE(s.set_float("tiny", std::numeric_limits<float>::denorm_min()));
        ASSERT_TRUE(s.set_string("", "empty key"));
    }
    PreferenceStore s(dir.path());
    EXPECT_EQ(s.get_string(hostile, ""), binary);
    EXPECT_EQ(s.get_int("min", 0), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s.get_int("max", 0), std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(std::isnan(s.get_float("nan", 0.0f)));
    EXPECT_EQ(s.get_double("inf", 0.0), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(s.get_float("tiny", 0.0f), std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(s.get_string("", ""), "empty key");
    // Seven keys were written, the empty one included; a lost or merged key would change the
    // count.
    EXPECT_EQ(s.entries().size(), 7u);
}

TEST(PreferenceStore, AWriteThatReturnedSurvivesTheProcessDyingAtOnce) {
    TempDir dir;
    // The child does the writes and dies, while the parent inspects what is left. An assertion
    // failing in the child would not reach the parent's test result, so the signal that ends the
    // child carries the outcome: SIGKILL for success, SIGTERM for a failed write.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        PreferenceStore s(dir.path());
        // The chain stops at the first failure. Run to the end, it leaves a = 4 (the second write
        // replaces 1), no b, and c = true, which the queries below expect.
        const bool ok = s.set_int("a", 1) && s.set_int("a", 4) && s.set_string("b", "kept") && s.remove("b") &&
                        s.set_bool("c", true);
        // No close, no flush, no destructor: the process is gone the moment the writes return.
        ::kill(::getpid(), ok ? SIGKILL : SIGTERM);
    }
    // Waiting first means the child's file locks are gone before the database is opened here.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL) << "a write failed in the child";
    RawDb raw(dir / PreferenceStore::kFileName);
    // WAL mode is recorded in the database file, so a different connection can see what the store
    // chose. Opening also replays commits that are still in the -wal file.
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(raw.integer("SELECT value FROM prefs WHERE key = 'a'"), 4);
    EXPECT_EQ(raw.text("SELECT count(*) FROM prefs WHERE key = 'b'"), "0");
    EXPECT_EQ(raw.integer("SELECT value FROM prefs WHERE key = 'c'"), 1);
}

TEST(PreferenceStore, EachWriteIsOneCommitAndReadsTouchNoFile) {
    TempDir dir;
    PreferenceStore s(dir.path());
    ASSERT_TRUE(s.set_int("a", 1));
    ASSERT_TRUE(s.set_string("b", "x"));
    ASSERT_TRUE(s.remove("a"));
    // Two sets and one remove give three commits, so writes are not gathered into batches.
    EXPECT_EQ(s.commits(), 3u);
    // Joins the name and full contents of each file in the directory, side files included, so a
    // file that is created, renamed or rewritten changes the result.
    auto snapshot = [&] {
        std::string all;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            std::ifstream in(e.path(), std::ios::binary);
            all += e.path().filename().string() + ":" +
                   std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) + "|";
        }
        return all;
    };
    const std::string before = snapshot();
    // The reads cover a matching type, a wrong type, a missing key and a full listing, since each
    // could take a different path through the store.
    for (int i = 0; i < 50; ++i) {
        (void)s.get_string("b", "");
        (void)s.get_int("b", 0);
        (void)s.has("missing");
        (void)s.entries();
    }
    // Compared inside EXPECT_TRUE so that a failure does not print the binary contents.
    EXPECT_TRUE(snapshot() == before) << "a read changed the files of the store";
    EXPECT_EQ(s.commits(), 3u);
    // A real write must change the snapshot; without this check, a snapshot blind to changes would
    // let the test pass.
    ASSERT_TRUE(s.set_string("b", "y"));
    EXPECT_FALSE(snapshot() == before);
}

TEST(PreferenceStore, ASecondCopyOfTheGameRunsInMemoryAndLeavesTheFirstAlone) {
    TempDir dir;
    PreferenceStore first(dir.path());
    ASSERT_TRUE(first.set_int("level", 2));
    // Declared after the first store opened, so the single expected line belongs to the second.
    LogCapture log;
    PreferenceStore second(dir.path());
    EXPECT_FALSE(second.persistent());
    EXPECT_EQ(log.lines.size(), 1u);
    // The fallback starts empty: it gives the default -1, not the 2 held by the first store.
    EXPECT_EQ(second.get_int("level", -1), -1);
    second.set_int("level", 9);
    EXPECT_EQ(first.get_int("level", -1), 2);
    // A file in use by another instance must not be mistaken for a damaged one, or the running
    // game would lose its store.
    EXPECT_TRUE(storage_test::files_starting_with(dir.path(), "prefs.sqlite3.corrupt-").empty());
}

TEST(PreferenceStore, RemovedEntryIsGoneAfterReopen) {
    TempDir dir;
    {
        PreferenceStore s(dir.path());
        s.set_bool("gone", true);
        s.set_bool("kept", true);
        EXPECT_TRUE(s.remove("gone"));
        // Removing a key that does not exist counts as success.
        EXPECT_TRUE(s.remove("never there"));
    }
    PreferenceStore s(dir.path());
    EXPECT_FALSE(s.has("gone"));
    EXPECT_TRUE(s.get_bool("kept", false));
}

TEST(PreferenceStore, UnusableDirectoryFallsBackToMemoryWithOneLogLine) {
    TempDir dir;
    std::ofstream(dir / "a_file") << "not a directory";
    // One path runs through a regular file, so no directory can be created there; the other is
    // empty.
    for (const std::filesystem::path& bad : {dir / "a_file" / "sub", std::filesystem::path()}) {
        SCOPED_TRACE(bad.string());
        LogCapture log;
        PreferenceStore s(bad);
        EXPECT_FALSE(s.persistent());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("in memory"), std::string::npos);
        // The run goes on with working preferences.
        EXPECT_TRUE(s.set_int("level", 3));
        EXPECT_EQ(s.get_int("level", 0), 3);
        EXPECT_TRUE(s.has("level"));
        // The count is still one, so working in memory adds no further log lines for these calls.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

namespace {

// Replaces the whole file. The stream closes on return, so the bytes are written out before a
// store opens the file.
void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}
std::string read_bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A valid store with a few hundred entries, closed.
void make_store(const std::filesystem::path& dir) {
    // The values alone take 30,000 bytes, enough to spread over several database pages, which the
    // damage cases need. The store closes on return, leaving a finished file to damage.
    PreferenceStore s(dir);
    for (int i = 0; i < 300; ++i) s.set_string("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
}

}  // namespace

TEST(PreferenceStore, DamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Leaves a damaged file at the given path. The lambdas capture nothing, which is what lets
        // them convert to a plain function pointer.
        void (*damage)(const std::filesystem::path& file);
    };
    const Case cases[] = {
        {"garbage", [](const std::filesystem::path& f) { write_bytes(f, std::string(5000, '\x5a')); }},
        {"overwritten pages",
         [](const std::filesystem::path& f) {
             make_store(f.parent_path());
             std::string b = read_bytes(f);
             // Inverts bytes 4106, 4143, 4180 and so on. The first 4096 bytes, with the SQLite
             // header, stay intact, so looking at the header alone would not reveal the damage.
             for (std::size_t i = 4096 + 10; i < b.size(); i += 37) b[i] = static_cast<char>(~b[i]);
             write_bytes(f, b);
         }},
        {"truncated",
         [](const std::filesystem::path& f) {
             make_store(f.parent_path());
             std::string b = read_bytes(f);
             // Keeps the header but drops later pages: a file of 40960 bytes would be cut to
             // 13753.
             write_bytes(f, b.substr(0, b.size() / 3 + 100));
         }},
        {"foreign database",
         [](const std::filesystem::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // This is a sound database with a table of the expected name but other columns, so an
             // integrity check passes and the schema has to give it away.
             sqlite3_exec(db, "CREATE TABLE prefs(a, b); INSERT INTO prefs VALUES(1, 2);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / PreferenceStore::kFileName;
        c.damage(file);
        const std::string damaged = read_bytes(file);

        // Starts after the damage is done, so lines logged while building the file are not
        // counted.
        LogCapture log;
        auto store = std::make_unique<PreferenceStore>(dir.path());
        PreferenceStore& s = *store;
        EXPECT_TRUE(s.persistent());
        // Damaged, or another program's file: said once either way.
        EXPECT_EQ(log.count_containing("moved it aside"), 1);
        // Side files may be set aside under the same prefix, so the search below skips names with
        // -wal or -shm to find the main database.
        const auto aside = storage_test::files_starting_with(dir.path(), std::string(PreferenceStore::kFileName) + ".corrupt-");
        ASSERT_FALSE(aside.empty());
        // The damaged bytes are kept for inspection, not thrown away.
        const auto main_aside = std::find_if(aside.begin(), aside.end(), [](const auto& p) {
            const std::string n = p.filename().string();
            return n.find("-wal") == std::string::npos && n.find("-shm") == std::string::npos;
        });
        ASSERT_NE(main_aside, aside.end());
        EXPECT_TRUE(read_bytes(*main_aside) == damaged) << "the file set aside differs from the damaged one";

        EXPECT_TRUE(s.entries().empty());
        EXPECT_TRUE(s.set_int("fresh", 1));
        EXPECT_EQ(s.get_int("fresh", 0), 1);
        // Closes the store before RawDb opens the same file.
        store.reset();
        EXPECT_EQ(RawDb(file).text("PRAGMA integrity_check"), "ok");
        EXPECT_EQ(RawDb(file).text("SELECT value FROM prefs"), "1");
    }
}

TEST(PreferenceStore, SecondDamagedStartKeepsBothCopies) {
    TempDir dir;
    const auto file = dir / PreferenceStore::kFileName;
    write_bytes(file, std::string(3000, 'x'));
    { PreferenceStore s(dir.path()); }
    // Overwrites the fresh store made by the first start. The two starts follow within moments, so
    // the names of the copies must still differ or the second would replace the first.
    write_bytes(file, std::string(3000, 'y'));
    LogCapture log;
    PreferenceStore s(dir.path());
    EXPECT_TRUE(s.persistent());
    EXPECT_EQ(storage_test::files_starting_with(dir.path(), "prefs.sqlite3.corrupt-").size(), 2u);
}

TEST(DataDirectory, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* override_dir;
        const char* xdg;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // A given override is used as it stands. An absolute XDG path gets the application folder
    // appended, while a relative, empty or unset one falls through to HOME.
    const Case cases[] = {
        {"given/dir", "/xdg", "/home/p", "given/dir"},
        {"", "/xdg", "/home/p", "/xdg/obstacle-rush"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/obstacle-rush"},
        {"", "", "/home/p", "/home/p/.local/share/obstacle-rush"},
        {"", nullptr, "/home/p", "/home/p/.local/share/obstacle-rush"},
    };
    const char* saved_xdg = std::getenv("XDG_DATA_HOME");
    const char* saved_home = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer from getenv. The pointers are later tested
    // just for null, which tells an unset variable from an empty one.
    const std::string keep_xdg = saved_xdg ? saved_xdg : "";
    const std::string keep_home = saved_home ? saved_home : "";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        ::setenv("HOME", c.home, 1);
        // EXPECT rather than ASSERT: a failing case must not leave the function before the
        // environment is restored.
        EXPECT_EQ(engine::DataDirectory::resolve(c.override_dir).string(), c.expected);
    }
    if (saved_xdg) ::setenv("XDG_DATA_HOME", keep_xdg.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");
    if (saved_home) ::setenv("HOME", keep_home.c_str(), 1);
    else ::unsetenv("HOME");
}

TEST(DataDirectory, CreatesMissingLevelsPrivately) {
    TempDir dir;
    const auto deep = dir / "a" / "b" / "c";
    std::string error;
    ASSERT_TRUE(engine::DataDirectory::prepare(deep, &error)) << error;
    for (const auto& p : {dir / "a", dir / "a" / "b", deep}) {
        struct stat st {};
        ASSERT_EQ(::stat(p.c_str(), &st), 0);
        // The intermediate levels are checked too, since a recursive create could give them wider
        // permissions than the last one.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(engine::DataDirectory::prepare(deep));  // already there
}
