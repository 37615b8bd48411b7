// --runners: how many AI runners the race takes, within what the game allows.
#include <gtest/gtest.h>

#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "game/game_flow/Game_Controller.h"
#include "storage/Storage_Support.h"
#include "support/Parse_Options.h"

// Parses --runners at and just past both ends of its range, then builds a headless game with an
// accepted count and checks that the controller holds exactly that many AIs.
TEST(RunnersOption, TakesZeroToNinetyNine) {
    struct Case {
        std::string value;
        bool accepted;
    };
    for (const Case& c : {Case{"0", true}, Case{"99", true}, Case{"100", false}, Case{"-1", false}, Case{"many", false}}) {
        app::AppOptions o;
        const auto stop = test_options::Parse({"--runners", c.value}, o);
        EXPECT_EQ(!stop.has_value(), c.accepted) << c.value;
        if (c.accepted) {
            // Only accepted values get here; stoi would throw on "many".
            EXPECT_EQ(o.runners, std::stoi(c.value));
        }
    }
}

TEST(RunnersOption, TheRaceGetsThatManyAiRunners) {
    engine::Log::set_enabled(false);
    // Zero checks that a race without AIs still builds and runs.
    for (int n : {0, 31}) {
        // Declared before the game so that it is destroyed after it: the data directory outlives
        // everything using it.
        storage_test::TempDir dir;
        app::AppOptions o;
        o.headless = true;
        o.skip_loading = true;
        o.data_dir = dir.path().string();
        o.runners = n;
        app::GameApp game(o);
        engine::Engine e;
        ASSERT_TRUE(game.build(e));
        e.run_frames(2);
        // Stops the test here if there is no controller, before the next line dereferences it.
        ASSERT_TRUE(Game_Controller::Instance);
        EXPECT_EQ(Game_Controller::Instance->m_All_AIs.size(), static_cast<std::size_t>(n));
    }
    engine::Log::set_enabled(true);
}
