// The runners' looks and moods: skins from the catalogue and their drift, the animation driver,
// the footsteps, the emoji bubbles and the player's overtaking check.
#include <gtest/gtest.h>

#include "AI_World.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Canvas_Emoji.h"
#include "game/characters/Character_Animation.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Model_Character.h"
#include "game/characters/Player_Controller.h"
#include "game/foundation/Type_Emotion.h"
#include "game/foundation/Type_Skin_Character.h"
#include "game/game_flow/Game_Controller.h"

namespace {

using ai_test::AI_World;

// The skin copies under a runner's model holder (the old one goes at the end of the frame).
std::vector<Model_Character*> skins_of(Character_Controller& runner) {
    std::vector<Model_Character*> out;
    for (engine::Transform* child : runner.Get_Trans_Model()->children())
        if (auto* m = child->game_object().get_component<Model_Character>(); m && !child->game_object().is_destroy_requested())
            out.push_back(m);
    return out;
}

TEST(Skins, AnAIRunnerDriftsByTheRaceOffsetAndKeepsItsNewSkin) {
    AI_World w;
    w.race();
    Character_Controller& ai = w.ai({0.0f, 0.05f, 0.0f});
    Character_Controller& player = w.player({3.0f, 0.05f, 0.0f});
    player.m_Type_Skin_Character = Type_Skin_Character::Skin_4;
    ai.m_Type_Skin_Character = Type_Skin_Character::Skin_6;
    Game_Controller::Instance->m_Delta_Skin = 0;
    w.frames(1);  // first frames: skins built
    Game_Controller::Instance->m_Delta_Skin = 5;
    const struct {
        Type_Skin_Character expected;
        const char* name;
    } steps[] = {{Type_Skin_Character::Skin_3, "Skin_3"}, {Type_Skin_Character::Default, "Skin_Default"}};
    for (const auto& step : steps) {
        ai.Update_New_Skin();
        player.Update_New_Skin();
        w.frames(1);
        EXPECT_EQ(ai.m_Type_Skin_Character, step.expected);
        const auto skins = skins_of(ai);
        ASSERT_EQ(skins.size(), 1u);
        EXPECT_EQ(skins[0]->game_object().name(), step.name);
        EXPECT_FALSE(skins[0]->m_Is_Player);
        // The animator on the copy's root is the one the body and the driver feed.
        EXPECT_EQ(ai.m_Animator.get(), skins[0]->game_object().get_component<engine::Animator>());
        EXPECT_EQ(ai.m_Character_Animation->m_Anim.get(), ai.m_Animator.get());
        // The player keeps the skin set in the scene.
        EXPECT_EQ(player.m_Type_Skin_Character, Type_Skin_Character::Skin_4);
        ASSERT_EQ(skins_of(player).size(), 1u);
        EXPECT_TRUE(skins_of(player)[0]->m_Is_Player);
    }
}

TEST(Skins, WithoutACatalogueTheRunnerWearsThePlainFigure) {
    level_test::Hazard_World w;  // no catalogue, no templates
    Character_Controller& ai = w.ai({0.0f, 0.05f, 0.0f});
    w.frames(1);
    const auto skins = skins_of(ai);
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_TRUE(skins[0]->m_Pos_Canvas_Emoji);
    EXPECT_TRUE(ai.m_Animator);
}

TEST(Animation, TheDriverGivesSpeedTenWhileMovingAndResetsTheJumpFlag) {
    AI_World w;
    w.waypoint_row(6.0f, 100.0f);
    Character_Controller& ai = w.ai({0.0f, 0.05f, 0.0f});
    Character_Animation& driver = *ai.m_Character_Animation;
    w.frames(1);
    EXPECT_FLOAT_EQ(driver.m_Speed, 0.0f);
    w.seconds(1.0f);
    EXPECT_FLOAT_EQ(driver.m_Speed, 10.0f);
    engine::Animator& anim = *ai.m_Animator;
    EXPECT_TRUE(anim.is_in_state("Play"));  // running at any positive speed
    driver.Jump();
    EXPECT_FLOAT_EQ(anim.get_float("jump"), 10.0f);
    EXPECT_TRUE(anim.get_bool("is_jumpping"));
    w.seconds(0.3f);
    EXPECT_FALSE(anim.get_bool("is_jumpping"));
    // Without an animator the driver does nothing.
    driver.Set_Animator(nullptr);
    w.frames(2);
}

TEST(Animation, ThePlayersFootstepsPlayOnTheRunningCycle) {
    AI_World w;
    w.waypoint_row(6.0f, 100.0f);
    Character_Controller& player = w.player({-3.0f, 0.05f, 0.0f});
    w.ai({3.0f, 0.05f, 0.0f});  // runs too, silently
    w.frames(1);
    player.On_Move_Start();
    for (int i = 0; i < 120; ++i) {
        player.On_Move({0.0f, 1.0f});
        w.frames(1);
    }
    int steps = 0;
    for (const auto& s : w.events("sound"))
        if (s.fields.value("sound", -1) == static_cast<int>(Type_Sound::Character_Run)) ++steps;
    // Two foot contacts a cycle of 0.62 s at full speed, the player's only: about 6 in 2 s.
    EXPECT_GE(steps, 4);
    EXPECT_LE(steps, 8);
}

// A bubble over a runner: started by the spawner, shrinking away after a second.
TEST(Emotions, OneBubbleEveryTwoSecondsThatShrinksAwayAfterASecond) {
    AI_World w;
    Character_Controller& ai = w.ai({0.0f, 0.05f, 0.0f});
    w.frames(1);
    Model_Character& skin = *ai.m_Model_Character;
    engine::Transform& anchor = *skin.m_Pos_Canvas_Emoji;
    ai.Play_Anim_Emoji(Type_Emotion::Sad);
    w.frames(1);
    ASSERT_EQ(anchor.child_count(), 1);
    auto* bubble = anchor.get_child(0)->game_object().get_component<Canvas_Emoji>();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(bubble->m_Motion, Type_Emotion::Sad);
    const std::string icon = bubble->m_Icon->sprite;
    const auto& sad = Data_Manager::Instance->Get_Data_Emoji()->m_Icon_Emoji_Sad;
    EXPECT_NE(std::find(sad.begin(), sad.end(), icon), sad.end()) << icon;
    // A second request within 2 s is dropped, not queued.
    w.seconds(0.5f);
    ai.Play_Anim_Emoji(Type_Emotion::Happy);
    w.frames(1);
    EXPECT_EQ(anchor.child_count(), 1);
    EXPECT_EQ(anchor.get_child(0)->game_object().get_component<Canvas_Emoji>()->m_Motion, Type_Emotion::Sad);
    // Full size for a second, shrinking for a quarter, then gone.
    w.seconds(0.4f);
    EXPECT_FLOAT_EQ(anchor.get_child(0)->local_scale().x, 1.0f);
    w.seconds(0.25f);
    ASSERT_EQ(anchor.child_count(), 1);
    EXPECT_LT(anchor.get_child(0)->local_scale().x, 1.0f);
    w.seconds(0.2f);
    EXPECT_EQ(anchor.child_count(), 0);
    // Two seconds after the first, a new one is taken.
    w.seconds(0.8f);
    ai.Play_Anim_Emoji(Type_Emotion::Happy);
    w.frames(1);
    EXPECT_EQ(anchor.child_count(), 1);
    int shown = 0, dropped = 0;
    for (const auto& e : w.events("emoji", "AI")) (e.fields.value("shown", false) ? shown : dropped)++;
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(dropped, 1);
}

TEST(Emotions, TheBubbleTurnsToTheEmojiCamera) {
    AI_World w;
    Game_Controller& race = w.race();
    engine::GameObject& cam = w.scene().create("Cam_Emoji");
    cam.transform().set_position({10.0f, 2.4f, 0.0f});
    race.m_Cam_Emoji = &cam.transform();
    Character_Controller& ai = w.ai({0.0f, 0.05f, 0.0f});
    w.frames(1);
    ai.Play_Anim_Emoji(Type_Emotion::Happy);
    w.frames(2);
    engine::Transform& bubble = *ai.m_Model_Character->m_Pos_Canvas_Emoji->get_child(0);
    const glm::vec3 to_cam = glm::normalize(cam.transform().position() - bubble.position());
    EXPECT_GT(glm::dot(bubble.forward(), to_cam), 0.99f);
}

struct Rivals : AI_World {
    Game_Controller* game = nullptr;
    Character_Controller* me = nullptr;
    Player_Controller* check = nullptr;
    std::vector<AI_Controller*> ais;

