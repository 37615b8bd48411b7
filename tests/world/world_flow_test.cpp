// Through every checkpoint of a world into the portal and on to the next world.
#include "engine/input/InputSystem.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

// Adds to the race fixture what whole-world runs need: the time of a traced event and a pass
// through all gates. The tests wait on events rather than on fixed delays, then compare the
// recorded times.
class World_Flow : public Race {
protected:
    // Time of the first such event, or -1 while there is none. That makes ">= 0" usable as "has
    // happened" in a wait; later events of the same name are not seen.
    double Time_Of(const std::string& event) const {
        auto e = Events(event);
        return e.empty() ? -1.0 : e.front().t;
    }

    // Passes every checkpoint of the loaded world; the levels saved on the way.
    std::vector<int> Run_Through_World() {
        std::vector<int> levels;
        for (int i = 0; i < course.checkpoints; ++i) {
            // Gates go in ascending order, so from level -1 the saved levels come out as 0, 1, 2
            // and so on. The last pass also finishes the world and starts the way to the portal.
            Pass_Gate(i);
            levels.push_back(Level());
        }
        return levels;
    }
};

TEST_F(World_Flow, FinishingAWorldMovesOnToTheNextFromItsStart) {
    Build(3);
    h.game->On_Start_Play_Game();
    // The test starts the race directly, so it has to swap the home screen for the gameplay screen
    // itself; the checks on that screen below depend on it.
    h.canvas->Close_UI_Home();
    h.canvas->Open_UI_Gameplay();
    Seconds(2.1f);

    std::vector<int> expected;
    for (int i = 0; i < course.checkpoints; ++i) expected.push_back(i);
    EXPECT_EQ(Run_Through_World(), expected);

    // The world is finished: effects and portal on, skip button hidden, a win, racing goes on.
    ASSERT_EQ(Events("world_finished").size(), 1u);
    // Belongs to the copy of the finished world, so it may be used only until the next world is
    // loaded.
    Stage_End_Controller* end = Map_Manager::Instance->Get_Map_Controller()->Get_Stage_End_Controller();
    EXPECT_TRUE(end->m_Effect_Portal->active_self());
    for (auto& fx : end->m_All_Effect) {
        // The list may have empty slots.
        if (fx) {
            EXPECT_TRUE(fx->active_self());
        }
    }
    EXPECT_FALSE(h.canvas->Get_Active_Btn_Skip_Level());
    // The joystick stays up until the animation begins, so the player can still run about in
    // between.
    EXPECT_TRUE(h.game->m_Obj_Joystick->active_self());

    // During the portal animation input moves nobody.
    ASSERT_TRUE(Until([&] { return h.game->Get_Is_Play_Anim_Change_Map(); }, 5.0f));
    // Pushes the stick for the whole animation. If input still counted, the runners would miss the
    // portal in the position checks below.
    engine::InputSystem::current()->script_move({1.0f, 1.0f});
    EXPECT_FALSE(h.canvas->Is_Open_UI_Gameplay());
    EXPECT_FALSE(h.game->m_Obj_Joystick->active_self());
    // Copied now, since the controller goes with the old world.
    const glm::vec3 portal = end->Get_Pos_Postal();
    ASSERT_TRUE(Until([&] { return Time_Of("world_change") >= 0.0; }, 3.0f));
    // The player ends two units below the portal's point, the AI runners right on it.
    EXPECT_NEAR(glm::distance(h.player->transform().position(), portal - glm::vec3(0.0f, 2.0f, 0.0f)), 0.0f, 0.05f);
    EXPECT_NEAR(h.player->Get_Trans_Model()->local_scale().x, 0.0f, 1e-3f);
    for (AI_Controller* ai : h.ais) EXPECT_NEAR(glm::distance(ai->transform().position(), portal), 0.0f, 0.05f);
    // Lets go of the stick, or the player would run off from the new start before its position is
    // checked.
    engine::InputSystem::current()->script_move({0.0f, 0.0f});

    // 4 s to the animation, 2 s of it, 1 s of loading.
    const double finished = Time_Of("world_finished");
    // Both times count from the last gate: 4 s until the animation, and 4 + 2 = 6 s until the
    // loading screen. A twentieth of a second is allowed for frame steps.
    EXPECT_NEAR(Time_Of("portal_animation") - finished, 4.0, 0.05);
    EXPECT_NEAR(Time_Of("loading_ingame_open") - finished, 6.0, 0.05);
    ASSERT_TRUE(Until([&] { return Time_Of("world_ready") >= 0.0; }, 2.0f));
    EXPECT_NEAR(Time_Of("world_ready") - Time_Of("world_change"), 1.0, 0.05);

    // The saved progression.
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);
    EXPECT_TRUE(DataSaved::Get_Unlock_World(Type_Map::Map_1));
    // The flag marks worlds that were finished. The second is current and playable but does not
    // have it yet.
    EXPECT_FALSE(DataSaved::Get_Unlock_World(Type_Map::Map_2));
    EXPECT_EQ(DataSaved::Get_Curr_Index_World(), 1);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_1), course.checkpoints - 1) << "the finished world keeps its level";
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_2), -1);

    // The new world is loaded, armed and playable; everybody stands at its start.
    EXPECT_EQ(Map_Manager::Instance->Get_Map_Controller()->game_object().name(), "World_2");
    Seconds(0.6f);  // the camera's way back down included
    // Only the new copy may be left under the manager once frames have passed.
    EXPECT_EQ(Map_Manager::Instance->transform().child_count(), 1);
    for (auto& c : Points()->m_All_Check_Point_Controller) EXPECT_TRUE(c->Get_Is_Active_Check_Point());
    EXPECT_NEAR(glm::distance(h.player->transform().position(), test_course::kStart), 0.0f, 0.2f);
    // The animation shrank the models to nothing, so the load has to bring the full scale back for
    // the player and each AI runner.
    EXPECT_EQ(h.player->Get_Trans_Model()->local_scale(), glm::vec3(1.0f));
    for (AI_Controller* ai : h.ais) {
        EXPECT_NEAR(ai->transform().position().z, test_course::kStart.z - 2.0f, 0.3f);
        EXPECT_EQ(ai->Get_Character_Controller()->Get_Trans_Model()->local_scale(), glm::vec3(1.0f));
    }
    EXPECT_FALSE(h.game->Get_Is_Play_Anim_Change_Map());
    EXPECT_TRUE(h.canvas->Is_Open_UI_Gameplay());
    EXPECT_TRUE(h.canvas->Get_Active_Btn_Skip_Level());
    EXPECT_TRUE(h.game->m_Obj_Joystick->active_self());
    // One change of world opens the loading screen once, not once per runner or per event.
    EXPECT_EQ(h.overlays->Get_Count_Open_Loading_InGame(), 1);
    EXPECT_NEAR(h.camera->Get_Follow_Offset().y, 5.0f, 1e-3f);
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_World(), "World 2");
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 0/" + std::to_string(course.checkpoints));
}

