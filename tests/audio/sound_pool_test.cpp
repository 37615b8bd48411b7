// The pool of one-shot sources: growth, the anti-repeat window, the order of returns, the trim.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"
#include "game/audio/Multi_Sound_Controller.h"
#include "game/foundation/DataSaved.h"

namespace {

// A pool keeps its sources in two lists, idle and busy, and these tests follow sources between
// them as simulated time passes. A request takes an idle source, or adds a new one without playing
// when none is left; finished sources return to the idle list, and surplus ones are destroyed
// later. The sources are made on the first frame, so m_Min_Sound has to be set before Start. Time
// moves only when a test steps the engine, which makes the waits exact to about a frame.
constexpr float kFrame = 1.0f / 60.0f;

// Makes a quiet mono sine of the given length: 0.5 s at 8000 samples a second is 4000 samples. The
// length is what the tests depend on, since it decides when a source can go back to the idle list.
// The amplitude of 8000 fits in 16 bits.
std::shared_ptr<engine::AudioClip> clip(double seconds) {
    const int rate = 8000;
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<std::int16_t>(8000 * std::sin(0.07 * i));
    return std::make_shared<engine::AudioClip>("clip", rate, 1, std::move(s));
}

struct Pool : ::testing::Test {
    engine::Engine engine;
    engine::AudioSystem& audio = engine.add<engine::AudioSystem>();
    engine::GameObject& go = engine.scene().create("Multi_Sound");
    Multi_Sound_Controller& pool = go.add_component<Multi_Sound_Controller>();

    // Runs the first frame, where the pool makes its sources.
    void Start() { engine.step(kFrame); }
    void Seconds(float s) { engine.run_seconds(s, kFrame); }
    std::size_t Idle() const { return pool.Get_All_Audio_Waiting().size(); }
    std::size_t Busy() const { return pool.Get_All_Audio_Playing().size(); }
    // Counts the components on the object itself rather than the pool's lists, so it also shows
    // whether trimmed sources are really gone.
    std::size_t Sources() const { return go.get_components<engine::AudioSource>().size(); }
};

}  // namespace

TEST_F(Pool, StartsWithItsMinimumAndPlaysOnTheLastIdleSource) {
    pool.m_Min_Sound = 3;
    Start();
    EXPECT_EQ(Idle(), 3u);
    EXPECT_EQ(Sources(), 3u);
    // Noted before the request, because playing moves the source out of the idle list.
    engine::AudioSource* last = pool.Get_All_Audio_Waiting().back();
    pool.Play_Sound(false, clip(1.0));
    ASSERT_EQ(Busy(), 1u);
    EXPECT_EQ(pool.Get_All_Audio_Playing().front(), last);
    EXPECT_TRUE(last->is_playing());
    EXPECT_FALSE(last->loop());
}

TEST_F(Pool, RepeatsInsideTheWindowAreIgnoredUnlessForced) {
    // Four sources for the four requests that should play. With the default single source, a
    // request that finds none idle would grow the pool instead of playing, and the busy count
    // would no longer show what the window does.
    pool.m_Min_Sound = 4;
    Start();
    pool.Play_Sound(false, clip(1.0));
    Seconds(0.05f);
    pool.Play_Sound(false, clip(1.0));
    EXPECT_EQ(Busy(), 1u) << "0.05 s after the first: ignored";
    pool.Play_Sound(true, clip(1.0));
    EXPECT_EQ(Busy(), 2u) << "a forced request plays inside the window";
    Seconds(0.1f);
    pool.Play_Sound(false, clip(1.0));
    EXPECT_EQ(Busy(), 3u) << "0.15 s after the first: the window has closed";

    // The request just above opened the window again and no time has passed, so without the reset
    // the next one would be ignored.
    pool.Reset_Time_Spam();
    pool.Play_Sound(false, clip(1.0));
    EXPECT_EQ(Busy(), 4u) << "a reset window lets the next request through";
}

TEST_F(Pool, WithSoundOffARequestChangesNothingNotEvenTheWindow) {
    Start();
    DataSaved::Set_Status_Setting(Type_Setting::Sound, false);
    pool.Play_Sound(true, clip(1.0));
    EXPECT_EQ(Busy(), 0u);
    EXPECT_EQ(Idle(), 1u);
    EXPECT_FALSE(pool.Get_Is_Timing_Spam());
    DataSaved::Set_Status_Setting(Type_Setting::Sound, true);
    // Unforced and with no frame in between, so it would be ignored if the refused request had
    // opened the window.
    pool.Play_Sound(false, clip(1.0));
    EXPECT_EQ(Busy(), 1u);
}