    Rivals() {
        game = &race();
        me = &player({0.0f, 0.05f, 0.0f});
        game->m_Player = me;
        check = me->game_object().get_component<Player_Controller>();
        for (int i = 0; i < 3; ++i) {
            AI_Controller* a = &brain(Type_AI::Smart, {-4.0f + 4.0f * static_cast<float>(i), 0.05f, 5.0f}, "AI_" + std::to_string(i + 1));
            game->m_All_AIs.emplace_back(a);
            ais.push_back(a);
        }
        frames(1);
    }
    int happy_bubbles() const {
        int n = 0;
        for (const auto& e : events("emoji", "Player")) n += e.fields.value("shown", false) && e.fields.value("emotion", -1) == 0;
        return n;
    }
};

TEST(Emotions, OvertakingTwoRivalsInOneFrameGivesOneHappyBubbleAndBothLeaveTheList) {
    Rivals r;
    r.ais[2]->transform().set_position({4.0f, 0.05f, -3.0f});  // behind: never listed
    r.me->On_Move_Start();
    ASSERT_EQ(r.check->m_All_AI_Check_Happy.size(), 2u);
    r.me->transform().set_position({0.0f, 0.05f, 8.0f});
    r.frames(1);
    EXPECT_EQ(r.happy_bubbles(), 1);
    EXPECT_TRUE(r.check->m_All_AI_Check_Happy.empty());
    // Not steering: no check.
    r.me->On_Move_End();
    r.me->On_Move_Start();
    EXPECT_TRUE(r.check->m_All_AI_Check_Happy.empty());  // all behind now
}

TEST(Emotions, ARivalThatDiesBeforeBeingOvertakenNeverCounts) {
    Rivals r;
    r.me->On_Move_Start();
    ASSERT_EQ(r.check->m_All_AI_Check_Happy.size(), 3u);
    r.ais[0]->Get_Character_Controller()->Set_Is_Died(true);
    r.frames(1);
    EXPECT_EQ(r.check->m_All_AI_Check_Happy.size(), 2u);
    EXPECT_EQ(r.happy_bubbles(), 0);
}

TEST(Emotions, AnAIShowsHappyOnGettingAheadAndSadOnFallingBehindOnce) {
    Rivals r;
    AI_Controller& ai = *r.ais[1];
    // Ahead of the player from the start: happy once.
    r.frames(5);
    auto moods = [&] {
        std::vector<int> out;
        for (const auto& e : r.events("ai_pass", "AI_2")) out.push_back(e.fields.value("ahead", false) ? 0 : 1);
        return out;
    };
    EXPECT_EQ(moods(), (std::vector<int>{0}));
    r.me->transform().set_position({0.0f, 0.05f, ai.transform().position().z + 5.0f});
    r.frames(5);
    EXPECT_EQ(moods(), (std::vector<int>{0, 1}));
    EXPECT_FALSE(ai.m_Is_Pass_Player);
}

}  // namespace
