// The sound controller: rotation of cries and steps, the clip table, the pools, the settings,
// music and vibration, and the calls the race makes.
#include <gtest/gtest.h>

#include <string>

#include "app/SoundObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiSystem.h"
#include "game/audio/Multi_Sound_Controller.h"
#include "game/audio/SoundController.h"
#include "game/foundation/DataSaved.h"
#include "support/Race_Fixture.h"

namespace {

// The tests send requests through SoundController's static functions and read the outcome from its
// two pools, its music source, the audio backend and the saved settings. A request first has to
// pass the sound setting and find its pool; only then is a clip picked, which moves a counter for
// the alternating types, and handed to that pool. Build has to run before the controller is used,
// because the music starts on the first frame. The race tests at the end use the full scene
// instead, to check which game actions lead to which sounds.
constexpr float kFrame = 1.0f / 60.0f;

// The order of the members matters: the engine has to be constructed before the reference to its
// audio system can be bound. The controller pointer stays null until Build, which lets a test save
// settings first or run with no controller at all.
struct Sound : ::testing::Test {
    engine::Engine engine;
    engine::AudioSystem& audio = engine.add<engine::AudioSystem>();
    SoundController* sound = nullptr;

    // The game's sound controller with the synthesised clips, after its first frame.
    void Build() {
        // The scene owns the controller, so the fixture keeps only a plain pointer, valid as long
        // as the engine lives.
        sound = &app::add_sound_objects(engine.scene());
        engine.step(kFrame);
    }
    void Seconds(float s) { engine.run_seconds(s, kFrame); }
    // Asking for a name is a real request: for cries and footsteps it advances the counter, so two
    // calls in a row give different clips. An empty table yields a null clip, reported here as
    // "none".
    std::string Name(Type_Sound type) {
        auto clip = sound->Get_AudioClip(type);
        return clip ? clip->name() : "none";
    }
    Multi_Sound_Controller& Effects() { return *sound->m_Multi_Sound; }
    Multi_Sound_Controller& Steps() { return *sound->m_Multi_Sound_Run; }
    // The clip last started on a pool, "" when nothing plays there.
    static std::string Playing(const Multi_Sound_Controller& pool) {
        // Sources join the busy list at the back as they start, so the last entry is the newest
        // sound even while older ones are still playing.
        const auto& busy = pool.Get_All_Audio_Playing();
        return busy.empty() ? "" : busy.back()->clip()->name();
    }
    engine::AudioSource& Music() { return *sound->m_AudioSource_Music; }
};

}  // namespace

TEST_F(Sound, DeathCriesAndFootstepsAlternateStartingWithTheSecondClip) {
    Build();
    // The counter goes up before the clip is chosen, and an odd value takes the second clip: the
    // first cry moves it from 0 to 1 and gives die_2, the next makes it 2 and gives die_1. Cries
    // and steps count separately, so the steps begin at step_2 again after three cries.
    const std::vector<std::pair<Type_Sound, std::string>> table = {
        {Type_Sound::Die, "die_2"},           {Type_Sound::Die, "die_1"},           {Type_Sound::Die, "die_2"},
        {Type_Sound::Character_Run, "step_2"}, {Type_Sound::Character_Run, "step_1"}, {Type_Sound::Character_Run, "step_2"},
        {Type_Sound::Jump, "jump"},           {Type_Sound::Win, "win"},             {Type_Sound::Character_Hit, "hit"},
    };
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(Name(table[i].first), table[i].second) << "request " << i;

    // The counters run 1 .. 10000, then 0: clip A twice in a row once every 10001 requests.
    sound->index_Step = 9999;
    // From 9999 the counter moves to 10000, which is even, and the next request wraps it to 0,
    // also even. That is why step_1 comes twice running.
    EXPECT_EQ(Name(Type_Sound::Character_Run), "step_1");
    EXPECT_EQ(sound->index_Step, 10000);
    EXPECT_EQ(Name(Type_Sound::Character_Run), "step_1");
    EXPECT_EQ(sound->index_Step, 0);
    sound->index_Sound_Die = 10000;
    EXPECT_EQ(Name(Type_Sound::Die), "die_1");
    EXPECT_EQ(sound->index_Sound_Die, 0);
}

