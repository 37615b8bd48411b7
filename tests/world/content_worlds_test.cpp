// The four worlds of the game, loaded as the game loads them: every checkpoint can be passed in
// order, the last one finishes the world, and the next world starts at its beginning.
#include <sstream>

#include "engine/physics/Collider.h"
#include "game/content/World_Loader.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

class Content_Worlds : public Race, public ::testing::WithParamInterface<int> {};

TEST_P(Content_Worlds, EveryCheckpointLeadsToTheNextWorld) {
    const int world = GetParam();
    std::ostringstream problems;
    auto set = World_Loader::Load(*test_content::Library(), problems);
    ASSERT_TRUE(set) << problems.str();
    ASSERT_EQ(set->worlds.size(), 4u) << problems.str();
    EXPECT_EQ(set->names[static_cast<std::size_t>(world)], "worlds/world_" + std::to_string(world + 1)) << problems.str();

    DataSaved::Set_Curr_Type_Map(static_cast<Type_Map>(world));
    app::add_foundation_objects(engine.scene(), options);
    app::GameScene::Config config;
    config.worlds = set->worlds;
    config.max_levels = set->max_levels;
    config.ai_count = 1;
    h = app::GameScene::Build(engine, config);
    Step();
    h.game->On_Start_Play_Game();
    Seconds(2.1f);

    Check_Point_Manager& points = *Points();
    const int n = static_cast<int>(points.m_All_Check_Point_Controller.size());
    EXPECT_EQ(n, set->max_levels[static_cast<std::size_t>(world)]);
    EXPECT_NEAR(glm::distance(h.player->transform().position(), points.m_Pos_Start), 0.0f, 0.3f);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        Check_Point_Controller& gate = *points.m_All_Check_Point_Controller[static_cast<std::size_t>(i)];
        EXPECT_EQ(gate.m_Is_End_Map, i == n - 1);
        ASSERT_TRUE(gate.m_Collider) << "a checkpoint needs its trigger";
        ASSERT_TRUE(Until([&] { return h.player->Get_Is_Active_CharacterController(); }, 1.0f));
        // Stand in the gate's volume (feet half a unit below its centre).
        h.player->transform().set_position(gate.m_Collider->world_center() - glm::vec3(0.0f, 0.5f, 0.0f));
        Step(2);
        ASSERT_EQ(Level(), i);
        // Come back at the new spawn point, as after a death.
        h.player->On_Restart(false);
        Step();
        EXPECT_NEAR(glm::distance(h.player->transform().position(), gate.Get_Pos_Spawn()), 0.0f, 0.3f);
    }
    ASSERT_TRUE(Until([&] { return !Events("world_ready").empty(); }, 10.0f));
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), static_cast<Type_Map>((world + 1) % 4));
    EXPECT_EQ(Level(), -1);
    EXPECT_TRUE(DataSaved::Get_Unlock_World(static_cast<Type_Map>(world)));
}

INSTANTIATE_TEST_SUITE_P(Worlds, Content_Worlds, ::testing::Range(0, 4));

}  // namespace
}  // namespace race_test
