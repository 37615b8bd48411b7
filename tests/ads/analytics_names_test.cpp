// The names the game's analytics events go out under: version prefix, world, three-digit level,
// the online split, and nothing in the ad-free build.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Engine.h"
#include "engine/services/MemoryAnalytics.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/RootManager.h"
#include "game/services/Firebase_Event.h"
#include "game/services/HandleFireBase.h"

namespace {

// Each scenario fills a real engine with forced connectivity, a preference store and an in-memory
// sink, places the player through DataSaved, calls the static loggers and compares the names that
// reached the sink, in order. The engine is declared first because the service references are
// initialised from it. DataSaved, the version and the ad-free flag have to be set before a logger
// is called, since the name is put together and handed to the sink during that call. The last test
// builds its own engine, because it chooses the sink's readiness and lets HandleFireBase start
// over a few frames.
struct Analytics_World {
    engine::Engine engine;
    engine::Reachability& reach = engine.add<engine::Reachability>();
    engine::PreferenceStore& store = engine.add<engine::PreferenceStore>();
    engine::MemoryAnalytics& sink = engine.add<engine::MemoryAnalytics>();
    RootManager* root = nullptr;

    // With a null version no RootManager is created and root stays null, so a test that uses root
    // has to pass a version.
    explicit Analytics_World(const char* version, bool online = true) {
        reach.set_forced(online);
        if (version) {
            root = &engine.scene().create("RootManager").add_component<RootManager>();
            root->VERSION = version;
        }
    }
};

TEST(Analytics_Names, AFirstPlayOnlineInWorldOneLevelZeroOfVersionTwelve) {
    Analytics_World w("12");
    DataSaved::Set_Curr_Type_Map(Type_Map::Map_1);
    // The saved level counts from zero and the name from one, so level 0 goes out as 001; the
    // world number stays zero-based, so Map_1 is 0.
    DataSaved::Set_Current_Level(Type_Map::Map_1, 0);
    Firebase_Event::Log_Event_Play_Total();
    Firebase_Event::Log_Event_Fail_Total();
    // One call sends two events, the total first and then the one split by connectivity.
    EXPECT_EQ(w.sink.events(), (std::vector<std::string>{"V_12_TOTAL_PLAY_0_001", "V_12_PLAY_0_001",
                                                          "V_12_TOTAL_DIE_0_001", "V_12_DIE_0_001"}));
}

TEST(Analytics_Names, WorldLevelAndConnectivityNameEachEvent) {
    struct Case {
        bool online;
        Type_Map world;
        int level;  // the world's saved current level
        void (*log)();
        std::vector<std::string> expected;
    };
    // Level -1 gives -1 + 1 = 000, and 1233 gives 1234, so three digits are a minimum width and
    // nothing is cut off. The first-play events carry neither world nor level, and offline they
    // add a second name instead of changing the first.
    const Case cases[] = {
        {true, Type_Map::Map_1, -1, &Firebase_Event::Log_Event_Fail_Total, {"V_7_TOTAL_DIE_0_000", "V_7_DIE_0_000"}},
        {false, Type_Map::Map_1, -1, &Firebase_Event::Log_Event_Fail_Total, {"V_7_TOTAL_DIE_0_000", "V_7_OFFLINE_DIE_0_000"}},
        {true, Type_Map::Map_3, 6, &Firebase_Event::Log_Event_Play_Total, {"V_7_TOTAL_PLAY_2_007", "V_7_PLAY_2_007"}},
        {false, Type_Map::Map_4, 0, &Firebase_Event::Log_Event_Win_Total, {"V_7_TOTAL_WIN_3_001", "V_7_OFFLINE_WIN_3_001"}},
        {true, Type_Map::Map_2, 1233, &Firebase_Event::Log_Event_Win_Total, {"V_7_TOTAL_WIN_1_1234", "V_7_WIN_1_1234"}},
        {true, Type_Map::Map_1, 0, &Firebase_Event::Log_Event_First_Play_Total, {"V_7_FIRST_PLAY"}},
        {false, Type_Map::Map_1, 0, &Firebase_Event::Log_Event_First_Play_Total, {"V_7_FIRST_PLAY", "V_7_FIRST_PLAY_OFFLINE"}},
    };
    for (const Case& c : cases) {
        // A new world for each case starts with an empty sink, so the whole list can be compared.
        Analytics_World w("7", c.online);
        DataSaved::Set_Curr_Type_Map(c.world);
        DataSaved::Set_Current_Level(c.world, c.level);
        c.log();
        EXPECT_EQ(w.sink.events(), c.expected) << c.expected[0] << (c.online ? " online" : " offline");
    }
}

TEST(Analytics_Names, BlanksBecomeUnderscoresInUpperCaseAndNoRootMeansVersionOne) {
    Analytics_World w(nullptr);
    Firebase_Event::Log_Event_With_String("first play offline");
    EXPECT_EQ(w.sink.events(), std::vector<std::string>{"V_1_FIRST_PLAY_OFFLINE"});
    // Format_Level only pads: 0 stays 000 here, while a saved level 0 is logged as 001, so the
    // step from zero-based to one-based happens before it is called.
    EXPECT_EQ(Firebase_Event::Format_Level(0), "000");
    EXPECT_EQ(Firebase_Event::Format_Level(1234), "1234");
}

TEST(Analytics_Names, TheAdFreeBuildSendsNothing) {
    Analytics_World w("12");
    // The flag is set after the root exists, so it has to be read when an event is logged. The
    // version is valid, which leaves the flag as the reason for the silence.
    w.root->m_Is_Build_V001 = true;
    Firebase_Event::Log_Event_Play_Total();
    Firebase_Event::Log_Event_First_Play_Total();
    EXPECT_TRUE(w.sink.events().empty());
}

TEST(Analytics_Names, TheServiceIsStartedAndEventsGoOnWhenItIsNotReady) {
    for (auto readiness : {engine::Analytics::Readiness::Available, engine::Analytics::Readiness::UnavailableOther}) {
        engine::Engine e;
        e.add<engine::PreferenceStore>();
        auto& sink = e.add<engine::MemoryAnalytics>(readiness);
        auto& handle = e.scene().create("HandleFireBase").add_component<HandleFireBase>();
        // The readiness answer comes back in a later frame, so the component needs a few frames to
        // start and receive it.
        e.run_frames(3);
        EXPECT_EQ(handle.dependencyStatus, readiness);
        // The sink may hold no record at all when the service is unavailable, so emptiness is
        // tested before the first record is read.
        const bool property = !sink.records().empty() && sink.records()[0].contains("user_property");
        EXPECT_EQ(property, readiness == engine::Analytics::Readiness::Available);
        HandleFireBase::Log_Event_With_String("after");
        EXPECT_EQ(sink.events().back(), "V_1_AFTER") << "handed on all the same";
    }
}

}  // namespace
