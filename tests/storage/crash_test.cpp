// Saved-state writers killed with SIGKILL at random moments: after every kill the store must open
// as it is (not set aside as damaged), pass SQLite's integrity check, and hold every write the
// writer reported committed. OR_STORE_KILLS sets the number of kills (scripts/soak-store.sh),
// OR_STORE_SEED the random timing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"
#include "Storage_Support.h"

using engine::PreferenceStore;

namespace {

// One saved-state operation, chosen by its global number so that a replay does the same.
void run_op(long i) {
    switch (i % 8) {
        case 0: DataSaved::Set_Sum_Money(Type_Money::Coin, static_cast<int>(i)); break;
        case 1: DataSaved::Set_Current_Level(static_cast<Type_Map>(i % 4), static_cast<int>(i)); break;
        case 2: DataSaved::Set_Status_Setting(static_cast<Type_Setting>(i % 3), (i / 8) % 2 == 0); break;
        case 3: DataSaved::Increase_Money(Type_Money::Gem, 1 + static_cast<int>(i % 5), false); break;
        case 4: DataSaved::Increase_Type_Map(); break;
        case 5: DataSaved::Set_Time_Break(static_cast<int>(i)); break;
        case 6: DataSaved::Set_Current_Language(i % 3 ? "English" : "Ti\xe1\xba\xbfng Vi\xe1\xbb\x87t"); break;
        default: DataSaved::Decrease_Money(Type_Money::Coin, 3, false); break;
    }
}

// The child: opens the store like the game and writes until killed, reporting each finished
// operation's number on the pipe only after all its commits returned.
[[noreturn]] void writer(const std::filesystem::path& dir, int fd, long first_op, std::uint64_t checkpoint_every) {
    {
        engine::Engine engine;
        engine.add<PreferenceStore>(dir).set_checkpoint_every(checkpoint_every);
        for (long i = first_op;; ++i) {
            run_op(i);
            const std::string line = std::to_string(i) + "\n";
            if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
        }
    }
    ::_exit(3);
}

long env_long(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

std::vector<PreferenceStore::Entry> on_disk(const std::filesystem::path& dir, bool& set_aside) {
    storage_test::LogCapture log;
    PreferenceStore s(dir);
    set_aside = log.count_containing("damaged") > 0 || !s.persistent();
    return s.entries();
}

// Every state the store may rightly be in: all reported operations done, plus any prefix of the
// commits of the one operation in flight.
std::vector<std::vector<PreferenceStore::Entry>> allowed_states(const std::vector<PreferenceStore::Entry>& start,
                                                                long first_op, long reported) {
    engine::Engine sim;
    auto& store = sim.add<PreferenceStore>();
    for (const auto& e : start) store.set(e.key, e.value);
    for (long i = first_op; i < first_op + reported; ++i) run_op(i);
    std::vector<std::vector<PreferenceStore::Entry>> out{store.entries()};
    store.set_commit_observer([&] { out.push_back(store.entries()); });
    run_op(first_op + reported);
    return out;
}

void kill_writers(long kills, std::uint64_t checkpoint_every) {
    const auto seed = static_cast<unsigned>(env_long("OR_STORE_SEED", static_cast<long>(std::random_device{}())));
    std::printf("store crash test: %ld kills, OR_STORE_SEED=%u\n", kills, seed);
    std::mt19937 rng(seed);
    // Mostly mid-write; sometimes while the store is still opening.
    std::uniform_int_distribution<int> delay_us(0, 20000);

    storage_test::TempDir dir;
    bool set_aside = false;
    std::vector<PreferenceStore::Entry> state = on_disk(dir.path(), set_aside);
    long next_op = 0;
    long total_ops = 0;
    long in_flight_committed = 0;

    for (long k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k) + ", OR_STORE_SEED=" + std::to_string(seed));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            writer(dir.path(), fds[1], next_op, checkpoint_every);
        }
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer stopped by itself";

        std::string reports;
        char buf[4096];
        for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) reports.append(buf, static_cast<std::size_t>(n));
        ::close(fds[0]);
        // Only whole lines count: a number cut off by the kill was not reported.
        long reported = 0;
        for (char c : reports) reported += c == '\n';

        {
            storage_test::RawDb raw(dir / PreferenceStore::kFileName);
            ASSERT_EQ(raw.text("PRAGMA integrity_check"), "ok");
        }
        const auto now = on_disk(dir.path(), set_aside);
        ASSERT_FALSE(set_aside) << "the store was not usable after the kill";
        const auto allowed = allowed_states(state, next_op, reported);
        const auto match = std::find(allowed.begin(), allowed.end(), now);
        ASSERT_NE(match, allowed.end()) << "after " << reported << " reported operations from op " << next_op
                                        << " the store holds a state no run of the writer could leave";
        const bool partial = match != allowed.begin();
        in_flight_committed += partial;
        // The next writer goes on from what is really there.
        state = now;
        next_op += reported + (partial ? 1 : 0);
        total_ops += reported;
    }
    EXPECT_TRUE(storage_test::files_starting_with(dir.path(), "prefs.sqlite3.corrupt-").empty());
    std::printf("store crash test: %ld operations reported, %ld kills landed after an unreported commit\n", total_ops,
                in_flight_committed);
}

}  // namespace

TEST(StoreCrash, KilledWritersLoseNoReportedWriteAndLeaveASoundFile) {
    kill_writers(env_long("OR_STORE_KILLS", 200), PreferenceStore::kCheckpointEvery);
}

// The log checkpointed every few commits, so that kills land during checkpoints too.
TEST(StoreCrash, KilledDuringCheckpointsLoseNoReportedWrite) {
    kill_writers(env_long("OR_STORE_KILLS", 200) / 2, 5);
}