TEST_F(Pool, AStarvedRequestOnlyGrowsThePoolUpToItsMaximum) {
    Start();
    // A long clip every 0.2 s: every other request plays, the others add a source, until ten
    // sources are busy; after that requests are dropped and the pool stays at ten.
    struct Expect {
        std::size_t busy, sources;
    };
    std::vector<Expect> table;
    for (int k = 1; k <= 24; ++k) {
        // Request 1 plays on the only source, giving 1 busy of 1. Request 2 finds none idle and
        // adds one, 1 of 2; request 3 plays on it, 2 of 2. Request 19 makes it 10 of 10, and from
        // 20 on both caps hold. The 30 s clips outlast the 4.8 s loop, so no source returns
        // meanwhile.
        const std::size_t played = std::min<std::size_t>((k + 1) / 2, 10);
        table.push_back({played, std::min<std::size_t>(k / 2 + 1, 10)});
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        pool.Play_Sound(false, clip(30.0));
        EXPECT_EQ(Busy(), table[i].busy) << "request " << i + 1;
        EXPECT_EQ(Busy() + Idle(), table[i].sources) << "request " << i + 1;
        Seconds(0.2f);
    }
    EXPECT_EQ(Sources(), 10u);
}

TEST_F(Pool, TheOldestSourceComesBackFirstEvenWhenAYoungerOneIsDone) {
    pool.m_Min_Sound = 2;
    Start();
    pool.Play_Sound(false, clip(3.0));
    Seconds(0.2f);
    pool.Play_Sound(false, clip(0.5));
    // Now at 1.2 s. The short clip ended at about 0.7 s, but only the front of the busy list is
    // checked for a return, and the 3 s clip is there.
    Seconds(1.0f);
    EXPECT_EQ(Busy(), 2u) << "the short clip is over but waits behind the long one";
    Seconds(1.75f);  // 2.95 s after the first
    EXPECT_EQ(Busy(), 2u);
    Seconds(0.1f);
    EXPECT_EQ(Busy(), 0u) << "both back within a few frames of 3 s, one per frame";
    EXPECT_EQ(Idle(), 2u);
}

TEST_F(Pool, FiveSecondsAfterTheLastReturnIdleSourcesBeyondTheMinimumAreDestroyed) {
    Start();
    // Three sources, all busy: requests every 0.15 s of a 1 s clip play, grow, play, grow, play.
    for (int k = 0; k < 5; ++k) {
        pool.Play_Sound(false, clip(1.0));
        Seconds(0.15f);
    }
    ASSERT_EQ(Busy(), 3u);
    Seconds(1.0f);  // the last one came back at 1.6 s
    ASSERT_EQ(Idle(), 3u);
    // Brings the clock to about 6.45 s, just short of 6.6 s, which is five seconds after the last
    // return.
    Seconds(4.7f);
    EXPECT_EQ(Sources(), 3u) << "not yet: the trim waits five seconds after the last return";
    // At about 6.75 s the trim is due, and it leaves the default minimum of one source.
    Seconds(0.3f);
    EXPECT_EQ(Idle(), 1u);
    EXPECT_EQ(Sources(), 1u);
}

TEST_F(Pool, ARequestWithoutAClipUsesTheDefaultOrIsDroppedAfterOpeningTheWindow) {
    Start();
    // The window opens before the missing clip is noticed, but the only source stays idle, which
    // is why the later request can play at once.
    pool.Play_Sound(false, nullptr);
    EXPECT_EQ(Busy(), 0u);
    EXPECT_TRUE(pool.Get_Is_Timing_Spam());
    Seconds(0.2f);
    pool.m_Clip = clip(0.3);
    pool.Play_Sound(false, nullptr);
    ASSERT_EQ(Busy(), 1u);
    EXPECT_EQ(pool.Get_All_Audio_Playing().front()->clip(), pool.m_Clip);
}

TEST(Pool_Template, DesignersTuneThePoolAndNameItsDefaultClip) {
    auto t = engine::JsonTemplate::parse(
        R"({"root": {"name": "Steps", "components": [{"type": "Multi_Sound_Controller", "fields": {
            "m_Clip": "step_1", "m_Min_Sound": 2, "m_Max_Sound": 4, "m_Volume": 0.5, "m_Time_Avoid_Spam": 0.2,
            "m_Is_On_Clear_Data": false, "m_Time_Clear_Data": 3}}]}})",
        "steps.json", Content_Registration::Types());
    // The message is built only when the check fails, so front() is not called on an empty problem
    // list.
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    engine::Engine e;
    e.add<engine::AudioSystem>();
    engine::GameObject& go = e.scene().instantiate(*t);
    auto* pool = go.get_component<Multi_Sound_Controller>();
    ASSERT_TRUE(pool);
    ASSERT_TRUE(pool->m_Clip);
    EXPECT_EQ(pool->m_Clip->name(), "step_1");
    EXPECT_EQ(pool->m_Max_Sound, 4);
    EXPECT_FLOAT_EQ(pool->m_Time_Avoid_Spam, 0.2f);
    EXPECT_FALSE(pool->m_Is_On_Clear_Data);
    EXPECT_FLOAT_EQ(pool->m_Time_Clear_Data, 3.0f);
    // The template's values are in place before this first frame, so the pool makes two sources,
    // not the default one, and gives them the volume 0.5.
    e.step(kFrame);
    ASSERT_EQ(go.get_components<engine::AudioSource>().size(), 2u);
    EXPECT_FLOAT_EQ(go.get_components<engine::AudioSource>().front()->volume(), 0.5f);
    pool->Play_Sound(false, nullptr);
    EXPECT_EQ(pool->Get_All_Audio_Playing().size(), 1u) << "the named clip plays when a request carries none";
}
