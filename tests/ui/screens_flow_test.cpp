// The screens in the real scene, pressed by name through the input script as a player would.
#include <algorithm>
#include <cmath>

#include "Screens_Fixture.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/RootManager.h"
#include "engine/ui/Image.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/UtilGame.h"
#include "game/ui/UI_No_Connection.h"
#include "game/audio/Multi_Sound_Controller.h"
#include "game/audio/SoundController.h"
#include "game/game_flow/Stage_End_Controller.h"

namespace ui_test {
namespace {

// The whole scene is played by clicks, keys and passed gates, and the outcome is read from the
// widgets, the values stored in DataSaved and the logged events. A test calls Build first, then
// Click, which presses a button and runs one frame, and then Seconds or Until to give animations
// and advertisements time to finish. Events gather over the run, so tests compare totals or the
// difference from an earlier count. Card_Look is a snapshot of one world card: Look_Of takes it
// and Expect_Card compares it part by part.
struct Card_Look {
    bool lock, select, normal, progress, tick;
    std::string count;
    float bar;
};

// The values are matched to Card_Look by position. Five of them are bools in a row, so the order
// here and in the struct must stay the same.
Card_Look Look_Of(const Item_UI_Map& c) {
    return {c.m_BG_Lock->active_self(),
            c.m_BG_Select->active_self(),
            c.m_BG_Normal->active_self(),
            c.m_Layout_Progress->active_self(),
            c.m_Ic_Tick->active_self(),
            c.m_Txt_Progress->text,
            c.m_Slider->value()};
}

void Expect_Card(const Item_UI_Map& c, const Card_Look& want, const std::string& what) {
    const Card_Look got = Look_Of(c);
    EXPECT_EQ(got.lock, want.lock) << what;
    EXPECT_EQ(got.select, want.select) << what;
    EXPECT_EQ(got.normal, want.normal) << what;
    EXPECT_EQ(got.progress, want.progress) << what;
    EXPECT_EQ(got.tick, want.tick) << what;
    // A locked card shows no progress, so its text and bar are not compared and callers pass an
    // empty text and 0.
    if (!want.lock) {
        EXPECT_EQ(got.count, want.count) << what;
        EXPECT_FLOAT_EQ(got.bar, want.bar) << what;
    }
}

TEST_F(Screens, WorldCardsShowLockSelectionProgressAndTheTick) {
    Build(0);
    const int m = course.checkpoints;
    const std::string M = std::to_string(m);
    // A fresh install: world 1 open and selected at 0, the others locked.
    Expect_Card(*Card(0), {false, true, false, true, false, "0/" + M, 0.0f}, "fresh world 1");
    // Locked cards use the normal background; indices 1 to 3 are worlds 2 to 4.
    for (int w = 1; w < 4; ++w) Expect_Card(*Card(w), {true, false, true, false, false, "", 0.0f}, "fresh world " + std::to_string(w + 1));

    // Level 0 (the first checkpoint): the count reads 1 while the bar is still empty; from level 1
    // on bar and count agree.
    DataSaved::Set_Current_Level(Type_Map::Map_1, 0);
    // The level was written straight to the store, so the test asks the cards to redraw.
    Home()->Update_All_Items();
    Expect_Card(*Card(0), {false, true, false, true, false, "1/" + M, 0.0f}, "level 0");
    DataSaved::Set_Current_Level(Type_Map::Map_1, 1);
    Home()->Update_All_Items();
    Expect_Card(*Card(0), {false, true, false, true, false, "2/" + M, 2.0f / static_cast<float>(m)}, "level 1");

    // World 1 finished: it carries the tick and its full count; world 2 is open and selected.
    DataSaved::Set_Current_Level(Type_Map::Map_1, m - 1);
    // Level m - 1 is the last one, which counts as m of m; this call then moves the current world
    // from 1 to 2.
    DataSaved::Increase_Type_Map();
    Home()->Close_UI();
    Home()->Open_UI();  // shown again: every card is redrawn
    Expect_Card(*Card(0), {false, false, true, true, true, M + "/" + M, 1.0f}, "finished world 1");
    Expect_Card(*Card(1), {false, true, false, true, false, "0/" + M, 0.0f}, "world 2 current");
    Expect_Card(*Card(2), {true, false, true, false, false, "", 0.0f}, "world 3 still locked");
    EXPECT_EQ(Card(2)->m_Txt_World.back()->text, "World 3");
}

TEST_F(Screens, TheStartUpLoadingCoversTheHomeScreenUntilItsBarIsFull) {
    start_loading = true;
    Build(0);
    engine::Transform* found = h.overlays->transform().find("UI_Loading_Start");
    ASSERT_NE(found, nullptr);
    engine::GameObject* loading = &found->game_object();
    EXPECT_TRUE(loading->active_self());
    EXPECT_TRUE(RootManager::Instance->Get_Is_Loading_Start_Game());
    // A press on Play lands on the loading screen.
    engine::ui::UiSystem* ui = engine::ui::UiSystem::current();
    auto& canvas = *h.canvas->game_object().get_component<engine::ui::Canvas>();
    // The button's centre is in canvas units and the pointer works in screen units, so it is
    // converted once and used for both presses.
    const glm::vec2 play =
        canvas.canvas_to_screen(engine::ui::RectTransform::rect_of(engine::ui::UiSystem::find_button("Btn_Play")->game_object()).center());
    auto press = [&] {
        // A pointer press at a place instead of Click by name, so that whatever lies on top
        // receives it.
        ui->pointer_down(0, play);
        ui->pointer_up(0, play);
    };
    press();
    EXPECT_TRUE(h.canvas->Is_Open_UI_Home());
    ASSERT_TRUE(Until([&] { return !loading->active_self(); }, 30.0f));
    EXPECT_FALSE(RootManager::Instance->Get_Is_Loading_Start_Game());
    press();
    EXPECT_FALSE(h.canvas->Is_Open_UI_Home()) << "the press reaches Play once the loading is gone";
}

TEST_F(Screens, ARunStraightToTheRaceStartsPlayingOnItsFirstFrame) {
    play_at_once = true;
    Build(2);  // the first frame has run
    EXPECT_FALSE(h.canvas->Is_Open_UI_Home());
    EXPECT_TRUE(h.canvas->Is_Open_UI_Gameplay());
    EXPECT_EQ(Events("start_play").size(), 1u);
    // Leaves time for the race set-up, which would switch the opponents off again if it ran after
    // the start.
    Seconds(0.3f);
    for (AI_Controller* ai : h.ais) EXPECT_TRUE(ai->game_object().active_self()) << "the race set-up did not take it back";
    Click("Btn_Pause");
    Click("Btn_Home");
    ASSERT_TRUE(Until([&] { return h.canvas->Is_Open_UI_Home(); }, 1.0f));
    EXPECT_EQ(Events("start_play").size(), 1u) << "only once";
}

TEST_F(Screens, NoControlAtTheBottomTouchesTheBannerStrip) {
    // The tallest strip the configuration can ask for, at the screen's bottom edge.
    float strip = 0.0f;
    for (auto size : {engine::BannerSize::Smart, engine::BannerSize::IabFull, engine::BannerSize::Standard})
        strip = std::max(strip, engine::LocalAdScreen::banner_size(size).y);
    // Every button shown, the lowest one named among them.
    auto expect_clear = [&](const char* screen, const std::string& lowest) {
        // Without this the loop would also pass on a screen that shows no button.
        bool met = false;
        for (auto* b : h.canvas->game_object().get_components_in_children<engine::ui::Button>()) {
            const float bottom = engine::ui::RectTransform::rect_of(b->game_object()).min.y;
            EXPECT_GE(bottom, strip + 30.0f) << b->game_object().name() << " on " << screen << " lies against the ad";
            met = met || b->game_object().name() == lowest;
        }
        EXPECT_TRUE(met) << lowest << " is shown on " << screen;
    };
    Build(0);
    expect_clear("the home screen", "Btn_Play");
    Click("Btn_Play");
    ASSERT_TRUE(h.canvas->Is_Open_UI_Gameplay());
    expect_clear("the race's screen", "Btn_Jump");
    // The stick is checked on its own, because the loop above looks at Button components.
    const float stick = engine::ui::RectTransform::rect_of(*h.game->m_Fake_UI_Joystick).min.y;
    EXPECT_GE(stick, strip + 30.0f) << "the stick's resting picture";
}

TEST_F(Screens, PickingAWorldFollowsTheUnlockRules) {
    Build(0);
    const int m = course.checkpoints;
    DataSaved::Set_Current_Level(Type_Map::Map_1, m - 1);
    DataSaved::Increase_Type_Map();  // world 1 finished, world 2 current
    // World 2 gets a level above the start, so the checks below can tell kept progress from lost.
    DataSaved::Set_Current_Level(Type_Map::Map_2, 1);
    Home()->Update_All_Items();
    // The number of race_restart events so far; the difference shows whether a click set the race
    // up.
    auto race_set_ups = [&] { return Events("race_restart").size(); };

    // The current world: nothing at all.
    std::size_t before = race_set_ups();
    Click("Btn_World_2");
    EXPECT_EQ(race_set_ups(), before);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);

