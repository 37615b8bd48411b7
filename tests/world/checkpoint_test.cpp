// Checkpoints, death zones, spawn and effect points, progress, and the loader's single copy.
#include "engine/scene/Scene.h"
#include "game/audio/Type_Sound.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

// One flag per controller in list order, so a single comparison shows which gate differs.
std::vector<bool> Armed(Check_Point_Manager& points) {
    std::vector<bool> out;
    for (auto& c : points.m_All_Check_Point_Controller) out.push_back(c->Get_Is_Active_Check_Point());
    return out;
}

// Saved level -> armed checkpoints, spawn point and progress text of a five-checkpoint world.
TEST_F(Race, SavedLevelDecidesArmingSpawnAndProgress) {
    struct Case {
        // Index of the last checkpoint reached, -1 for none. Level 2 therefore leaves gates 0 to 2
        // disarmed, spawns at gate 2 and shows 2 + 1 = 3 reached.
        int level;
        std::vector<bool> armed;
        int spawn_at;  // checkpoint index, -1 = start
        std::string progress;
    };
    const std::vector<Case> cases{
        {-1, {true, true, true, true, true}, -1, "Progress: 0/5"},
        {2, {false, false, false, true, true}, 2, "Progress: 3/5"},
        {4, {false, false, false, false, false}, 4, "Progress: 5/5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each row gets its own engine and scene, so nothing armed or spawned for the previous
        // level can leak into the next. The level is saved before the build, which has to start
        // from it.
        engine::Engine fresh;
        DataSaved::Set_Current_Level(Type_Map::Map_1, c.level);
        app::add_foundation_objects(fresh.scene(), options);
        app::GameScene::Config config;
        config.worlds.push_back(test_course::make(course));
        config.max_levels.push_back(course.checkpoints);
        auto handles = app::GameScene::Build(fresh, config);
        fresh.run_frames(2, kFrame);
        Check_Point_Manager& points = *Points();
        EXPECT_EQ(Armed(points), c.armed);
        const glm::vec3 spawn = c.spawn_at < 0 ? test_course::kStart : test_course::spawn_of(course, c.spawn_at);
        EXPECT_NEAR(glm::distance(points.Get_Pos_Spawn(), spawn), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(handles.player->transform().position(), spawn), 0.0f, 0.2f);
        handles.canvas->Update_UI_Progress();
        EXPECT_EQ(handles.canvas->Get_UI_Gameplay()->Get_Text_Progress(), c.progress);
        EXPECT_EQ(handles.canvas->Get_UI_Gameplay()->Get_Text_World(), "World 1");
    }
}

TEST_F(Race, PassingAnArmedCheckpointRaisesTheLevelByOne) {
    DataSaved::Set_Current_Level(Type_Map::Map_1, 2);
    Build();
    h.game->On_Start_Play_Game();
    // Gates ignore runners for their first two seconds, so the pass has to wait them out.
    Seconds(2.1f);
    // Puts a death on the counter, so that the zero expected below shows that the pass cleared it.
    h.game->Increase_Count_Player_Die_In_Level();
    // Drops earlier events; a win sound found afterwards can only come from this pass.
    trace.clear();
    Pass_Gate(3);
    EXPECT_EQ(Level(), 3);
    EXPECT_EQ(Points()->Get_Curr_Check_Point(), 3);
    EXPECT_EQ(h.game->Get_Count_Player_Die_In_Level(), 0);
    EXPECT_NEAR(glm::distance(Points()->Get_Pos_Effect_Check_Point(), test_course::effect_of(course, 3)), 0.0f, 1e-4f);
    bool win = false;
    // An event without the field reads as -1 and so does not pass for a win.
    for (const auto& l : Events("sound")) win = win || l.fields.value("sound", -1) == static_cast<int>(Type_Sound::Win);
    EXPECT_TRUE(win);
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 4/5");

    // Any armed checkpoint adds exactly one, whichever it is; the skipped one stays armed.
    DataSaved::Set_Current_Level(Type_Map::Map_1, 0);
    // Arms the gates again from the level just saved. Gate 3 was used up above; with level 0 the
    // gates 1 to 4 are armed, and passing gate 3 gives 0 + 1 = 1, not 3.
    Points()->Init_Data();
    Pass_Gate(3);
    EXPECT_EQ(Level(), 1);
    EXPECT_TRUE(Points()->m_All_Check_Point_Controller[1]->Get_Is_Active_Check_Point());
    EXPECT_TRUE(Points()->m_All_Check_Point_Controller[2]->Get_Is_Active_Check_Point());
}

TEST_F(Race, CheckpointsIgnoreEverythingForTheirFirstTwoSeconds) {
    Build();
    h.game->On_Start_Play_Game();
    Seconds(1.0f);
    // One second in, the gate is still deaf and the level stays at -1.
    Pass_Gate(0);
    EXPECT_EQ(Level(), -1);
    Seconds(1.1f);
    // Past two seconds now. Gate 1 is the first to count, and it lifts the level from -1 to 0
    // because a pass adds one and does not save the gate's index.
    Pass_Gate(1);
    EXPECT_EQ(Level(), 0);
}

TEST_F(Race, AIRunnersNeverPassCheckpointsButDieInDeathZones) {
    Build(1);
    h.game->On_Start_Play_Game();
    Seconds(2.1f);
    Character_Controller& ai = *h.ais.front()->Get_Character_Controller();
    // Puts the runner right in the first gate, after the two deaf seconds, so that only its being
    // an AI can explain the unchanged level.
    ai.transform().set_position({0.0f, 0.05f, test_course::gate_z(course, 0)});
    Seconds(0.2f);
    EXPECT_EQ(Level(), -1);
    EXPECT_TRUE(Points()->m_All_Check_Point_Controller[0]->Get_Is_Active_Check_Point());

    // Below ground level in the middle of the pit, so the runner is in the zone without having to
    // fall there.
    ai.transform().set_position({0.0f, -3.0f, (test_course::kPitStart + test_course::kPitEnd) * 0.5f});
    Step(2);
    EXPECT_TRUE(ai.Get_Is_Died());
    Seconds(0.6f);
    EXPECT_FALSE(ai.Get_Is_Died()) << "an AI runner comes back on its own";
    // AI runners come back two units behind the player's start, not at a checkpoint.
    EXPECT_NEAR(ai.transform().position().z, test_course::kStart.z - 2.0f, 0.3f);
}

TEST_F(Race, ThePlayerDiesInADeathZoneAndFallingOffTheCourseLandsInOne) {
    Build();
    h.game->On_Start_Play_Game();
    Seconds(0.3f);
    // Over the middle of the gap at running height: gravity has to do the rest, and the wait
    // allows three seconds for the fall.
    h.player->transform().set_position({0.0f, 0.05f, (test_course::kGapStart + test_course::kGapEnd) * 0.5f});
    EXPECT_TRUE(Until([&] { return h.player->Get_Is_Died(); }, 3.0f)) << "falls through the gap into the zone below";
}

TEST_F(Race, LevelsPastTheLastCheckpointSpawnAtTheLast) {
    DataSaved::Set_Current_Level(Type_Map::Map_1, 4);
    Build();
    // The last index is 4, so skipping from there saves 5, one past the end.
    h.game->Skip_Level();
    EXPECT_EQ(Level(), 5) << "saved as it comes out";
    EXPECT_NEAR(glm::distance(Points()->Get_Pos_Spawn(), test_course::spawn_of(course, 4)), 0.0f, 1e-4f);
    EXPECT_EQ(Points()->Get_Curr_Check_Point(), 4) << "the working copy is clamped";
    EXPECT_EQ(Level(), 5) << "the clamp is not saved";
    h.canvas->Update_UI_Progress();
    // The text is built from the saved level, 5 + 1 = 6 of 5, while the bar stops at full.
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 6/5");
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Value_Progress(), 1.0f);
}

