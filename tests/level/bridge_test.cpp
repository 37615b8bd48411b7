/*
 * Checks which tiles of a bridge are safe, which tile an AI is sent to next, what a tile does when
 * a runner touches it, and the zone that switches AIs into bridge mode. Bridge has no physics or
 * runners: tests set tile states by hand and ask Get_Target_Move. Tile_Fixture puts a single tile
 * on real physics, where tests call the contact handler directly. Tiles are numbered five to a
 * row, so tile i is in row i / 5 and the one ahead of it is i + 5.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Hazard_World.h"
#include "Level_Test_Support.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/Character_Collision.h"
#include "game/foundation/Data_Manager.h"
#include "game/level/Bridge_AI_Collision.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"

using namespace level_test;

namespace {

// The expected answers, written out here so that a change to the controller's own table shows up
// as a failure. 1 is safe. The source lines do not break at row ends: row 3 is entries 15 to 19,
// the last three of the first line and the first two of the second, so its safe tile is 19.
constexpr std::array<int, 35> kSafe = {0, 1, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0,
                                       0, 1, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0};
constexpr float kPitch = 3.0f;   // tile centres apart
constexpr float kRow0Z = 10.0f;  // centre of the first row

// 35 tiles, five to a row, with their neighbour links; the runner-free part of the bridge.
struct Bridge {
    engine::Engine e;
    engine::GameObject& root = make(e.scene(), "Bridge");
    Bridge_Controller& bridge = root.add_component<Bridge_Controller>();
    std::vector<Tile_Bridge*> tiles;

    explicit Bridge(int count = 35) {
        // The marker stands half a pitch before the first row's centre, at z 8.5. Tests of the
        // approach stand at z 6, short of it.
        auto& row0 = make(e.scene(), "Row_0", {0.0f, 0.0f, kRow0Z - kPitch * 0.5f}, &root.transform());
        bridge.m_Row_0 = &row0.transform();
        for (int i = 0; i < count; ++i) {
            // Columns run from x -6 to 6. Tile 12, for example, is column 2 of row 2, at x 0 and z
            // 16.
            const float x = (static_cast<float>(i % 5) - 2.0f) * kPitch;
            const float z = kRow0Z + static_cast<float>(i / 5) * kPitch;
            auto& go = make(e.scene(), "Tile_" + std::to_string(i), {x, 0.0f, z}, &root.transform());
            tiles.push_back(&go.add_component<Tile_Bridge>());
        }
        // A second pass, because the right and top links point at tiles later in the list, which
        // must exist first.
        for (int i = 0; i < count; ++i) {
            Tile_Bridge& t = *tiles[static_cast<std::size_t>(i)];
            if (i % 5 > 0) t.m_Tile_Connect_Left = tiles[static_cast<std::size_t>(i - 1)];
            // The count check covers a last row that is not full: with 36 tiles, tile 35 starts a
            // row and has no right neighbour.
            if (i % 5 < 4 && i + 1 < count) t.m_Tile_Connect_Right = tiles[static_cast<std::size_t>(i + 1)];
            if (i + 5 < count) t.m_Tile_Connect_Top = tiles[static_cast<std::size_t>(i + 5)];
            bridge.m_Map_Bridge.push_back(&t);
            if (i < 5) bridge.m_Tile_Bridge_Row_0.push_back(&t);
        }
        // The controller hands out the safety table on its first frame, so the tile lists must be
        // filled before this call.
        begin(e);
    }
    Tile_Bridge& tile(int i) { return *tiles[static_cast<std::size_t>(i)]; }
    // Puts a tile in the state a runner's contact leaves on a safe one, without needing a runner.
    // The lock flag and the status go together.
    void lit(int i) {
        tile(i).m_Is_Lock_Collision = true;
        tile(i).Set_Status(Status_Button::Select);
    }
    void stepped_wrong(int i) {
        tile(i).m_Is_Lock_Collision = true;
        tile(i).Set_Status(Status_Button::Lock);
    }
    glm::vec3 on(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().position() + glm::vec3(0.0f, 0.1f, 0.0f); }
    int id(int i) const { return tiles[static_cast<std::size_t>(i)]->transform().instance_id(); }
    // Turns an answer back into a tile index. Null and a transform that matches no listed tile
    // both give -1.
    int index_of(engine::Transform* t) const {
        if (!t) return -1;
        // Compare addresses only: some tiles may be gone already.
        for (std::size_t i = 0; i < tiles.size(); ++i)
            if (static_cast<engine::Component*>(tiles[i]) == t->game_object().get_component<Tile_Bridge>()) return static_cast<int>(i);
        return -1;
    }
    // moved holds transform instance ids, as id() returns them, not tile indices.
    int target(glm::vec3 pos, std::vector<int> moved = {}) { return index_of(bridge.Get_Target_Move(pos, moved)); }
};

TEST(BridgeSetUp, GivesEveryTileItsEntryOfTheSafetyTable) {
    Bridge b;
    for (int i = 0; i < 35; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(b.tile(i).Get_Is_Correct(), kSafe[static_cast<std::size_t>(i)] == 1);
        // Wrong tiles start out Normal as well: the verdict shows only once a runner steps on one.
        EXPECT_EQ(b.tile(i).Get_Status_Button(), Status_Button::Normal);
    }
    // The safe tiles form one path row to row: every safe tile past row 0 touches a safe tile
    // of the row before or beside it.
    for (int i = 5; i < 35; ++i) {
        if (!kSafe[static_cast<std::size_t>(i)]) continue;
        const bool below = kSafe[static_cast<std::size_t>(i - 5)] == 1;
        // The column checks stop a row's end from pairing with the next row's start: 9 and 10 are
        // consecutive indices but lie at opposite edges. Tile 14 passes through this test, as 9
        // below it is wrong and 13 beside it is safe.
        const bool left = i % 5 > 0 && kSafe[static_cast<std::size_t>(i - 1)] == 1;
        const bool right = i % 5 < 4 && kSafe[static_cast<std::size_t>(i + 1)] == 1;
        EXPECT_TRUE(below || left || right) << "tile " << i;
    }
}

TEST(BridgeSetUp, ATileBeyondTheTableIsWrongAndReported) {
    std::vector<std::string> errors;
    // The sink goes in before the bridge is built, since the constructor already runs the frame
    // that reports the error. It is taken out again before the checks, because it refers to the
    // local list.
    engine::Log::set_sink([&](std::string_view line) { errors.emplace_back(line); });
    Bridge b(36);
    engine::Log::set_sink({});
    EXPECT_FALSE(b.tile(35).Get_Is_Correct());
    EXPECT_TRUE(b.tile(1).Get_Is_Correct());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("36 tiles"), std::string::npos);
}

struct TargetCase {
    const char* name;
    std::vector<int> lit;
    std::vector<int> wrong;      // stepped on and revealed wrong, not yet gone
    std::vector<int> destroyed;
    int stand_on;                // tile index whose centre the AI stands at
    std::vector<int> moved;      // tile indices already in the AI's list
    int expected;                // tile index, -1 for null
};

class TargetMove : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetMove, ChoosesTheNextTile) {
    const TargetCase& c = GetParam();
    Bridge b;
    for (int i : c.lit) b.lit(i);
    for (int i : c.wrong) b.stepped_wrong(i);
    // id() and on() read the tile itself, so a case must not list a destroyed tile as moved or
    // stand on it.
    for (int i : c.destroyed) b.e.scene().destroy(&b.tile(i).game_object());
    b.e.step(kFrame);
    std::vector<int> moved;
    // Instance ids exist only at run time, so the cases name tiles by index and are converted
    // here.
    for (int i : c.moved) moved.push_back(b.id(i));
    EXPECT_EQ(b.target(b.on(c.stand_on), moved), c.expected);
}

// Tile 7 sits in the middle of row 1, with 6 to its left, 8 to its right and 12 ahead. The cases
// pin the order left, right, top. Tile 12 is a wrong tile and is still chosen, so the AI gets no
// hint about safety. Case names become test names and must therefore be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, TargetMove,
    ::testing::Values(
        TargetCase{"LitTileGoesLeftFirst", {7}, {}, {}, 7, {}, 6},
        TargetCase{"LeftMovedGoesRight", {7}, {}, {}, 7, {6}, 8},
        TargetCase{"LeftAndRightMovedGoesTop", {7}, {}, {}, 7, {6, 8}, 12},
        TargetCase{"NoLeftAtTheEdge", {5}, {}, {}, 5, {}, 6},
        TargetCase{"DestroyedNeighbourSkipped", {7}, {}, {6}, 7, {}, 8},
        // A neighbour revealed wrong but not yet removed can still be chosen.
        TargetCase{"WrongNeighbourStillChosen", {7}, {6}, {}, 7, {}, 6},
        // Standing on a tile not lit yet (its contact has not registered): no neighbour, and
        // past the first row nothing at all.
        TargetCase{"UnlitTilePastFirstRow", {}, {}, {}, 12, {}, -1},
        TargetCase{"EveryNeighbourMovedPastFirstRow", {12}, {}, {}, 12, {11, 13, 17}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TargetMoveBeforeTheBridge, ALitFirstRowTileAlwaysWins) {
    Bridge b;
    b.stepped_wrong(0);
    b.lit(1);
    // At x 4 the AI is closer to tile 3, at x 3, than to the lit tile 1, at x -3, so nearness
    // cannot explain the answer.
    const glm::vec3 before{4.0f, 0.1f, kRow0Z - 4.0f};
    // Asked repeatedly, so that a lucky random pick cannot pass for the rule.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(b.target(before), 1);
}

TEST(TargetMoveBeforeTheBridge, OtherwiseAnUntouchedFirstRowTileAtRandom) {
    Bridge b;
    // A fixed seed makes the draws repeatable. Two hundred draws over three candidates leave
    // practically no chance of missing one.
    engine::Random::seed(11);
    b.stepped_wrong(0);
    b.stepped_wrong(3);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(b.target({0.0f, 0.1f, kRow0Z - 4.0f}));
    // Tiles 0 and 3 were touched and drop out. This differs from the neighbour choice on the
    // bridge, where a tile revealed as wrong can still be picked.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 4}));
}

TEST(TargetMoveBeforeTheBridge, NothingWhenEveryFirstRowTileIsGone) {
    Bridge b;
    for (int i = 0; i < 5; ++i) b.stepped_wrong(i);
    EXPECT_EQ(b.target({0.0f, 0.1f, kRow0Z - 4.0f}), -1);
    // Asked again after the removal delay, when the answer must still be null.
    b.e.run_seconds(Tile_Bridge::kRemoveDelay + 0.1f);
    EXPECT_EQ(b.target({0.0f, 0.1f, kRow0Z - 4.0f}), -1);
}

// One tile on real physics with the three tile materials in the catalogue.
struct Tile_Fixture : Hazard_World {
    // The order is the lookup order: index 0 is the Normal look, 1 Select and 2 Lock.
    std::array<std::shared_ptr<engine::Material>, 3> mats{engine::Material::create("Normal"),
                                                          engine::Material::create("Select"),
                                                          engine::Material::create("Lock")};
    engine::GameObject* tile_go = nullptr;
    Tile_Bridge* tile = nullptr;
    engine::RigidBody* body = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    engine::GameObject* ring = nullptr;
    engine::GameObject* cross = nullptr;

    explicit Tile_Fixture(bool correct) {
        auto& data = scene().create("Data_Manager").add_component<Data_Manager>();
        data.m_Mat_Tile_Bridge.assign(mats.begin(), mats.end());
        // The scope opens before the tile is created and closes when the constructor ends, by
        // which time the tile has its references and its verdict.
        engine::Scene::BuildScope scope(scene());
        // The slab's top is at y 0, so runners built with their feet at 0 stand on it.
        tile_go = &ground("Tile", {-1.4f, -0.3f, -1.4f}, {1.4f, 0.0f, 1.4f});
        // The tile's centre is at y -0.15, so the trigger spans y -0.05 to 0.95: it covers a
        // runner standing on the slab. At 2.6 wide it stays just inside the slab's 2.8.
        trigger(*tile_go, {2.6f, 1.0f, 2.6f}, {0.0f, 0.6f, 0.0f});
        body = &tile_go->add_component<engine::RigidBody>();
        renderer = &tile_go->add_component<engine::MeshRenderer>();
        ring = &scene().create("Marker_Select", &tile_go->transform());
        cross = &scene().create("Marker_Lock", &tile_go->transform());
        tile = &tile_go->add_component<Tile_Bridge>();
        tile->m_Renderer = renderer;
        tile->m_Rigidbody = body;
        tile->m_Marker_Select = ring;
        tile->m_Marker_Lock = cross;
        tile->Set_Data(correct);
    }
};

TEST(Tile, StartsWithTheNormalLookAndNoMarker) {
    Tile_Fixture f(true);
    f.frames(1);
    EXPECT_EQ(f.renderer->shared_material(), f.mats[0]);
    EXPECT_FALSE(f.ring->active_self());
    EXPECT_FALSE(f.cross->active_self());
}

TEST(Tile, ASafeTileLightsForTheFirstRunnerAndStaysLit) {
    Tile_Fixture f(true);
    auto& first = f.ai({0.0f, 0.0f, 0.0f}, "AI_1");
    auto& second = f.player({0.5f, 0.0f, 0.0f});
    f.frames(1);
    f.tile->on_trigger_enter(Hazard_World::mover(first));
    EXPECT_TRUE(f.tile->Get_Is_Lock_Collision());
    EXPECT_EQ(f.tile->Get_Status_Button(), Status_Button::Select);
    EXPECT_EQ(f.renderer->shared_material(), f.mats[1]);
    EXPECT_TRUE(f.ring->active_self());
    EXPECT_FALSE(f.cross->active_self());
    // A second contact on a lit tile must change nothing.
    f.tile->on_trigger_enter(Hazard_World::mover(second));
    f.seconds(6.0f);
    EXPECT_EQ(f.tile->Get_Status_Button(), Status_Button::Select);
    // Still kinematic and still on the Ground layer after the wait: a lit tile neither drops nor
    // stops counting as floor.
    EXPECT_TRUE(f.body->is_kinematic());
    EXPECT_EQ(f.tile_go->layer(), engine::Layers::name_to_layer("Ground"));
}

TEST(Tile, AWrongTileShowsLockAtOnceDropsAndIsGoneFiveSecondsLater) {
    Tile_Fixture f(false);
    auto& runner = f.player({0.0f, 0.0f, 0.0f});
    f.frames(1);
    // The Ref turns false once the object is destroyed, so it can be asked after the tile is gone,
    // when the raw pointer must not be used.
    engine::Ref<engine::GameObject> alive(f.tile_go);
    f.tile->on_trigger_enter(Hazard_World::mover(runner));
    EXPECT_EQ(f.tile->Get_Status_Button(), Status_Button::Lock);
    EXPECT_EQ(f.renderer->shared_material(), f.mats[2]);
    EXPECT_TRUE(f.cross->active_self());
    EXPECT_FALSE(f.ring->active_self());
    // No longer kinematic, the body is left to gravity, and the tile moves off the Ground layer in
    // the same step.
    EXPECT_FALSE(f.body->is_kinematic());
    EXPECT_EQ(f.tile_go->layer(), engine::Layers::name_to_layer("Obstacle"));
    const float y0 = f.tile_go->transform().position().y;
    f.seconds(1.0f);
    // Free fall at 9.8 covers about 4.9 units in a second, so a threshold of 2 leaves ample room.
    EXPECT_LT(f.tile_go->transform().position().y, y0 - 2.0f);  // falling under gravity
    // Together with the second already run, this stops 0.1 s before the removal; the 0.2 s that
    // follow end 0.1 s after it.
    f.seconds(Tile_Bridge::kRemoveDelay - 1.0f - 0.1f);
    EXPECT_TRUE(alive);
    f.seconds(0.2f);
    EXPECT_FALSE(alive);
}

TEST(Tile, ACollisionWithoutRunnerLinkIsIgnored) {
    Tile_Fixture f(false);
    f.frames(1);
    auto& crate = f.scene().create("Crate");
    auto& box = crate.add_component<engine::BoxCollider>();
    // The tag alone must not count: the tile looks for a link from the collider to a runner, and
    // the crate has none.
    crate.set_tag("Player");
    f.tile->on_trigger_enter(box);
    EXPECT_FALSE(f.tile->Get_Is_Lock_Collision());
    EXPECT_EQ(f.tile->Get_Status_Button(), Status_Button::Normal);
}

}  // namespace

namespace {

TEST(BridgeZone, SwitchesAIsIntoBridgeModeAndIgnoresThePlayer) {
    {
        Hazard_World w;
        auto& zone_go = w.scene().create("Bridge_Zone");
        auto& bridge = zone_go.add_component<Bridge_Controller>();
        auto& zone = zone_go.add_component<Bridge_AI_Collision>();
        zone.bridge_controller = &bridge;
        auto& ai = w.ai({0.0f, 0.0f, 0.0f});
        auto& player = w.player({2.0f, 0.0f, 0.0f});
        w.frames(1);
        // The player enters first and has no effect, then the AI enters and its own controller
        // carries the flag.
        zone.on_trigger_enter(Hazard_World::mover(player));
        zone.on_trigger_enter(Hazard_World::mover(ai));
        EXPECT_TRUE(ai.Get_AI_Controller()->m_Is_In_Bridge);
        // The player leaving while the AI is still inside must not end the AI's bridge mode; only
        // the AI's own exit does.
        zone.on_trigger_exit(Hazard_World::mover(player));
        EXPECT_TRUE(ai.Get_AI_Controller()->m_Is_In_Bridge);
        zone.on_trigger_exit(Hazard_World::mover(ai));
        EXPECT_FALSE(ai.Get_AI_Controller()->m_Is_In_Bridge);
    }
}

}  // namespace
