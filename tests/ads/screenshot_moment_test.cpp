// --screenshot-at: the pictures of full-screen ads are taken while the ad holds the game clock,
// so their moment is counted on the unscaled clock; --seconds (game time) would wait for ever.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "engine/core/ClockHold.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "support/Parse_Options.h"

namespace {

// Frames the run lasts with the game clock held from the first frame on, or -1 when it is still
// going after a minute of frames.
long Frames_Under_Held_Clock(const app::AppOptions& o) {
    engine::Engine e;
    engine::ClockHold ad("interstitial");
    ad.take();
    const float dt = 1.0f / 60.0f;
    for (long frame = 0; frame < 3600; ++frame) {
        if (o.run_over(frame, engine::Time::time(), engine::Time::unscaled_time())) return frame;
        e.step(dt);
    }
    return -1;
}
}  // namespace

TEST(ScreenshotMoment, OptionTakesFiniteSecondsOnly) {
    struct Case {
        std::string value;
        bool accepted;
    };
    for (const Case& c : {Case{"0", true}, Case{"9.5", true}, Case{"-1", false}, Case{"nan", false}, Case{"inf", false}, Case{"soon", false}}) {
        app::AppOptions o;
        const auto stop = test_options::Parse({"--screenshot", "a.png", "--screenshot-at", c.value}, o);
        EXPECT_EQ(!stop.has_value(), c.accepted) << c.value;
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(*o.screenshot_at, std::stod(c.value));
        }
    }
}

TEST(ScreenshotMoment, UnscaledClockEndsTheRunWhileAnAdHoldsGameTime) {
    app::AppOptions at;
    at.screenshot_at = 2.0;
    EXPECT_EQ(Frames_Under_Held_Clock(at), 120);

    app::AppOptions game_seconds;
    game_seconds.seconds = 2.0;
    EXPECT_EQ(Frames_Under_Held_Clock(game_seconds), -1) << "game time stands still under the ad";

    // Whichever bound comes first ends the run.
    app::AppOptions both = at;
    both.frames = 30;
    EXPECT_EQ(Frames_Under_Held_Clock(both), 30);
}
