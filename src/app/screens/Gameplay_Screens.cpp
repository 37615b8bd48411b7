#include "app/screens/Gameplay_Screens.h"

#include "app/screens/Screen_Style.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/UI_Skip_Level.h"

namespace app {

using S = Screen_Style;
using engine::GameObject;
using engine::ui::RectSpec;
using engine::ui::UiBuilder;

namespace {

void build_joystick(GameObject& root, GameScene::Handles& h) {
    engine::Ref<Character_Controller> player(h.player);
    GameObject& stick = UiBuilder::joystick(root, "Joystick", RectSpec::at({0.0f, 0.0f}, {300, 350}, {560, 640}), 150.0f,
                                            glm::vec2(280.0f, 300.0f));
    if (auto* joystick = stick.get_component<engine::ui::Joystick>()) {
        engine::VirtualJoystick& control = joystick->control();
        control.on_move_start = [player] {
            if (player) player->On_Move_Start();
        };
        control.on_move = [player](glm::vec2 v) {
            if (player) player->On_Move(v);
        };
        control.on_move_end = [player] {
            if (player) player->On_Move_End();
        };
        h.game->m_Joystick_Control = joystick;
    }
    h.game->m_Obj_Joystick = &stick;
    GameObject& idle = UiBuilder::image(root, "Fake_Joystick", RectSpec::at({0.0f, 0.0f}, {300, 300}, {260, 260}),
                                        {1.0f, 1.0f, 1.0f, 0.35f}, "circle");
    // Only a picture: a press on it belongs to the joystick underneath.
    idle.get_component<engine::ui::Image>()->raycast_target = false;
    h.game->m_Fake_UI_Joystick = &idle;
}

void build_home(GameObject& root, Canvas_Gameplay& canvas, GameScene::Handles& h) {
    engine::Ref<Canvas_Gameplay> canvas_ref(&canvas);
    engine::Ref<Game_Controller> game(h.game);
    GameObject& home = S::Screen(root, "UI_Home", true);
    S::Label(home, "Title", RectSpec::at({0.5f, 0.7f}, {0, 0}, {900, 160}), "Obstacle Rush", S::kTitle, S::kWhite);
    S::Button(home, "Btn_Play", RectSpec::at({0.5f, 0.35f}, {0, 0}, {520, 180}), "Play", [canvas_ref, game] {
        if (!canvas_ref || !game) return;
        canvas_ref->Close_UI_Home();
        canvas_ref->Open_UI_Gameplay();
        SoundController::Play_Sound_Plays();
        game->On_Start_Play_Game();
    });
    canvas.m_UI_Home = &home;
}

void build_gameplay(GameObject& root, Canvas_Gameplay& canvas, GameScene::Handles& h) {
    engine::Ref<Character_Controller> player(h.player);
    GameObject& play = S::Screen(root, "UI_Gameplay");
    canvas.m_Label_World = S::Label(play, "Txt_World", RectSpec::at({0.5f, 1.0f}, {0, -90}, {700, 90}), "World 1", S::kHeading,
                                    S::kWhite)
                               .get_component<engine::ui::Text>();
    canvas.m_Label_Progress = S::Label(play, "Txt_Progress", RectSpec::at({0.5f, 1.0f}, {0, -170}, {700, 60}), "", S::kSmall,
                                       S::kWhite)
                                  .get_component<engine::ui::Text>();
    canvas.m_Slider_Progress =
        S::Bar(play, "Progress", RectSpec::at({0.5f, 1.0f}, {0, -230}, {700, 36})).get_component<engine::ui::Slider>();
    S::Button(play, "Btn_Jump", RectSpec::at({1.0f, 0.0f}, {-220, 260}, {260, 260}), "Jump", [player] {
        if (player) player->Jump();
    }, S::Look::Plain);
    canvas.m_Btn_Skip_Level = &S::Button(play, "Btn_Skip_Level", RectSpec::at({1.0f, 1.0f}, {-170, -120}, {280, 120}),
                                         "Skip", S::Call(canvas, &Canvas_Gameplay::_Btn_Skip_Level_OnClick));
    canvas.m_UI_Gameplay = &play;
}

void build_skip_level(GameObject& root, Canvas_Gameplay& canvas) {
    GameObject& skip = S::Screen(root, "UI_Skip_Level");
    auto& dialog = skip.add_component<UI_Skip_Level>();
    S::Dim(skip);
    GameObject& card = S::Card(skip, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {880, 620}));
    S::Label(card, "Txt_Offer", RectSpec::at({0.5f, 1.0f}, {0, -130}, {780, 120}), "Skip this level?", S::kHeading);
    S::Button(card, "Btn_Yes", RectSpec::at({0.5f, 0.0f}, {-200, 150}, {340, 160}), "Yes",
              S::Call(dialog, &UI_Skip_Level::_Btn_Yes_OnClick));
    S::Button(card, "Btn_No", RectSpec::at({0.5f, 0.0f}, {200, 150}, {340, 160}), "No",
              S::Call(dialog, &UI_Skip_Level::_Btn_No_OnClick), S::Look::Plain);
    canvas.m_UI_Skip_Level = &dialog;
}

}  // namespace

void Gameplay_Screens::Build(engine::Scene& scene, GameScene::Handles& h) {
    GameObject& root = UiBuilder::canvas(scene, "Canvas_Gameplay");
    auto& canvas = root.add_component<Canvas_Gameplay>();
    h.canvas = &canvas;
    // The joystick and its idle picture first, beneath the screens, so that the home screen and
    // the dialogs cover the controls.
    build_joystick(root, h);
    build_home(root, canvas, h);
    build_gameplay(root, canvas, h);
    build_skip_level(root, canvas);
}

}  // namespace app
