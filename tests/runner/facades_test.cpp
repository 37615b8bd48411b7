// The service doors the runner's death goes through, while their managers are absent or present
// (the time break and analytics are tested with the ads).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Runner_World.h"
#include "game/ads/Ads_Controller.h"
#include "game/audio/SoundController.h"

using namespace runner_test;

namespace {
// Checks that the static ad and sound facades can be called whether or not something stands behind
// them. The fake scheduler either stores each callback, so a test decides when and how often to
// answer, or throws to imitate a failed request. The facade in front has to turn a missing or
// throwing scheduler into an immediate false, and pass on just the first of several answers. Sound
// calls go to the live controller component and do nothing without one.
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

// Installs a scheduler for one test and clears the static pointer afterwards. Declare it after the
// scheduler: locals are destroyed in reverse order, so the pointer is cleared before the scheduler
// goes.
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
    // No frame has been stepped, so both answers must have come inside the calls themselves.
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
    // Six frames are 0.1 s, short of the 0.125 s delay; three more make 0.15 s, just past it.
    w.frames(6);
    EXPECT_TRUE(answers.empty());
    w.frames(3);
    // The scale is static state, so it is put back before the extra second that looks for a late
    // second answer.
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
    // The three calls made after the component was added, the click sound included; the two made
    // before it existed are not counted.
    EXPECT_EQ(c.calls, 3);
    // From here on c refers to a component of a destroyed object and must not be used.
    w.scene().destroy(&go);
    w.frames(1);
    SoundController::Play_Sounds(Type_Sound::Jump);  // gone: nothing, no crash
}