TEST_F(Race, StepBackFromLevelZeroSavesMinusTwoAndSpawnsAtTheStart) {
    DataSaved::Set_Current_Level(Type_Map::Map_1, 0);
    Build();
    Points()->Decrease_Check_Point();
    // Stepping back from 0 gives -2 and not -1. Code that reads the level must take every negative
    // value it can meet as "no checkpoint", not just -1; here the spawn point is the start all the
    // same.
    EXPECT_EQ(Level(), -2);
    EXPECT_NEAR(glm::distance(Points()->Get_Pos_Spawn(), test_course::kStart), 0.0f, 1e-4f);
}

TEST_F(Race, ProgressBarCountsCheckpointsReached) {
    // Has to be set before the build so that the world is made with eight gates.
    course.checkpoints = 8;
    Build();
    h.canvas->Update_UI_Progress();
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 0/8");
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Value_Progress(), 0.0f);
    h.game->Skip_Level();
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 1/8");
    // Level 0 means one gate reached: 1 / 8 = 0.125. The skip refreshes the screen itself, with no
    // further update call here.
    EXPECT_FLOAT_EQ(h.canvas->Get_UI_Gameplay()->Get_Value_Progress(), 0.125f);
}

TEST_F(Race, LoadingTwiceInAFrameLeavesOneCopy) {
    Build();
    Map_Manager& maps = *Map_Manager::Instance;
    maps.Load_Map();
    maps.Load_Map();
    // The newest copy must hang under the manager at once. The count is taken only after a step,
    // which gives the replaced copies time to go.
    EXPECT_EQ(maps.Get_Map_Controller()->game_object().transform().parent(), &maps.transform());
    Step();
    ASSERT_EQ(maps.transform().child_count(), 1);
    EXPECT_EQ(&maps.transform().get_child(0)->game_object(), &maps.Get_Map_Controller()->game_object());
}

