// A short game played through SDL's disk audio driver: the mixed output lands in a file, so we
// can check what a player would hear. The game runs in real time here, since the driver writes
// at the pace of a sound card.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/AppOptions.h"
#include "app/FoundationObjects.h"
#include "app/GameScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Ads_Controller.h"
#include "game/foundation/DataSaved.h"
#include "support/Race_Fixture.h"
#include "support/Test_Course.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kRate = 44100;  // the mixer's output: 16-bit stereo at 44.1 kHz

struct Settings {
    bool sound = true;
    bool music = false;
};

// One burst of sound in the output, seconds from the start of the file.
struct Burst {
    double start, end;
};

class Disk_Audio : public ::testing::Test {
protected:
    race_test::Fake_Ads ads;
    std::string file;

    void SetUp() override {
        // One file per process: several test runs may share the temporary folder.
        file = ::testing::TempDir() + "/or_disk_audio_" + std::to_string(getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".raw";
        std::filesystem::remove(file);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(file);
    }

    // Plays the real scene: Play at 0.5 s, the jump button at 2.5 s, the end at `seconds`. The
    // device closes (and the file is complete) when the engine goes.
    void Play_Short_Game(Settings settings, double seconds) {
        auto engine = std::make_unique<engine::Engine>();
        Ads_Controller::Set_Scheduler(&ads);
        auto& audio = engine->add<engine::AudioSystem>(engine::AudioSystem::Mode::Device);
        ASSERT_TRUE(audio.has_device()) << "SDL's disk audio driver did not open";
        DataSaved::Set_Status_Setting(Type_Setting::Sound, settings.sound);
        DataSaved::Set_Status_Setting(Type_Setting::Music, settings.music);
        app::GameScene::Config config;
        config.worlds.push_back(test_course::make());
        config.max_levels.push_back(test_course::Options{}.checkpoints);
        config.ai_count = 2;
        app::add_foundation_objects(engine->scene(), app::AppOptions{});
        app::GameScene::Build(*engine, config);

        const auto start = std::chrono::steady_clock::now();
        bool played = false, jumped = false;
        for (int frame = 0; frame * kFrame < seconds; ++frame) {
            const double t = frame * kFrame;
            if (!played && t >= 0.5) played = engine::ui::UiSystem::click("Btn_Play");
            if (!jumped && t >= 2.5) jumped = engine::ui::UiSystem::click("Btn_Jump");
            engine->step(kFrame);
            std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long>((t + kFrame) * 1e6)));
        }
        EXPECT_TRUE(played);
        EXPECT_TRUE(seconds < 2.5 || jumped);
        engine.reset();
    }

    std::vector<std::int16_t> Output() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }

    // Stretches of 10 ms windows louder than a whisper, joined across gaps under 0.15 s.
    static std::vector<Burst> Bursts(const std::vector<std::int16_t>& s) {
        const std::size_t window = 2 * kRate / 100;
        std::vector<Burst> out;
        for (std::size_t w = 0; w + window <= s.size(); w += window) {
            double sum = 0.0;
            for (std::size_t i = w; i < w + window; ++i) sum += static_cast<double>(s[i]) * s[i];
            if (std::sqrt(sum / window) < 200.0) continue;
            const double t = static_cast<double>(w) / (2.0 * kRate);
            if (!out.empty() && t - out.back().end < 0.15)
                out.back().end = t + 0.01;
            else
                out.push_back({t, t + 0.01});
        }
        return out;
    }
    static int Peak(const std::vector<std::int16_t>& s) {
        int peak = 0;
        for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
        return peak;
    }
};

}  // namespace

TEST_F(Disk_Audio, AJumpIsHeardOnItsOwnAfterThePlayJingle) {
    Play_Short_Game({.sound = true, .music = false}, 3.4);
    const auto out = Output();
    ASSERT_GT(out.size(), static_cast<std::size_t>(2 * kRate * 2)) << "the driver wrote less than two seconds";
    const auto bursts = Bursts(out);
    ASSERT_EQ(bursts.size(), 2u) << "the Play jingle and the jump, with silence around them";
    // The file starts when the device opens, a moment before the scene is built.
    EXPECT_GT(bursts[0].start, 0.3) << "nothing sounds before Play";
    // The jump comes 2 s of game time after Play; a busy machine may only stretch the gap in the
    // written stream, so the bounds are wide enough for a loaded CI run and still tell it apart.
    const double gap = bursts[1].start - bursts[0].start;
    EXPECT_GT(gap, 1.5) << "the second burst is the jump, 2 s after Play";
    EXPECT_LT(gap, 3.5) << "the second burst is the jump, 2 s after Play";
    EXPECT_LT(bursts[1].end - bursts[1].start, 0.5) << "a jump is short";
}

TEST_F(Disk_Audio, WithSoundAndMusicOffTheGameIsSilent) {
    Play_Short_Game({.sound = false, .music = false}, 3.4);
    const auto out = Output();
    ASSERT_GT(out.size(), static_cast<std::size_t>(2 * kRate * 2));
    EXPECT_EQ(Peak(out), 0);
}

TEST_F(Disk_Audio, MusicAloneFillsTheOutput) {
    Play_Short_Game({.sound = false, .music = true}, 1.5);
    const auto bursts = Bursts(Output());
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_GT(bursts[0].end - bursts[0].start, 1.0) << "the music starts with the first frame and keeps playing";
}
