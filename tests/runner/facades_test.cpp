// The service doors the runner's death goes through, while their managers are absent or present.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Runner_World.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/audio/SoundController.h"
#include "engine/platform/Reachability.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/RootManager.h"
#include "game/services/Firebase_Event.h"

using namespace runner_test;

namespace {
class Fake_Scheduler : public Ads_Scheduler {
public:
    std::vector<std::function<void(bool)>> pending;
    bool fail = false;
    void Show_Intertital_V2(std::function<void(bool)> action_Close) override {
        if (fail) throw std::runtime_error("no unit");
        pending.push_back(std::move(action_Close));
    }
    void ShowVideoReward(std::function<void(bool)> action) override {
        if (fail) throw std::runtime_error("no unit");
        pending.push_back(std::move(action));
    }
};

struct Scheduler_Scope {
    explicit Scheduler_Scope(Ads_Scheduler* s) { Ads_Controller::Set_Scheduler(s); }
    ~Scheduler_Scope() { Ads_Controller::Set_Scheduler(nullptr); }
};
}  // namespace

TEST(AdsFacade, WithoutASchedulerEveryRequestIsAnsweredFalseAtOnce) {
    World w;
    std::vector<bool> answers;
    Ads_Controller::Show_Intertital_V2([&](bool ok) { answers.push_back(ok); });
    Ads_Controller::Show_Video_Reward([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_FALSE(Ads_Controller::Get_Is_Inter_Ready());
    EXPECT_FALSE(Ads_Controller::Is_Avable_Video());
    EXPECT_FALSE(Ads_Controller::Check_Internet_Avalilable());
}

TEST(AdsFacade, AFailingSchedulerAnswersFalse) {
    World w;
    Fake_Scheduler s;
    s.fail = true;
    Scheduler_Scope scope(&s);
    std::vector<bool> answers;
    Ads_Controller::Show_Intertital_V2([&](bool ok) { answers.push_back(ok); });
    Ads_Controller::Show_Video_Reward([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
}

TEST(AdsFacade, AnInterstitialAnswerArrivesAnEighthOfASecondLaterOnTheRealClockAndOnlyOnce) {
    World w;
    Fake_Scheduler s;
    Scheduler_Scope scope(&s);
    std::vector<bool> answers;
    Ads_Controller::Show_Intertital_V2([&](bool ok) { answers.push_back(ok); });
    ASSERT_EQ(s.pending.size(), 1u);
    engine::Time::set_time_scale(0.0f);  // a frozen game clock does not hold the answer back
    s.pending[0](true);
    s.pending[0](false);  // a second answer from the scheduler is dropped
    w.frames(6);
    EXPECT_TRUE(answers.empty());
    w.frames(3);
    engine::Time::set_time_scale(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{true});
    w.seconds(1.0f);
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST(SoundFacade, StaticCallsDoNothingWithoutAControllerAndReachItOtherwise) {
    class Counting : public SoundController {
    public:
        int calls = 0;
        void Play_Sound(Type_Sound) override { ++calls; }
        void Play_Vibrate() override { ++calls; }
    };
    World w;
    SoundController::Play_Sounds(Type_Sound::Jump);
    SoundController::Play_Vibrates();
    auto& go = w.scene().create("Sound");
    auto& c = go.add_component<Counting>();
    SoundController::Play_Sounds(Type_Sound::Jump);
    SoundController::Play_Sound_Clicks();
    SoundController::Play_Vibrates();
    EXPECT_EQ(c.calls, 3);
    w.scene().destroy(&go);
    w.frames(1);
    SoundController::Play_Sounds(Type_Sound::Jump);  // gone: nothing, no crash
}

TEST(TimeBreak, PauseAtTwentyFiveSecondsAndContinueOpensTheDialogThirtyFiveSecondsLater) {
    World w;
    auto& t = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
    std::vector<std::function<void()>> opened;
    t.m_Dialog.Open_UI = [&](std::function<void()> close) { opened.push_back(std::move(close)); };
    t.Init_Time_Break();
    w.seconds(25.0f);
    t.Pause_Time_Break();
    EXPECT_NEAR(t.m_Curr_Time, 25.0f, 0.1f);
    w.seconds(30.0f);
    EXPECT_NEAR(t.m_Curr_Time, 25.0f, 0.1f) << "frozen";
    t.Continue_Time_Break();
    w.seconds(34.8f);
    EXPECT_TRUE(opened.empty());
    w.seconds(0.4f);
    ASSERT_EQ(opened.size(), 1u);
    // Closing the dialog starts the next cycle from zero.
    opened[0]();
    EXPECT_TRUE(t.Is_Running());
    EXPECT_NEAR(t.m_Curr_Time, 0.0f, 1e-4f);
}

TEST(TimeBreak, StopEndsTheCycleAndHidesTheDialogAndAContinueAfterwardsStartsAWholeCycle) {
    World w;
    auto& t = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
    int opened = 0, stopped = 0;
    t.m_Dialog.Open_UI = [&](std::function<void()>) { ++opened; };
    t.m_Dialog.Stop_CD = [&] { ++stopped; };
    t.Init_Time_Break();
    w.seconds(10.0f);
    t.Stop_Time_Break();
    EXPECT_FALSE(t.Is_Running());
    EXPECT_EQ(stopped, 1);
    w.seconds(70.0f);
    EXPECT_EQ(opened, 0);
    t.Continue_Time_Break();
    w.seconds(59.5f);
    EXPECT_EQ(opened, 0);
    w.seconds(1.0f);
    EXPECT_EQ(opened, 1);
}

TEST(TimeBreak, TheCycleLastsTheSavedBreakTimeOrSixtySecondsWhenThatIsNotPositive) {
    const std::pair<int, float> cases[] = {{30, 30.0f}, {0, 60.0f}, {-5, 60.0f}};
    for (auto [saved, length] : cases) {
        World w;
        DataSaved::Set_Time_Break(saved);
        auto& t = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
        int opened = 0;
        t.m_Dialog.Open_UI = [&](std::function<void()>) { ++opened; };
        t.Init_Time_Break();
        w.seconds(length - 0.2f);
        EXPECT_EQ(opened, 0) << "saved " << saved;
        w.seconds(0.4f);
        EXPECT_EQ(opened, 1) << "saved " << saved;
    }
}

TEST(TimeBreak, TheAdFreeBuildHasNoTimeBreak) {
    World w;
    w.scene().create("Root").add_component<RootManager>().m_Is_Build_V001 = true;
    auto& t = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
    int opened = 0;
    t.m_Dialog.Open_UI = [&](std::function<void()>) { ++opened; };
    t.Init_Time_Break();
    t.Continue_Time_Break();
    EXPECT_FALSE(t.Is_Running());
    w.seconds(70.0f);
    EXPECT_EQ(opened, 0);
}

TEST(TimeBreak, ContinueWhileTheDialogIsOpenOpensItAgain) {
    World w;
    auto& t = w.scene().create("Time_Break").add_component<Time_Break_Manager>();
    int opened = 0;
    t.m_Dialog.Open_UI = [&](std::function<void()>) { ++opened; };
    t.Init_Time_Break();
    w.seconds(60.5f);
    ASSERT_EQ(opened, 1);
    t.Pause_Time_Break();
    t.Continue_Time_Break();
    w.frames(3);
    EXPECT_EQ(opened, 2);
}

TEST(Analytics, LevelsAreWrittenWithAtLeastThreeDigitsAndNamesAreUpperCasedWithUnderscores) {
    const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {999, "999"}, {1234, "1234"}};
    for (auto& [level, text] : cases) EXPECT_EQ(Firebase_Event::Format_Level(level), text);

    std::vector<std::string> sent;
    Firebase_Event::Log_Event_With_String("nobody listens");  // no sender: nothing
    Firebase_Event::Set_Sender([&](const std::string& n) { sent.push_back(n); });
    Firebase_Event::Log_Event_With_String("first play offline");
    Firebase_Event::Set_Sender(nullptr);
    EXPECT_EQ(sent, std::vector<std::string>{"FIRST_PLAY_OFFLINE"});
}

TEST(Analytics, EventsNameTheWorldAndTheNextLevelAndSplitByConnectivity) {
    struct Case {
        bool online;
        Type_Map world;
        int level;  // saved current level of that world
        void (*log)();
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {true, Type_Map::Map_1, -1, &Firebase_Event::Log_Event_Fail_Total, {"TOTAL_DIE_0_000", "DIE_0_000"}},
        {false, Type_Map::Map_1, -1, &Firebase_Event::Log_Event_Fail_Total, {"TOTAL_DIE_0_000", "OFFLINE_DIE_0_000"}},
        {true, Type_Map::Map_3, 6, &Firebase_Event::Log_Event_Play_Total, {"TOTAL_PLAY_2_007", "PLAY_2_007"}},
        {false, Type_Map::Map_4, 0, &Firebase_Event::Log_Event_Win_Total, {"TOTAL_WIN_3_001", "OFFLINE_WIN_3_001"}},
        {true, Type_Map::Map_1, 0, &Firebase_Event::Log_Event_First_Play_Total, {"FIRST_PLAY"}},
        {false, Type_Map::Map_1, 0, &Firebase_Event::Log_Event_First_Play_Total, {"FIRST_PLAY", "FIRST_PLAY_OFFLINE"}},
    };
    for (const Case& c : cases) {
        World w;
        w.engine.add<engine::Reachability>().set_forced(c.online);
        DataSaved::Set_Curr_Type_Map(c.world);
        DataSaved::Set_Current_Level(c.world, c.level);
        std::vector<std::string> sent;
        Firebase_Event::Set_Sender([&](const std::string& n) { sent.push_back(n); });
        c.log();
        Firebase_Event::Set_Sender(nullptr);
        EXPECT_EQ(sent, c.expected) << c.expected[0] << (c.online ? " online" : " offline");
    }
}