    // A locked world changes nothing saved but sets the current race up again.
    Click("Btn_World_3");
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_2), 1);
    // before is taken once, so the counts add up: 0 more after world 2, 1 after world 3, 2 after
    // world 1.
    EXPECT_EQ(race_set_ups(), before + 1);

    // The finished world becomes current and starts over: count 0, no tick while current.
    Click("Btn_World_1");
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    // -1 is the start of a world, before its first checkpoint, and shows as a count of 0.
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_1), -1);
    EXPECT_EQ(race_set_ups(), before + 2);
    Expect_Card(*Card(0), {false, true, false, true, false, "0/" + std::to_string(m), 0.0f}, "world 1 picked again");
    // World 2 loses the selection but keeps level 1, hence 2 of m; it stays unlocked and has no
    // tick because it is not finished.
    Expect_Card(*Card(1), {false, false, true, true, false, "2/" + std::to_string(m), 2.0f / static_cast<float>(m)},
                "world 2 left at level 1");
    Seconds(0.3f);
    EXPECT_NEAR(glm::distance(h.player->transform().position(), test_course::kStart), 0.0f, 0.2f);
}

TEST_F(Screens, FirstPlayReportsBothPlayEventsOnlyOnce) {
    Build(2);
    EXPECT_FALSE(h.game->m_Fake_UI_Joystick->active_in_hierarchy()) << "no idle joystick over the home screen";
    Click("Btn_Play");
    EXPECT_FALSE(h.canvas->Is_Open_UI_Home());
    EXPECT_TRUE(h.canvas->Is_Open_UI_Gameplay());
    for (AI_Controller* ai : h.ais) EXPECT_TRUE(ai->game_object().active_self());
    EXPECT_EQ(Analytics("TOTAL_PLAY_"), 1);
    EXPECT_EQ(Analytics("FIRST_PLAY"), 1);
    EXPECT_TRUE(UtilGame::isHashkeyData(UI_Home::kKey_First_Play));

    // Home through the pause screen, then Play again: only the play total.
    Click("Btn_Pause");
    Click("Btn_Home");
    ASSERT_TRUE(Until([&] { return h.canvas->Is_Open_UI_Home(); }, 1.0f)) << "after the interstitial's answer";
    Click("Btn_Play");
    EXPECT_EQ(Analytics("TOTAL_PLAY_"), 2);
    EXPECT_EQ(Analytics("FIRST_PLAY"), 1);
}