TEST_F(World_Flow, LoadingAWorldRefreshesAGameplayScreenAlreadyUp) {
    Build(0);
    h.canvas->Open_UI_Gameplay();
    ASSERT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 0/" + std::to_string(course.checkpoints));
    test_course::Options longer = course;
    longer.checkpoints = course.checkpoints + 2;
    // With a single template any current world maps to it, since every index mod 1 is 0. The two
    // extra gates make a stale text visible.
    Map_Manager::Instance->m_All_Prefap_Maps = {test_course::make(longer)};
    Map_Manager::Instance->Load_Map();
    // No frame runs between the load and this check, so the load itself has to refresh the open
    // screen.
    EXPECT_EQ(h.canvas->Get_UI_Gameplay()->Get_Text_Progress(), "Progress: 0/" + std::to_string(longer.checkpoints));
}

TEST_F(World_Flow, TheCameraRisesForThePortalAndComesBack) {
    Build(1);
    h.game->On_Start_Play_Game();
    Seconds(2.1f);
    Run_Through_World();
    ASSERT_TRUE(Until([&] { return h.game->Get_Is_Play_Anim_Change_Map(); }, 5.0f));
    // Long enough for the camera to arrive at its raised offset, and well inside the 2 s of
    // animation, so it is measured before the way back begins.
    Seconds(0.6f);
    EXPECT_NEAR(h.camera->Get_Follow_Offset().y, h.game->m_Pos_Cam_End_Map.y, 1e-3f);
    // The flag is cleared only with the new world; the wait covers what is left of the animation
    // plus 1 s of loading.
    ASSERT_TRUE(Until([&] { return !h.game->Get_Is_Play_Anim_Change_Map(); }, 4.0f));
    Seconds(0.6f);
    EXPECT_NEAR(h.camera->Get_Follow_Offset().y, 5.0f, 1e-3f);
}

