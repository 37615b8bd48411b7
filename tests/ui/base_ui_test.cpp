// The screen life cycle every screen and overlay shares.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundController.h"
#include "game/ui/Base_UI.h"

namespace {

// Base_UI is driven here through a bare engine, and the order of its hooks is checked as strings.
// Probe_UI and Recording_Sound append to the one shared list calls, so a click sound and a closing
// hook can be put in order against one another. Screen_Life empties the list and builds a hidden
// Probe_UI before each test; the tests then open, close or step the screen and compare the list.
std::vector<std::string> calls;

// A screen that records its hooks, and what its own set-up had done when they ran.
class Probe_UI : public Base_UI {
public:
    bool awoken = false;

protected:
    void awake() override { awoken = true; }
    // A wrong order gets a string of its own, so the comparisons with ready fail by themselves if
    // the hook runs before awake.
    void OnReadyOpenUI() override { calls.push_back(awoken ? "ready" : "ready-before-awake"); }
    void OnThemeChange() override { calls.push_back("theme"); }
    void Perpare_Before_Close_UI() override { calls.push_back("prepare-close"); }
};

class Recording_Sound : public SoundController {
public:
    void Play_Sound(Type_Sound type) override { calls.push_back("sound " + std::to_string(static_cast<int>(type))); }
};

struct Screen_Life : ::testing::Test {
    engine::Engine engine;
    Probe_UI* screen = nullptr;

    void SetUp() override {
        calls.clear();
        engine::GameObject& go = engine.scene().create("Probe");
        // Hidden before the component is added, so the screen's first opening is the one the test
        // asks for.
        go.set_active(false);
        screen = &go.add_component<Probe_UI>();
    }
    void Step(int n = 1) { engine.run_frames(n, 1.0f / 60.0f); }
};

}  // namespace

TEST_F(Screen_Life, FirstOpeningWaitsForTheFirstFrameThenThemeOnce) {
    screen->Open_UI();
    EXPECT_TRUE(calls.empty()) << "the first opening waits for the screen's first frame";
    EXPECT_TRUE(screen->Is_Open());
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready", "theme"}));
    EXPECT_TRUE(screen->isStart);
    Step(3);
    EXPECT_EQ(calls.size(), 2u) << "nothing more while it stays open";
}

TEST_F(Screen_Life, LaterOpeningsRunTheReadyStepAtOnceAndNoThemeAgain) {
    screen->Open_UI();
    Step();
    screen->Close_UI();
    calls.clear();

    screen->Open_UI();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready"})) << "during the call, not a frame later";
    Step(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"ready"}));

    // Opening an open screen restarts its opening.
    screen->Open_UI();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready", "ready"}));
}

TEST_F(Screen_Life, OnReadyStartRunsTheOpeningOnlyWhenItHasNotRun) {
    screen->Open_UI();
    // Called by hand before a frame has run: it brings the ready step forward, and the theme still
    // waits for the frame.
    screen->OnReadyStart();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready"}));
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready", "theme"})) << "the first frame does not repeat it";
}

TEST_F(Screen_Life, AScreenActiveAtBuildRunsItsOpeningOnItsFirstFrame) {
    engine::GameObject& go = engine.scene().create("Shown");
    // No Open_UI here. The fixture's own screen stays hidden and adds nothing, so both entries
    // come from this one.
    go.add_component<Probe_UI>();
    Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"ready", "theme"}));
}

TEST_F(Screen_Life, CloseAlwaysPreparesEvenWhenHidden) {
    screen->Close_UI();
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare-close"}));
    EXPECT_FALSE(screen->Is_Open());
}

TEST_F(Screen_Life, CloseButtonClicksOnlyWithASoundController) {
    screen->Open_UI();
    Step();
    calls.clear();
    screen->_Btn_Close_OnClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare-close"})) << "silent without a sound controller";
    EXPECT_FALSE(screen->Is_Open());

    engine.scene().create("Sound").add_component<Recording_Sound>();
    screen->Open_UI();
    // Drops the ready entry of the reopening, leaving the sound and the closing hook in their
    // order.
    calls.clear();
    screen->_Btn_Close_OnClick();
    EXPECT_EQ(calls, (std::vector<std::string>{"sound " + std::to_string(static_cast<int>(Type_Sound::Click)),
                                               "prepare-close"}));
}