TEST_F(Screens, TheGameplayBarGrowsInAndShowsTheProgress) {
    Build(0);
    Click("Btn_Play");
    engine::ui::Slider* bar = Hud()->m_Progress.get();
    // Click has run one frame, and the bar is still at scale 0; it grows to full size within the
    // next 0.3 seconds.
    EXPECT_EQ(bar->transform().local_scale(), glm::vec3(0.0f));
    Seconds(0.3f);
    EXPECT_NEAR(bar->transform().local_scale().x, 1.0f, 1e-4f);
    EXPECT_EQ(Hud()->m_Txt_World->text, "World 1");
    EXPECT_EQ(Hud()->m_Txt_Progress->text, "Progress: 0/" + std::to_string(course.checkpoints));
    // With the 0.3 seconds above this makes 2.2 since Play; the tests here wait at least 2.1
    // before the first gate.
    Seconds(1.9f);
    Pass_Gate(0);
    EXPECT_EQ(Hud()->m_Txt_Progress->text, "Progress: 1/" + std::to_string(course.checkpoints));
    // At the first checkpoint this bar already shows one checkpoint's share, while the card on the
    // home screen is still empty at that level.
    EXPECT_FLOAT_EQ(bar->value(), 1.0f / static_cast<float>(course.checkpoints));
}