// Holders that are missing, empty or whose first child has no controller are skipped.
TEST(Check_Point_Manager_List, SkipsHoldersWithoutAController) {
    engine::Engine e;
    engine::Scene& s = e.scene();
    auto& manager = s.create("Points").add_component<Check_Point_Manager>();
    // Builds a holder and appends it to the manager's list. With a child it also gets a second one
    // that does have a controller, so holder C fails if the search goes beyond the first child.
    auto holder = [&](const std::string& name, bool with_child, bool with_controller) {
        engine::GameObject& h = s.create(name);
        if (with_child) {
            engine::GameObject& c = s.create("Gate", &h.transform());
            if (with_controller) c.add_component<Check_Point_Controller>();
            s.create("Extra", &h.transform()).add_component<Check_Point_Controller>();  // not the first child
        }
        manager.m_All_Check_Point.emplace_back(&h.transform());
        return &h;
    };
    holder("A", true, true);
    // An entry that refers to no holder at all.
    manager.m_All_Check_Point.emplace_back();
    holder("B", false, false);
    holder("C", true, false);
    engine::GameObject* d = holder("D", true, true);
    manager.Init_Data();
    ASSERT_EQ(manager.m_All_Check_Point_Controller.size(), 2u);
    // Kept controllers close up: D is the fifth holder but the second controller, so the two lists
    // cannot be indexed alike.
    EXPECT_EQ(&manager.m_All_Check_Point_Controller[1]->transform(), d->transform().get_child(0));
    EXPECT_EQ(manager.Get_Max_Check_Point(), 5) << "the bar still counts every holder";
}

}  // namespace
}  // namespace race_test

namespace race_test {
namespace {

// A runner riding a platform is a child of the world copy; a new load must not take it along.
TEST_F(Race, ReloadingTheWorldKeepsRunnersThatRodeOnIt) {
    Build(2);
    h.game->On_Start_Play_Game();
    Seconds(0.3f);
    Character_Controller* rider = h.ais.front()->Get_Character_Controller();
    engine::Transform* platform = Map_Manager::Instance->Get_Map_Controller()->transform().find("Platform_Moving");
    ASSERT_NE(platform, nullptr);
    // Makes the runner part of the old copy's hierarchy, where removing that copy would take it
    // too.
    rider->transform().set_parent(platform, true);
    Map_Manager::Instance->Load_Map();
    Step();
    // The check comes after a step so that removal of the old copy has had its chance. The runner
    // must still exist, now without a parent.
    ASSERT_NE(h.game->m_All_AIs.front().get(), nullptr);
    EXPECT_EQ(rider->transform().parent(), nullptr);
    EXPECT_EQ(h.game->Get_All_AI().size(), 2u);
}

}  // namespace
}  // namespace race_test
