// The --autoplay bot in the real scene of the shipped worlds: it starts the race from the home
// screen by itself, gets through world 1's first checkpoint and then the whole world, and the seed
// reproduces its run.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "app/Autopilot.h"
#include "engine/input/InputSystem.h"
#include "game/content/World_Loader.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

const World_Loader::World_Set& Shipped_Worlds() {
    static std::ostringstream err;
    static const auto set = World_Loader::Load(*test_content::Library(), err);
    EXPECT_TRUE(set.has_value()) << err.str();
    return *set;
}

// The app's scene on the shipped worlds with the bot at the controls, from the home screen of
// world 1. Nothing presses Play here: the bot must.
app::GameScene::Handles Build_Autoplay(engine::Engine& engine, const app::AppOptions& options, int ai_count) {
    DataSaved::Set_Curr_Type_Map(static_cast<Type_Map>(0));
    DataSaved::Set_Current_Level(static_cast<Type_Map>(0), -1);
    engine.add<engine::InputSystem>();
    engine.add<app::Autopilot>();
    app::GameScene::Config config;
    config.worlds = Shipped_Worlds().worlds;
    config.max_levels = Shipped_Worlds().max_levels;
    config.ai_count = ai_count;
    app::add_foundation_objects(engine.scene(), options);
    return app::GameScene::Build(engine, config);
}

TEST_F(Race, AutopilotStartsTheRaceAndPassesWorldOnesFirstCheckpoint) {
    h = Build_Autoplay(engine, options, 2);
    ASSERT_TRUE(Until([&] { return !h.canvas->Is_Open_UI_Home(); }, 3.0f)) << "Play was never pressed";
    const bool passed = Until([&] { return Level() >= 0; }, 60.0f);
    const glm::vec3 p = h.player->transform().position();
    EXPECT_TRUE(passed) << "after 60 s the runner is at " << p.x << ", " << p.y << ", " << p.z << " with "
                        << Events("player_death").size() << " deaths";
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), static_cast<Type_Map>(0));
}

// The world check every world should pass: the bot finishes world 1 (gaps, the shuttle, the
// pendulum and the lift) and the portal takes it on to world 2. Seeds change its retries.
class Autopilot_Seed : public Race, public ::testing::WithParamInterface<unsigned long long> {};

TEST_P(Autopilot_Seed, FinishesWorldOne) {
    engine::Random::seed(GetParam());
    h = Build_Autoplay(engine, options, 0);
    const bool finished = Until([&] { return DataSaved::Get_Curr_Type_Map() != static_cast<Type_Map>(0); }, 180.0f);
    const glm::vec3 p = h.player->transform().position();
    EXPECT_TRUE(finished) << "after 180 s at checkpoint " << Level() + 1 << ", runner at " << p.x << ", " << p.y << ", " << p.z;
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), static_cast<Type_Map>(1));
}

INSTANTIATE_TEST_SUITE_P(Seeds, Autopilot_Seed, ::testing::Values(7ull, 102ull));

// Two runs from the same seed, each in a fresh engine, write the same trace line for line.
std::vector<std::string> Autoplay_Trace(unsigned long long seed, const std::filesystem::path& file, Fake_Ads& ads) {
    {
        engine::Engine engine(seed);
        engine.set_templates(test_content::Library());
        Ads_Controller::Set_Scheduler(&ads);
        app::AppOptions options;
        engine::Trace::set_every(15);
        EXPECT_TRUE(engine::Trace::open(file.string()));
        Build_Autoplay(engine, options, 4);
        engine.run_seconds(25.0f, kFrame);
        engine::Trace::close();
    }
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Autopilot, SameSeedSameTrace) {
    Fake_Ads ads;
    const auto dir = std::filesystem::temp_directory_path() / ("or_autoplay_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto a = Autoplay_Trace(11, dir / "a.jsonl", ads);
    const auto b = Autoplay_Trace(11, dir / "b.jsonl", ads);
    std::filesystem::remove_all(dir);
    ASSERT_FALSE(a.empty());
    bool moved = false;
    for (const auto& line : a) moved = moved || line.find("\"pos\"") != std::string::npos;
    EXPECT_TRUE(moved) << "no runner positions in the trace";
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "first difference at line " << i + 1;
}

}  // namespace
}  // namespace race_test