TEST_F(Screens, TheFourthDeathOffersTheSkipAndNoBringsThePlayerBackAtTheSameLevel) {
    Build(1);
    Click("Btn_Play");
    Seconds(2.1f);
    Pass_Gate(0);
    ASSERT_EQ(Level(), 0);
    for (int i = 0; i < 3; ++i) {
        Die_And_Wait();
        ASSERT_FALSE(Dialog()->Is_Open()) << "death " << i + 1;
    }
    // Set directly instead of through Die_And_Wait, because what comes next is the dialog and not
    // the player's return.
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f)) << "the fourth death offers the skip";
    // Read while the dialog is open, so the one added below belongs to the press on No.
    const int total = DataSaved::Get_Total_Level_And_Die();
    Click("Btn_No");
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), total + 1);
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 2.0f));
    EXPECT_FALSE(Dialog()->Is_Open());
    EXPECT_EQ(Level(), 0);
    Seconds(0.2f);
    EXPECT_NEAR(h.player->transform().position().z, test_course::spawn_of(course, 0).z, 0.3f);
}

TEST_F(Screens, YesWithoutAConnectionShowsTheNoConnectionDialogAndKeepsTheLevel) {
    Build(0);
    Click("Btn_Play");
    ads.internet = false;
    for (int i = 0; i < 3; ++i) Die_And_Wait();
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f));
    const int total = DataSaved::Get_Total_Level_And_Die();
    Click("Btn_Yes");
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), total + 1);
    // The press counts towards the total as No does, but no video is asked for without a
    // connection.
    EXPECT_EQ(ads.reward_requests, 0);
    ASSERT_TRUE(h.overlays->Get_UI_No_Connection()->Is_Open());
    // Cancelling here has the same outcome as No: the player returns at the level held before,
    // here -1 as no gate was passed.
    Click("Btn_Cancel_No_Connection");
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 2.0f));
    EXPECT_EQ(Level(), -1);
    EXPECT_FALSE(Dialog()->Is_Open());

    // With a connection and a watched video the level is skipped.
    ads.internet = true;
    // Three more deaths are needed, so answering the dialog has started the count again.
    for (int i = 0; i < 3; ++i) Die_And_Wait();
    h.player->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Dialog()->Is_Open(); }, 3.0f));
    Click("Btn_Yes");
    // From -1 to 0, right after the click's single frame: the video is answered within it.
    EXPECT_EQ(Level(), 0);
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died(); }, 2.0f));
}

TEST_F(Screens, PauseFreezesTheRaceAndHomeShowsTheSavedProgressOnTheCard) {
    Build(2);
    Click("Btn_Play");
    Seconds(2.1f);
    Pass_Gate(0);
    Pass_Gate(1);
    ASSERT_EQ(Level(), 1);

    Click("Btn_Pause");
    ASSERT_TRUE(Pause()->Is_Open());
    EXPECT_EQ(engine::Time::time_scale(), 0.0f);
    EXPECT_EQ(Events("time_break").back().fields.value("op", ""), "pause");
    const double t = engine::Time::time();
    // Frames go on being stepped here, at a time scale of 0, so the clock can be compared for
    // exact equality.
    Seconds(1.0f);
    EXPECT_EQ(engine::Time::time(), t) << "the game clock stands still";
    EXPECT_NEAR(Pause()->m_BG->alpha(), 0.8f, 1e-3f) << "the fade runs on the real clock";

    Click("Btn_Home");
    EXPECT_EQ(engine::Time::time_scale(), 1.0f) << "the interstitial runs on a running clock";
    EXPECT_EQ(ads.inter_requests, 1);
    ASSERT_TRUE(Until([&] { return h.canvas->Is_Open_UI_Home(); }, 1.0f)) << "after the interstitial's answer";
    EXPECT_FALSE(Pause()->Is_Open());
    EXPECT_FALSE(h.canvas->Is_Open_UI_Gameplay());
    ASSERT_TRUE(h.canvas->Is_Open_UI_Home());
    const int m = course.checkpoints;
    Expect_Card(*Card(0), {false, true, false, true, false, "2/" + std::to_string(m), 2.0f / static_cast<float>(m)},
                "world 1 after going home");
    for (AI_Controller* ai : h.ais) EXPECT_FALSE(ai->game_object().active_self());
}

