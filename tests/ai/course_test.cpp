// What the AI runners need from the course: a turning deck within jumping reach at any angle, a
// bridge whose tiles are far enough apart that a runner on one finds that one, the race place
// ranked along the course, and the run-only world of --world.
#include <gtest/gtest.h>

#include <algorithm>

#include "AI_World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/foundation/DataSaved.h"
#include "game/game_flow/Race_Progress.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"
#include "game/ui/UI_Race_Place.h"

namespace {

using ai_test::AI_World;

engine::GameObject& build(level_test::Hazard_World& w, const std::string& hazard) {
    auto t = w.use_content().get("hazards/" + hazard);
    EXPECT_TRUE(t);
    return w.scene().instantiate(*t, nullptr);
}

// The gap between a floor edge at z = edge (runners come from beyond it, dir = -1 or +1 from the
// deck's centre) and the deck, along the line x, found by rays from above.
float gap_at(engine::PhysicsWorld& physics, float x, float edge, float dir, float deck_y) {
    const unsigned ground = 1u << engine::Layers::ensure("Ground");
    for (float d = 0.05f; d < 8.0f; d += 0.05f) {
        engine::RaycastHit hit;
        if (physics.raycast({x, deck_y + 3.0f, edge - dir * d}, {0.0f, -1.0f, 0.0f}, 4.0f, &hit, ground)) return d;
    }
    return 99.0f;
}

TEST(Course, EveryTurningDeckStaysWithinAJumpAtEveryAngle) {
    for (const char* name : {"worlds/world_2", "worlds/world_4"}) {
        SCOPED_TRACE(name);
        level_test::Hazard_World w;
        engine::GameObject& world = w.scene().instantiate(*w.use_content().get(name), nullptr);
        w.frames(1);
        // Each turning deck's pit is the stretch its hazard slot takes.
        std::vector<std::pair<float, float>> pits;
        for (engine::Transform* span : world.transform().find("Hazard_Spans")->children())
            pits.emplace_back(span->position().z, span->local_scale().z / 2.0f);
        int decks = 0;
        for (Laser_Rotate* turner : world.get_components_in_children<Laser_Rotate>()) {
            if (!turner->m_Collision_Change_Parent) continue;  // a laser arm
            ++decks;
            turner->set_enabled(false);  // the angle is set by hand below
            engine::Transform& deck = *turner->m_Model_Move;
            const float c = deck.position().z;
            const auto pit = *std::min_element(pits.begin(), pits.end(), [&](auto a, auto b) {
                return std::abs(a.first - c) < std::abs(b.first - c);
            });
            float near_lanes = 0.0f, wide_lanes = 0.0f;
            for (float angle = 0.0f; angle <= 90.0f; angle += 3.0f) {
                deck.set_local_euler_angles({0.0f, angle, 0.0f});
                w.frames(1);
                for (float x : {-3.0f, -2.0f, -1.0f, 0.0f, 1.0f, 2.0f, 3.0f})
                    for (float side : {-1.0f, 1.0f}) {
                        const float g = gap_at(w.physics, x, c + side * pit.second, side, deck.position().y);
                        float& worst = std::abs(x) <= 2.0f ? near_lanes : wide_lanes;
                        worst = std::max(worst, g);
                    }
            }
            // The AIs jump on within 2 units of the middle; nowhere on the lane's middle 6
            // units does the gap pass the 4.5 a runner can jump.
            EXPECT_LE(near_lanes, 2.6f) << "deck at z " << c;
            EXPECT_LE(wide_lanes, 4.5f) << "deck at z " << c;
        }
        EXPECT_GE(decks, 1);
    }
}

TEST(Course, ARunnerOnAnyLitBridgeTileIsFoundOnThatTile) {
    level_test::Hazard_World w;
    Bridge_Controller& bridge = *build(w, "bridge").get_component_in_children<Bridge_Controller>();
    w.frames(1);
    for (auto& t : bridge.m_Map_Bridge) t->m_Status_Button = Status_Button::Select;
    for (auto& t : bridge.m_Map_Bridge) t->m_Is_Lock_Collision = true;
    for (std::size_t i = 0; i < bridge.m_Map_Bridge.size(); ++i) {
        Tile_Bridge& tile = *bridge.m_Map_Bridge[i];
        Tile_Bridge* first = nullptr;
        for (Tile_Bridge* n : {tile.m_Tile_Connect_Left.get(), tile.m_Tile_Connect_Right.get(), tile.m_Tile_Connect_Top.get()})
            if (n && !first) first = n;
        // Anywhere near the middle of the tile (an AI reaches a tile's middle before it chooses
        // the next), the choice is that tile's first neighbour.
        const glm::vec3 c = tile.transform().position();
        for (glm::vec2 d : {glm::vec2(0.0f), glm::vec2(0.4f, 0.0f), glm::vec2(-0.4f, 0.0f), glm::vec2(0.0f, 0.4f), glm::vec2(0.0f, -0.4f)})
            EXPECT_EQ(bridge.Get_Target_Move(c + glm::vec3(d.x, 0.0f, d.y), {}), &first->transform()) << "tile " << i;
    }
}

TEST(Race_Place, OrdinalsAndTheLabel) {
    const struct {
        int n;
        const char* text;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {102, "102nd"}};
    for (const auto& c : cases) EXPECT_EQ(UI_Race_Place::Ordinal(c.n), c.text);
    EXPECT_EQ(UI_Race_Place::Place_Text(2, 5), "2nd / 5");
}

TEST(Race_Place, ProgressIsTheLevelThenTheDistanceAlongTheWaypoints) {
    // Gates at 20 and 40; waypoints that swing out sideways between 10 and 30.
    const Race_Progress course({20.0f, 40.0f}, {{0, 0, 10}, {8, 0, 16}, {0, 0, 30}, {0, 0, 50}});
    const auto a = course.Of({0, 0, 5});
    const auto b = course.Of({0, 0, 15});
    const auto c = course.Of({0, 0, 25});
    const auto d = course.Of({0, 0, 45});
    EXPECT_EQ(a.level, 0);
    EXPECT_EQ(c.level, 1);
    EXPECT_EQ(d.level, 2);
    EXPECT_TRUE(b > a);
    EXPECT_TRUE(c > b);
    EXPECT_TRUE(d > c);
    // The swing out counts: at the second waypoint the way is 10 long, not the 6 its z says.
    EXPECT_NEAR(course.Of({0, 0, 16}).distance, 10.0f, 1e-4f);
    EXPECT_FALSE(a > a);
}

TEST(Run_World, TheWorldOfOneRunIsReadBackButNeverStored) {
    AI_World w;
    DataSaved::Set_Curr_Type_Map(Type_Map::Map_1);
    DataSaved::Set_Run_Type_Map(Type_Map::Map_3);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_3);
    DataSaved::Set_Run_Type_Map(std::nullopt);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    // Finishing the run's world is real progress: it is stored, and the choice ends.
    DataSaved::Set_Run_Type_Map(Type_Map::Map_3);
    DataSaved::Increase_Type_Map();
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_4);
    DataSaved::Set_Run_Type_Map(std::nullopt);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_4);
    EXPECT_TRUE(DataSaved::Get_Unlock_World(Type_Map::Map_3));
}

}  // namespace