TEST_F(Sound, TheClipIndexWrapsRoundAShortTable) {
    Build();
    sound->m_All_Clips.resize(10);
    EXPECT_EQ(Name(Type_Sound::Character_Hit), "play") << "11 mod 10 is clip 1";
    // An empty table has to be caught before the index is wrapped, since a remainder by zero is
    // undefined in C++.
    sound->m_All_Clips.clear();
    EXPECT_EQ(Name(Type_Sound::Die), "none");
    EXPECT_EQ(sound->index_Sound_Die, 0) << "an empty table picks nothing and counts nothing";
}

TEST_F(Sound, EachRequestGoesToItsPool) {
    Build();
    SoundController::Play_Sounds(Type_Sound::Jump);
    EXPECT_EQ(Playing(Effects()), "jump");
    EXPECT_EQ(Playing(Steps()), "");
    SoundController::Play_Sounds(Type_Sound::Character_Run);
    EXPECT_EQ(Playing(Steps()), "step_2") << "footsteps have a pool of their own, with its own window";
    // The jump opened the effects pool's anti-repeat window, and a click inside it would be
    // ignored. The footstep above needed no such wait.
    Seconds(0.2f);
    SoundController::Play_Sound_Clicks();
    EXPECT_EQ(Playing(Effects()), "click");

    sound->m_Multi_Sound = nullptr;
    SoundController::Play_Sounds(Type_Sound::Die);
    EXPECT_EQ(sound->index_Sound_Die, 0) << "without its pool a request is dropped before it picks a clip";
}

TEST_F(Sound, WithSoundOffNothingReachesThePools) {
    Build();
    SoundController::Toggle_Sound_Click();
    EXPECT_FALSE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
    SoundController::Play_Sounds(Type_Sound::Jump);
    SoundController::Play_Sounds(Type_Sound::Character_Run);
    SoundController::Play_Sounds(Type_Sound::Die);
    EXPECT_TRUE(Effects().Get_All_Audio_Playing().empty());
    EXPECT_TRUE(Steps().Get_All_Audio_Playing().empty());
    EXPECT_FALSE(Effects().Get_Is_Timing_Spam());
    // Both counters are still at zero, so the setting is checked before a clip is picked and the
    // alternation resumes where it stopped once sound returns.
    EXPECT_EQ(sound->index_Step + sound->index_Sound_Die, 0);
    EXPECT_EQ(audio.backend().playing_count(), 1) << "only the music";

    SoundController::Toggle_Sound_Click();
    // No frame has run since the refused requests. This jump is heard only because they left the
    // anti-repeat window closed.
    SoundController::Play_Sounds(Type_Sound::Jump);
    EXPECT_EQ(Playing(Effects()), "jump");
}

TEST_F(Sound, MusicStartsOnTheFirstFrameAndFollowsItsSetting) {
    Build();
    EXPECT_TRUE(Music().is_playing());
    EXPECT_TRUE(Music().loop());
    EXPECT_EQ(Music().clip()->name(), "music_home");
    // Lets the track move away from its start, so that the later check for time 0 can tell a
    // restart from a resume.
    Seconds(1.0f);

    SoundController::Toggle_Music_Click();
    EXPECT_FALSE(Music().game_object().active_self()) << "off at once";
    EXPECT_FALSE(Music().is_playing());
    SoundController::Play_Musics(true);
    EXPECT_FALSE(Music().is_playing()) << "the setting wins over a request to play";

    SoundController::Toggle_Music_Click();
    EXPECT_TRUE(Music().is_playing());
    EXPECT_FLOAT_EQ(Music().time(), 0.0f) << "on again: from the beginning";

    SoundController::Play_Musics(Type_Sound::Music_Race);
    EXPECT_EQ(Music().clip()->name(), "music_race");
    SoundController::Toggle_Music_Click();
    SoundController::Toggle_Music_Click();
    EXPECT_EQ(Music().clip()->name(), "music_race") << "switched back on, the track asked for last plays";
}