TEST_F(Screens, ThePauseKeyOpensThePauseAndClosesItAgain) {
    Build(0);
    engine::InputSystem* input = engine::InputSystem::current();
    auto press = [&] {
        // The release gets a frame of its own, so the next press is a new one and not a key still
        // held.
        input->key_down(engine::Key::Escape);
        Step();
        input->key_up(engine::Key::Escape);
        Step();
    };
    press();
    EXPECT_FALSE(Pause()->Is_Open()) << "no pause over the home screen";
    Click("Btn_Play");
    press();
    ASSERT_TRUE(Pause()->Is_Open());
    press();
    // The clock is back while the panel is still leaving, which is why its closing is checked half
    // a second later.
    EXPECT_EQ(engine::Time::time_scale(), 1.0f) << "exit lets the clock run at once";
    Seconds(0.5f);
    EXPECT_FALSE(Pause()->Is_Open());
    EXPECT_EQ(Events("time_break").back().fields.value("op", ""), "pause") << "exit leaves the countdown paused";
}

TEST_F(Screens, TheMoveAndJumpKeysSteerTheRunnerInTheRaceOnly) {
    Build(0);
    engine::InputSystem* input = engine::InputSystem::current();
    auto z = [&] { return h.player->transform().position().z; };
    auto player_jumps = [&] {
        int n = 0;
        for (const auto& e : Events("jump")) n += e.fields.value("runner", "") == "Player";
        return n;
    };
    auto hold_at_home = [&](const char* when) {
        // Space is held for one frame with W still down, then 3 seconds pass, so that a run, a
        // jump or a fall would show. The jump and death checks are totals since the start of the
        // test, which works the second time because the race in between has no press of Space.
        const float z0 = z();
        input->key_down(engine::Key::Space);
        Step();
        input->key_up(engine::Key::Space);
        Seconds(3.0f);
        EXPECT_NEAR(z(), z0, 0.05f) << when << ": the runner stays behind the home screen";
        EXPECT_EQ(player_jumps(), 0) << when;
        EXPECT_TRUE(Events("player_death").empty()) << when;
        EXPECT_FALSE(Dialog()->Is_Open()) << when;
    };
    // Stays down until the end of the test, through Play and the way home.
    input->key_down(engine::Key::W);
    hold_at_home("at start-up");
    const float start = z();
    Click("Btn_Play");
    Seconds(1.0f);
    EXPECT_GT(z(), start + 1.0f) << "the key held since the home screen steers once the race starts";
    Click("Btn_Pause");
    Click("Btn_Home");
    ASSERT_TRUE(Until([&] { return h.canvas->Is_Open_UI_Home(); }, 1.0f));
    Seconds(0.5f);
    // The helper below expects no death at all, so one from the race is caught here under its own
    // message.
    ASSERT_TRUE(Events("player_death").empty()) << "the run so far was clean";
    hold_at_home("back home");
    input->key_up(engine::Key::W);
}

TEST_F(Screens, TogglesFlipTheStoredSettingsAndTheMarksFollowThem) {
    Build(0);
    Click("Btn_Setting");
    ASSERT_TRUE(Setting()->Is_Open());
    // A fresh install: music and sound on, vibration off.
    EXPECT_FALSE(Setting()->musicOff->active_self());
    EXPECT_FALSE(Setting()->soundOff->active_self());
    EXPECT_TRUE(Setting()->vibrationOff->active_self());

    // Two presses alone would look the same if neither worked; the single press below tells the
    // difference.
    Click("Btn_Music");
    Click("Btn_Music");
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Music)) << "two presses, two flips";
    EXPECT_FALSE(Setting()->musicOff->active_self());

    Click("Btn_Music");
    EXPECT_FALSE(DataSaved::Get_Status_Setting(Type_Setting::Music));
    EXPECT_TRUE(Setting()->musicOff->active_self());
    EXPECT_FALSE(SoundController::Instance->m_AudioSource_Music->game_object().active_self()) << "the music stops";

    Click("Btn_Vibration");
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Vibration));
    EXPECT_FALSE(Setting()->vibrationOff->active_self());

    Click("Btn_Sound");
    EXPECT_FALSE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
    EXPECT_TRUE(Setting()->soundOff->active_self());
    Click("Btn_Close");
    Seconds(0.5f);
    EXPECT_FALSE(Setting()->Is_Open());

    // Sound off: a jump reaches no source.
    Click("Btn_Play");
    Seconds(0.5f);
    const std::size_t sounds = Events("sound").size();
    h.player->Jump();
    Step(2);
    ASSERT_GT(Events("sound").size(), sounds);
    // The jump is still logged with sound off, and on is false. A missing field reads as true and
    // fails.
    for (std::size_t i = sounds; i < Events("sound").size(); ++i) EXPECT_FALSE(Events("sound")[i].fields.value("on", true));
    EXPECT_TRUE(SoundController::Instance->m_Multi_Sound->Get_All_Audio_Playing().empty());
}

