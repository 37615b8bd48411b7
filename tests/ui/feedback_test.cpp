// Notices, the coin burst, screen fitting and the debug markers.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/RootManager.h"
#include "game/ui/Anim_Notice_Done.h"
#include "game/ui/CameraScaleSize.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/Draw_Gizmos.h"
#include "game/ui/FillScreenBackground.h"
#include "game/ui/UI_Notice.h"

namespace {

// The fixtures build by hand the few objects a component needs, each in an engine of its own, and
// read the outcome from texts, active flags, sizes and counters. Simulated time moves in steps of
// kFrame, so waits are counted in frames and do not depend on the machine's speed. Notices wires
// two animated children to one UI_Notice, Coins records the counter during a burst, and Fitting
// sets the screen first and adds a camera when a test wants one.
constexpr float kFrame = 1.0f / 60.0f;

struct Notices : ::testing::Test {
    engine::Engine e;
    UI_Notice* notice = nullptr;
    engine::GameObject* coins_notice = nullptr;
    engine::GameObject* reward_notice = nullptr;

    // The relay carries the notice and its type, so the end of an animation reaches the right
    // owner. notice must already exist, since the new object becomes its child.
    engine::GameObject& Make_Notice(const std::string& name, Type_Notice type) {
        engine::GameObject& go = e.scene().create(name, &notice->transform());
        go.set_active(false);
        go.add_component<engine::Animator>(UI_Notice::Notice_Controller());
        auto& relay = go.add_component<Anim_Notice_Done>();
        relay.m_UI_Notice = notice;
        relay.m_Type_Notice = type;
        return go;
    }
    void SetUp() override {
        notice = &e.scene().create("UI_Notice").add_component<UI_Notice>();
        coins_notice = &Make_Notice("Not_Enough_Coin", Type_Notice::Not_Enough_Coin);
        reward_notice = &Make_Notice("Receive_Reward", Type_Notice::Receive_Reward);
        notice->m_Anim_Not_Enough_Coin = coins_notice->get_component<engine::Animator>();
        notice->m_Anim_Receive_Reward = reward_notice->get_component<engine::Animator>();
        engine::GameObject& canvas = engine::ui::UiBuilder::canvas(e.scene(), "Canvas");
        notice->m_Icon_Receive_Reward = engine::ui::UiBuilder::image(canvas, "Icon", {}, glm::vec4(1.0f)).get_component<engine::ui::Image>();
        notice->m_Value_Receive_Reward = engine::ui::UiBuilder::text(canvas, "Value", {}, "").get_component<engine::ui::Text>();
    }
};

TEST_F(Notices, TheRewardNoticeShowsItsAmountAndCallsBackWhenItsAnimationEnds) {
    int calls = 0;
    notice->Play_Anim_Receive_Reward("star", 50, [&] { ++calls; });
    EXPECT_EQ(notice->m_Value_Receive_Reward->text, "+ 50");
    EXPECT_EQ(notice->m_Icon_Receive_Reward->sprite, "star");
    EXPECT_TRUE(reward_notice->active_self());
    // The two runs place the end of the animation between 1.0 and 1.7 seconds: no call after the
    // first, exactly one after the second.
    e.run_seconds(1.0f, kFrame);
    EXPECT_EQ(calls, 0);
    e.run_seconds(0.7f, kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(reward_notice->active_self());

    // A text is shown as given, where a number gets the plus sign. Adding 10 tells this callback
    // from the first: 1 + 10 is 11, while a repeat of the old one would add 1.
    notice->Play_Anim_Receive_Reward("heart", "Level skipped", [&] { calls += 10; });
    EXPECT_EQ(notice->m_Value_Receive_Reward->text, "Level skipped");
    e.run_seconds(1.7f, kFrame);
    EXPECT_EQ(calls, 11);
}

TEST_F(Notices, TheCoinsNoticeHidesTheOtherAndItsEndCallsNothing) {
    int calls = 0;
    notice->Play_Anim_Receive_Reward("star", 5, [&] { ++calls; });
    // The reward callback is still pending at this point, so the wait below would reveal it if the
    // other notice's end fired it.
    notice->Play_Anim_Not_Enough_Coin();
    EXPECT_FALSE(reward_notice->active_self());
    EXPECT_TRUE(coins_notice->active_self());
    e.run_seconds(1.7f, kFrame);
    EXPECT_FALSE(coins_notice->active_self());
    EXPECT_EQ(calls, 0) << "the kept callback belongs to the reward notice";
}

// The rows fit a count that is the smaller of distance and maximum, but one coin for equal values
// when the maximum allows it, and a step of distance / count without the remainder: 25 / 10 gives
// 2. A count of 0 goes with a step of 0.
TEST(Coin_Burst, CountAndStepFollowTheDistanceBetweenTheValues) {
    const struct {
        int start, end, max, count, step;
    } cases[] = {
        {0, 25, 10, 10, 2},    // 25 coins' worth in ten: steps of 2, the last shows 25
        {40, 43, 10, 3, 1},    // fewer than the maximum
        {100, 90, 10, 10, 1},  // counting down still steps up
        {7, 7, 10, 1, 0},      // equal values: one coin
        {0, 25, 0, 0, 0},      // no coins at all
    };
    for (const auto& c : cases) {
        const auto plan = CoinEffect::Plan(c.start, c.end, c.max);
        EXPECT_EQ(plan.count, c.count) << c.start << " to " << c.end;
        EXPECT_EQ(plan.step, c.step) << c.start << " to " << c.end;
    }
}

struct Coins : ::testing::Test {
    engine::Engine e;
    CoinEffect* fx = nullptr;
    engine::ui::Text* counter = nullptr;

    void SetUp() override {
        engine::Random::seed(5);
        engine::GameObject& canvas = engine::ui::UiBuilder::canvas(e.scene(), "Canvas");
        counter = engine::ui::UiBuilder::text(canvas, "Counter", {}, "").get_component<engine::ui::Text>();
        engine::GameObject& go = e.scene().create("CoinEffect");
        // Kept inactive until the template, text and target are set; switching it on fills the
        // queue, which the first test finds full before a frame has run.
        go.set_active(false);
        fx = &go.add_component<CoinEffect>();
        fx->animatedCoinTemplate = std::make_shared<engine::BuilderTemplate>(
            [](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& { return s.create("Coin", parent); });
        fx->coinUIText = counter;
        fx->targetPosition = glm::vec3(0.0f, 500.0f, 0.0f);
        go.set_active(true);
    }
    // Every value the counter shows until the burst is done.
    std::vector<int> Watch(float seconds) {
        std::vector<int> seen;
        // Runs the full time even when the burst ends early, and keeps a value when it differs
        // from the one before. 1.2 seconds is about 72 frames.
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            e.step(kFrame);
            const int v = fx->Get_CoinNumber();
            if (seen.empty() || seen.back() != v) seen.push_back(v);
        }
        return seen;
    }
};

TEST_F(Coins, TheCounterStepsPerLandingAndTheLastCoinShowsTheFinalValue) {
    ASSERT_EQ(fx->coinQueue.size(), 10u);
    int done = 0;
    fx->AddCoins(glm::vec3(0.0f), 0, 25, [&] { ++done; });
    const std::vector<int> seen = Watch(1.2f);
    // Nine landings of 2 reach 18 and the tenth shows 25, so 20 is not in the set. A set is used
    // because coins landing in the same frame can skip a value.
    const std::set<int> allowed{0, 2, 4, 6, 8, 10, 12, 14, 16, 18, 25};
    for (int v : seen) EXPECT_TRUE(allowed.count(v)) << v;
    EXPECT_EQ(seen.back(), 25);
    EXPECT_EQ(counter->text, "25");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(fx->coinQueue.size(), 10u) << "every coin is back in the queue";

    // Counting down: up by one per landing, then the final value.
    fx->AddCoins(glm::vec3(0.0f), 100, 90, nullptr);
    // The loop leaves out the last value: nine landings lift 100 to at most 109, and the tenth
    // sets 90.
    const std::vector<int> down = Watch(1.2f);
    for (std::size_t i = 0; i + 1 < down.size(); ++i) {
        EXPECT_GE(down[i], 100);
        EXPECT_LE(down[i], 109);
    }
    EXPECT_EQ(down.back(), 90);

    fx->AddCoins(glm::vec3(0.0f), 7, 7, [&] { ++done; });
    EXPECT_EQ(Watch(1.2f).back(), 7);
    EXPECT_EQ(done, 2);
}

TEST_F(Coins, ASecondBurstWhileTheFirstFliesFindsNoCoinsAndTheFirstEndsIt) {
    fx->AddCoins(glm::vec3(0.0f), 0, 10, nullptr);
    e.step(kFrame);
    ASSERT_TRUE(fx->coinQueue.empty()) << "all ten in flight";
    // This burst aims at 5, so a final 10 shows that it took over neither the counter nor the end.
    fx->AddCoins(glm::vec3(0.0f), 0, 5, nullptr);
    const std::vector<int> seen = Watch(1.5f);
    EXPECT_EQ(seen.back(), 10) << "the first burst's last coin ends it";
}

// ---- screen fitting ----

struct Fitting : ::testing::Test {
    engine::Engine e;
    engine::CameraRig* cam = nullptr;
    void SetUp() override {
        e.add<engine::ui::UiSystem>().set_screen_size({1080.0f, 1920.0f});
    }
    void Add_Camera() {
        engine::GameObject& go = e.scene().create("Camera");
        cam = &go.add_component<engine::CameraRig>();
        cam->orthographic = true;
        cam->orthographic_size = 5.0f;
    }
};

TEST_F(Fitting, AReferenceCameraKeepsItsVisibleWidthOnAPortraitScreen) {
    Add_Camera();
    cam->game_object().add_component<CameraScaleSize>();
    e.step(kFrame);
    // 5 * 16/9 * 16/9 is 15.8025. At 1080 by 1920 that shows a width of 2 * 15.8025 * 0.5625,
    // about 17.78, the same as size 5 on a 1920 by 1080 screen.
    EXPECT_NEAR(cam->orthographic_size, 5.0f * (1920.0f / 1080.0f) * (1920.0f / 1080.0f), 1e-3f);
    // A zero reference changes nothing.
    MyExtensions::Resize(*cam, 1.0f, 0.0f, 1080.0f);
    EXPECT_NEAR(cam->orthographic_size, 15.8025f, 1e-3f);
}

TEST_F(Fitting, TheBackgroundCoversTheScreenOrKeepsItsSizeWithoutACamera) {
    engine::GameObject& bg = e.scene().create("Background");
    auto& sprite = bg.add_component<engine::SpriteRenderer>();
    sprite.size = {2.0f, 1.0f};
    auto& fill = bg.add_component<FillScreenBackground>();
    fill.backgroundSprite = &sprite;
    e.step(kFrame);
    EXPECT_EQ(sprite.size, glm::vec2(2.0f, 1.0f)) << "no main camera";

    Add_Camera();
    cam->transform().set_position(glm::vec3(0.0f, 0.0f, -10.0f));
    // Called by hand, because the first frame passed without a camera. Size 5 is half the height,
    // so the view is 10 high and 10 * 0.5625 = 5.625 wide.
    fill.ResizeBackGroundSliced();
    EXPECT_NEAR(sprite.size.x, 10.0f * 1080.0f / 1920.0f, 1e-3f);
    EXPECT_NEAR(sprite.size.y, 10.0f, 1e-3f);

    // The fit by scale stretches a 2 x 1 sprite to the 5.625 x 10 view.
    sprite.size = {2.0f, 1.0f};
    // The size is put back to 2 x 1 first, as the scale is worked out from it: 5.625 / 2 is 2.8125
    // and 10 / 1 is 10.
    fill.ResizeBackground();
    const glm::vec3 s = bg.transform().local_scale();
    EXPECT_NEAR(s.x, 2.8125f, 1e-4f);
    EXPECT_NEAR(s.y, 10.0f, 1e-4f);
    EXPECT_NEAR(s.z, 1.0f, 1e-6f);
}

TEST(Gizmos, AMarkerShowsOnlyWithTheDebugSwitch) {
    for (bool on : {false, true}) {
        // A new engine for each pass, so the RootManager of the pass before is gone. Its switch is
        // set before the frame that decides on the marker.
        engine::Engine e;
        e.scene().create("RootManager").add_component<RootManager>().m_Is_Draw_Gizmos = on;
        engine::GameObject& point = e.scene().create("Waypoint");
        point.add_component<Draw_Gizmos>().m_Radius = 0.5f;
        e.step(kFrame);
        engine::Transform* marker = point.transform().find("Gizmo");
        EXPECT_EQ(marker != nullptr, on);
        if (marker) {
            EXPECT_NE(marker->game_object().get_component<engine::MeshRenderer>(), nullptr);
            EXPECT_EQ(marker->local_scale(), glm::vec3(1.0f));
        }
    }
}

}  // namespace