TEST_F(World_Flow, FinishingTheFourthWorldLeadsToTheFirstFromItsStart) {
    DataSaved::Set_Curr_Type_Map(Type_Map::Map_4);
    // Leaves the first world half way and marked as finished before the build. Wrapping round to
    // it must start it over at -1 instead of going on from level 2.
    DataSaved::Set_Current_Level(Type_Map::Map_1, 2);
    DataSaved::Set_Unlock_World(Type_Map::Map_1, true);
    Build(1);
    h.game->On_Start_Play_Game();
    Seconds(2.1f);
    Run_Through_World();
    // The whole way takes about 4 + 2 + 1 = 7 s, so ten leave some room.
    ASSERT_TRUE(Until([&] { return Time_Of("world_ready") >= 0.0; }, 10.0f));
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_1), -1);
    EXPECT_TRUE(DataSaved::Get_Unlock_World(Type_Map::Map_4));
    EXPECT_EQ(Map_Manager::Instance->Get_Map_Controller()->game_object().name(), "World_1");
    Seconds(0.3f);
    EXPECT_NEAR(glm::distance(h.player->transform().position(), test_course::kStart), 0.0f, 0.2f);
}

TEST_F(World_Flow, AnAIDeadAtThePortalComesBackInTheNewWorld) {
    Build(2);
    h.game->On_Start_Play_Game();
    Seconds(2.1f);
    Run_Through_World();
    ASSERT_TRUE(Until([&] { return h.game->Get_Is_Play_Anim_Change_Map(); }, 5.0f));
    const glm::vec3 portal = Map_Manager::Instance->Get_Map_Controller()->Get_Stage_End_Controller()->Get_Pos_Postal();
    Character_Controller* dead = h.ais.front()->Get_Character_Controller();
    // Marked dead only once the animation is running, so the runner cannot have come back by
    // itself before the portal draws the others in.
    dead->Set_Is_Died(true);
    ASSERT_TRUE(Until([&] { return Time_Of("world_change") >= 0.0; }, 3.0f));
    EXPECT_NEAR(glm::distance(dead->transform().position(), portal), 0.0f, 0.05f) << "drawn into the portal all the same";
    ASSERT_TRUE(Until([&] { return Time_Of("world_ready") >= 0.0; }, 2.0f));
    // Time for the return in the new world. The runner has to recover from both states at once:
    // alive and shown again, and back from the portal's zero scale.
    Seconds(0.5f);
    EXPECT_FALSE(dead->Get_Is_Died());
    EXPECT_TRUE(dead->Get_Trans_Model()->game_object().active_self());
    EXPECT_EQ(dead->Get_Trans_Model()->local_scale(), glm::vec3(1.0f));
    // It stands at the new world's AI start, not where it died or at the old portal.
    EXPECT_NEAR(dead->transform().position().z, test_course::kStart.z - 2.0f, 0.3f);
}

}  // namespace
}  // namespace race_test