TEST_F(Screens, AReopenedPanelIsNotHiddenByTheEndOfItsLastExit) {
    Build(0);
    Click("Btn_Setting");
    Seconds(0.4f);
    Click("Btn_Close");
    // A tenth of a second in, the exit is still running, as the assert makes sure; without that
    // the reopening would test nothing.
    Seconds(0.1f);
    ASSERT_TRUE(Setting()->Is_Closing());
    Click("Btn_Setting");
    // Longer than the 0.5 seconds other tests give an exit, so a leftover end would have hidden
    // the panel by now.
    Seconds(0.6f);
    EXPECT_TRUE(Setting()->Is_Open());
    EXPECT_EQ(Setting()->m_Anim_Tween->local_scale(), glm::vec3(1.0f));
}

TEST_F(Screens, TheButtonGroupShrinksOnlyOnScreensNarrowerThanOneToTwo) {
    Build(0);
    const struct {
        // Width / height decides: 1080 / 2400 is 0.45, below 0.5, and 0.45 / 0.5 is the expected
        // 0.9. 540 by 960 has the shape of 1080 by 1920, so its smaller size changes nothing.
        glm::vec2 screen;
        float scale;
    } cases[] = {{{1080, 1920}, 1.0f}, {{1080, 2400}, 0.9f}, {{540, 960}, 1.0f}};
    for (const auto& c : cases) {
        engine::ui::UiSystem::current()->set_screen_size(c.screen);
        // Back to full size, so a 0.9 from the case before does not carry over.
        Setting()->groupButtonSetting->transform().set_local_scale(glm::vec3(1.0f));
        Setting()->Open_UI();
        Step();
        EXPECT_NEAR(Setting()->groupButtonSetting->transform().local_scale().x, c.scale, 1e-4f) << c.screen.y;
        Setting()->Close_UI();
    }
}

TEST_F(Screens, TheEndPortalLeadsThroughTheLoadingScreenIntoTheNextWorld) {
    Build(1);
    Click("Btn_Play");
    Seconds(2.1f);
    for (int i = 0; i < course.checkpoints; ++i) Pass_Gate(i);
    LoadDataGamePlay* loading = h.overlays->Get_UI_Loading_InGame();
    ASSERT_TRUE(Until([&] { return loading->Is_Open(); }, 8.0f));
    EXPECT_FALSE(h.canvas->Is_Open_UI_Gameplay()) << "closed for the portal";
    // Kept as a pointer, because the same text is read again after the screen has closed.
    engine::ui::Text* text = loading->canvasLoading->transform().find("Txt_Load")->game_object().get_component<engine::ui::Text>();
    EXPECT_EQ(text->text, "Loading...0%");
    // The new world has to be up before the loading screen closes, so this wait comes first and
    // the closing gets another second.
    ASSERT_TRUE(Until([&] { return h.canvas->Is_Open_UI_Gameplay(); }, 1.2f));
    EXPECT_TRUE(loading->Is_Open()) << "the bar still covers the new world";
    EXPECT_EQ(Hud()->m_Txt_World->text, "World 2");
    ASSERT_TRUE(Until([&] { return !loading->Is_Open(); }, 1.0f));
    EXPECT_EQ(text->text, "Loading...100%");
    EXPECT_EQ(Events("loading_ingame_close").size(), 1u);
}

}  // namespace
}  // namespace ui_test
