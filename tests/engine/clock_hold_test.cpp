// Named holds on the game clock: several owners stop it at once and it runs again only when the
// last lets go, whatever the order; a hold given up twice or by an owner that is gone is harmless.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ClockHold.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {
constexpr float kDt = 1.0f / 60.0f;

// Game time that passes over a tenth of a second of frames.
double Game_Time_Over_A_Tenth(Engine& e) {
    const double t = Time::time();
    e.run_frames(6, kDt);
    return Time::time() - t;
}
}  // namespace

TEST(Clock_Holds, OverlappingHoldsLetTheClockRunOnlyOnceTheLastIsReleasedInAnyOrder) {
    // Every order in which three owners (the pause, the ad-loading overlay, the ad) let go.
    const std::vector<std::array<int, 3>> orders{{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (const auto& order : orders) {
        Engine e;
        Time::set_time_scale(0.5f);
        ClockHold pause("pause"), overlay("overlay"), ad("ad");
        std::array<ClockHold*, 3> holds{&pause, &overlay, &ad};
        for (ClockHold* h : holds) h->take();
        EXPECT_EQ(Time::holders(), (std::vector<std::string>{"pause", "overlay", "ad"}));
        const std::string label = std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Game_Time_Over_A_Tenth(e), 0.0) << "order " << label << ", " << i << " released";
            EXPECT_EQ(Time::time_scale(), 0.0f);
            holds[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])]->release();
        }
        EXPECT_FALSE(Time::is_held());
        EXPECT_EQ(Time::time_scale(), 0.5f) << "order " << label << ": the set scale comes back";
        EXPECT_NEAR(Game_Time_Over_A_Tenth(e), 0.05, 1e-6) << "order " << label;
    }
}

TEST(Clock_Holds, TakingTwiceReleasingTwiceAndSettingTheScaleUnderAHoldAreHarmless) {
    Engine e;
    ClockHold pause("pause"), ad("ad");
    pause.take();
    pause.take();
    ad.take();
    ad.release();
    ad.release();  // the ad's owner gives it back a second time
    EXPECT_TRUE(pause.held());
    EXPECT_FALSE(ad.held());
    Time::set_time_scale(1.0f);  // an owner "gives the clock back" the old way
    EXPECT_EQ(Game_Time_Over_A_Tenth(e), 0.0) << "a scale set under a hold waits for the hold";
    int fired = 0;
    tweens::delayed_call(0.05f, [&] { ++fired; });
    e.run_frames(30, kDt);
    EXPECT_EQ(fired, 0) << "game-clock timers stand too";
    pause.release();
    e.run_frames(5, kDt);
    EXPECT_EQ(fired, 1);
}

TEST(Clock_Holds, AHolderThatGoesAwayLetsTheClockRunAndAHoldOutlivingItsEngineIsHarmless) {
    auto outliving = std::make_unique<ClockHold>("outliving");
    {
        Engine e;
        {
            ClockHold screen("screen");  // its owner is destroyed while holding
            screen.take();
            EXPECT_TRUE(Time::is_held());
        }
        EXPECT_FALSE(Time::is_held());
        EXPECT_NEAR(Game_Time_Over_A_Tenth(e), 0.1, 1e-6);
        outliving->take();
        EXPECT_TRUE(Time::is_held());
    }
    EXPECT_FALSE(outliving->held()) << "its run has gone";
    outliving->release();
    Engine next;
    EXPECT_FALSE(Time::is_held()) << "a new run starts with its clock free";
    outliving.reset();
    EXPECT_NEAR(Game_Time_Over_A_Tenth(next), 0.1, 1e-6);
}

TEST(Clock_Holds, AHoldBelongsToTheRunItWasTakenIn) {
    Engine outer;
    ClockHold pause("pause");
    pause.take();
    {
        Engine inner;
        EXPECT_FALSE(Time::is_held()) << "another run's clock is its own";
        ClockHold ad("ad");
        ad.take();
        pause.release();  // given up while the inner run is current: the inner clock stays held
        EXPECT_TRUE(Time::is_held());
        EXPECT_EQ(Time::holders(), std::vector<std::string>{"ad"});
    }
    EXPECT_FALSE(Time::is_held());
}