TEST_F(Sound, MusicSwitchedOffInAnEarlierRunStaysOff) {
    // Has to come before Build: the setting must already be saved when the controller runs its
    // first frame.
    DataSaved::Set_Status_Setting(Type_Setting::Music, false);
    Build();
    EXPECT_FALSE(Music().game_object().active_self());
    EXPECT_EQ(audio.backend().playing_count(), 0);
}

TEST_F(Sound, VibrationOnlyWhenItsSettingIsOn) {
    Build();
    SoundController::Play_Vibrates();
    EXPECT_EQ(audio.vibration_requests(), 0) << "off on a fresh install";
    SoundController::Toggle_Vibration_Click();
    SoundController::Play_Vibrates();
    EXPECT_EQ(audio.vibration_requests(), 1);
}

// Build is deliberately left out, so no controller exists and each static function has to cope
// with a missing instance, the toggles included.
TEST_F(Sound, WithoutAnInstanceEveryEntryPointDoesNothing) {
    SoundController::Play_Sounds(Type_Sound::Jump);
    SoundController::Play_Sound_Clicks();
    SoundController::Play_Sound_Plays();
    SoundController::Play_Musics(Type_Sound::Music);
    SoundController::Play_Musics(true);
    SoundController::Play_Vibrates();
    SoundController::Toggle_Music_Click();
    SoundController::Toggle_Sound_Click();
    SoundController::Toggle_Vibration_Click();
    EXPECT_EQ(audio.backend().playing_count(), 0);
    EXPECT_EQ(audio.vibration_requests(), 0);
    EXPECT_EQ(DataSaved::Get_Key_Main_Data(Key_Main_Data::Settings, ""), "") << "no setting was flipped";
}

// In the real scene: the home track behind the home screen, the race track from Play on.
class Race_Music : public race_test::Race {};

TEST_F(Race_Music, PlaySwitchesToTheRaceTrackAndHomeBack) {
    engine.add<engine::AudioSystem>();
    Build(2, 1);
    engine::AudioSource* music = SoundController::Instance->m_AudioSource_Music.get();
    ASSERT_TRUE(music && music->clip());
    EXPECT_EQ(music->clip()->name(), "music_home");
    engine::ui::UiSystem::click("Btn_Play");
    Step();
    EXPECT_EQ(music->clip()->name(), "music_race");
    EXPECT_EQ(SoundController::Instance->m_Multi_Sound->Get_All_Audio_Playing().back()->clip()->name(), "play");
    // No frame is stepped after this call, so the track has to change within Go_Home itself.
    h.game->Go_Home();
    EXPECT_EQ(music->clip()->name(), "music_home");
    EXPECT_TRUE(music->is_playing());
}

TEST_F(Race_Music, EveryJumpOfThePlayerSoundsOnceWhateverStartedIt) {
    engine.add<engine::AudioSystem>();
    Build(2, 1);
    engine::ui::UiSystem::click("Btn_Play");
    Seconds(1.0f);
    // Counts over the whole event log, so the expected totals add up: 1 after the first jump, 2
    // after the second. An entry with no "sound" field reads as -1 and is not counted.
    auto jump_sounds = [&] {
        int n = 0;
        for (const auto& l : Events("sound")) n += l.fields.value("sound", -1) == static_cast<int>(Type_Sound::Jump);
        return n;
    };
    auto* input = engine::InputSystem::current();
    ASSERT_TRUE(input);
    input->script_jump(true);  // the keys or a gamepad
    Step(2);
    input->script_jump(false);
    EXPECT_EQ(Events("jump").size(), 1u);
    EXPECT_EQ(jump_sounds(), 1) << "a jump from the keys is heard at take-off";

    Seconds(2.0f);
    // The button is the second route to a jump. If both the click and the take-off played the
    // sound, the total would be 3 here.
    ASSERT_TRUE(engine::ui::UiSystem::click("Btn_Jump"));
    Step(2);
    EXPECT_EQ(Events("jump").size(), 2u);
    EXPECT_EQ(jump_sounds(), 2) << "the button plays it once, not again at take-off";
}
