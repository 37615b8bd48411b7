/*
 * Builds the race HUD, home, skip-level, pause and settings screens in code and connects them to
 * the game's components. Build makes the canvas, stores its Canvas_Gameplay in h.canvas and runs
 * one builder per screen; each adds the screen's own component, binds buttons to its methods and
 * registers it on the canvas, filling widget fields where the component has them. The HUD builder
 * must run before the home builder, because build_joystick sets h.game->m_Fake_UI_Joystick, which
 * build_home copies. h.game must point to a live controller before Build is called.
 */
#include "app/screens/Gameplay_Screens.h"

#include <array>
#include <string>

#include "app/screens/Screen_Style.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Item_UI_Map.h"
#include "game/ui/UI_Gameplay.h"
#include "game/ui/UI_Home.h"
#include "game/ui/UI_Pause.h"
#include "game/ui/UI_Race_Place.h"
#include "game/ui/UI_Setting.h"
#include "game/ui/UI_Skip_Level.h"

namespace app {

using S = Screen_Style;
using engine::GameObject;
using engine::ui::Image;
using engine::ui::RectSpec;
using engine::ui::Text;
using engine::ui::UiBuilder;

namespace {

// One hue per world, so that a card reads at a glance.
constexpr std::array<glm::vec4, 4> kWorld_Colors{{
    {0.36f, 0.74f, 0.36f, 1.0f},
    {0.98f, 0.62f, 0.2f, 1.0f},
    {0.36f, 0.6f, 0.95f, 1.0f},
    {0.72f, 0.42f, 0.9f, 1.0f},
}};

void build_joystick(GameObject& root, GameScene::Handles& h) {
    // The callbacks copy this reference and outlive the function, so they test it on each use;
    // with no player behind it the stick does nothing.
    engine::Ref<Character_Controller> player(h.player);
    // Joystick, idle picture, Play and the jump button are all placed from S::kBottom_Clear, so
    // changing it moves them together. The world cards and their heading use fixed heights, so a
    // larger value brings Play closer to the cards.
    GameObject& stick = UiBuilder::joystick(root, "Joystick", RectSpec::at({0.0f, 0.0f}, {300, S::kBottom_Clear + 200}, {560, 640}), 150.0f,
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
    // The live stick and the idle picture are siblings under root, so either can be shown or
    // hidden without touching the other.
    h.game->m_Obj_Joystick = &stick;
    GameObject& idle = UiBuilder::image(root, "Fake_Joystick", RectSpec::at({0.0f, 0.0f}, {300, S::kBottom_Clear + 150}, {260, 260}),
                                        {1.0f, 1.0f, 1.0f, 0.35f}, "circle");
    // Only a picture: a press on it belongs to the joystick underneath.
    idle.get_component<Image>()->raycast_target = false;
    h.game->m_Fake_UI_Joystick = &idle;
}

// A label with a soft dark copy under it, legible over the bright 3D scene.
GameObject& shadowed_label(GameObject& parent, const std::string& name, const RectSpec& rect, const std::string& text,
                           float size) {
    RectSpec under = rect;
    // Both corners move by the same amount, so the copy keeps the label's size and only shifts by
    // 6 units.
    under.offset_min += glm::vec2(0.0f, -6.0f);
    under.offset_max += glm::vec2(0.0f, -6.0f);
    // The shadow is made first so that the label lies over it, and its alpha is 2.2 times that of
    // kShadow. It holds its own copy of the text: writing to the returned label later leaves the
    // shadow with the old words.
    S::Label(parent, name + "_Shadow", under, text, size, S::kShadow * glm::vec4(1, 1, 1, 2.2f));
    return S::Label(parent, name, rect, text, size, S::kWhite);
}

// ---- home ----

Item_UI_Map& build_world_card(GameObject& grid, UI_Home& home, int world, const RectSpec& rect) {
    // world counts from 0 and the names from 1: world 0 gives Btn_World_1 and "World 1". It must
    // stay within 0 to 3, since it also indexes kWorld_Colors.
    const std::string number = std::to_string(world + 1);
    GameObject& card = UiBuilder::image(grid, "Btn_World_" + number, rect, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), "");
    auto& item = card.add_component<Item_UI_Map>();
    item.m_UI_Home = &home;
    item.m_Type_Map = static_cast<Type_Map>(world);

    // Everything drawn sits on the face, which the press shrinks.
    GameObject& face = UiBuilder::image(card, "Face", RectSpec::fill(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), "");
    // The face takes no presses, so they reach the card, which is invisible itself and carries the
    // button.
    face.get_component<Image>()->raycast_target = false;
    auto& button = card.add_component<engine::ui::Button>();
    button.target_graphic = face.get_component<Image>();
    button.add_listener(S::Call(item, &Item_UI_Map::_On_Item_Click));

    // The equal and opposite insets shift the shadow by 14 without changing its height.
    GameObject& shadow = UiBuilder::image(face, "Shadow", RectSpec::fill({0, -14}, {0, 14}), S::kShadow, "rounded");
    shadow.get_component<Image>()->corner_radius = 40.0f;
    // The current world stands out in the main colour with a white inner card.
    GameObject& select = UiBuilder::image(face, "BG_Select", RectSpec::fill(), S::kSun, "rounded");
    select.get_component<Image>()->corner_radius = 40.0f;
    GameObject& normal = UiBuilder::image(face, "BG_Normal", RectSpec::fill({12, 12}, {12, 12}), S::kPaper, "rounded");
    normal.get_component<Image>()->corner_radius = 30.0f;
    // Same inset and radius as BG_Normal, so the selected card is the same sheet with a coloured
    // rim: on a card of 450 by 290 the sheet is 426 by 266.
    UiBuilder::image(select, "Inner", RectSpec::fill({12, 12}, {12, 12}), S::kPaper, "rounded")
        .get_component<Image>()
        ->corner_radius = 30.0f;
    // The selected, normal, progress, locked and finished parts are all built for each card and
    // none is hidden here; the item gets references to them.
    item.m_BG_Select = &select;
    item.m_BG_Normal = &normal;

    // The world's hue as a badge with its number.
    GameObject& badge = UiBuilder::image(face, "Badge", RectSpec::at({0.0f, 1.0f}, {86, -86}, {104, 104}),
                                         kWorld_Colors[static_cast<std::size_t>(world)], "circle");
    S::Label(badge, "Txt_Number", RectSpec::fill(), number, S::kHeading, S::kWhite);

    GameObject& progress = UiBuilder::panel(face, "Layout_Progress", RectSpec::fill());
    // m_Txt_World ends up with two labels: entry 0 beside the badge, entry 1 the name that goes
    // with the lock. Both start with the same text, and a change of name has to reach both.
    item.m_Txt_World.push_back(S::Text_Of(S::Label(progress, "Txt_World", RectSpec::at({0.0f, 1.0f}, {270, -86}, {250, 80}),
                                                 "World " + number, S::kBody, S::kInk, Text::Align::Left)));
    item.m_Slider =
        S::Bar(progress, "Slider", RectSpec::at({0.5f, 0.0f}, {0, 110}, {340, 36})).get_component<engine::ui::Slider>();
    item.m_Txt_Progress = S::Text_Of(S::Label(progress, "Txt_Progress", RectSpec::at({0.5f, 0.0f}, {0, 52}, {340, 56}), "",
                                           S::kSmall, S::kSlate));
    item.m_Layout_Progress = &progress;

    // Locked: the card greys over with a lock and the name underneath.
    GameObject& lock = UiBuilder::image(face, "BG_Lock", RectSpec::fill({12, 12}, {12, 12}), glm::vec4(0.32f, 0.35f, 0.46f, 0.9f),
                                        "rounded");
    lock.get_component<Image>()->corner_radius = 30.0f;
    UiBuilder::image(lock, "Ic_Lock", RectSpec::at({0.5f, 0.5f}, {0, 30}, {120, 120}), S::kWhite, "lock");
    item.m_BG_Lock = &lock;
    // Made after BG_Lock and beside it, so the name lies over the grey and is switched separately
    // from it.
    GameObject& locked_name = UiBuilder::panel(face, "Obj_Txt_World", RectSpec::fill());
    item.m_Txt_World.push_back(S::Text_Of(S::Label(locked_name, "Txt_World", RectSpec::at({0.5f, 0.0f}, {0, 62}, {340, 70}),
                                                 "World " + number, S::kBody, S::kWhite)));
    item.m_Obj_Txt_World = &locked_name;

    // Finished: a green tick badge at the corner.
    GameObject& tick = UiBuilder::image(face, "Ic_Tick", RectSpec::at({1.0f, 1.0f}, {-30, -30}, {110, 110}), S::kGrass, "circle");
    UiBuilder::image(tick, "Tick", RectSpec::at({0.5f, 0.5f}, {0, 0}, {64, 64}), S::kWhite, "tick");
    item.m_Ic_Tick = &tick;
    return item;
}

void build_home(GameObject& root, Canvas_Gameplay& canvas, GameScene::Handles& h) {
    GameObject& screen = S::Screen(root, "UI_Home", true);
    auto& home = screen.add_component<UI_Home>();
    home.m_Obj_Btn_Fake_Joystick = h.game->m_Fake_UI_Joystick;

    // The race waits behind a light veil that darkens towards the cards.
    UiBuilder::image(screen, "Veil", RectSpec::fill(), glm::vec4(0.05f, 0.08f, 0.2f, 0.25f), "");
    // Anchored from the bottom edge to 0.62 of the height with no offsets, so it covers the lower
    // 62 percent at whatever screen size.
    UiBuilder::image(screen, "Shade", RectSpec{{0, 0}, {1, 0.62f}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, glm::vec4(0.04f, 0.06f, 0.16f, 0.55f),
                     "");

    shadowed_label(screen, "Title", RectSpec::at({0.5f, 1.0f}, {0, -230}, {980, 170}), "Obstacle Rush", S::kTitle * 1.2f);
    shadowed_label(screen, "Subtitle", RectSpec::at({0.5f, 1.0f}, {0, -350}, {900, 70}), "Run, jump, reach the portal!",
                   S::kSmall);
    S::Icon_Button(screen, "Btn_Setting", RectSpec::at({1.0f, 1.0f}, {-110, -110}, {140, 140}), "gear",
                   S::Call(home, &UI_Home::_Btn_Setting_OnClick));

    S::Label(screen, "Txt_Choose", RectSpec::at({0.5f, 0.0f}, {0, 1110}, {900, 80}), "Choose a world", S::kHeading, S::kWhite);
    GameObject& grid = UiBuilder::panel(screen, "Maps", RectSpec::at({0.5f, 0.0f}, {0, 760}, {960, 640}));
    for (int w = 0; w < 4; ++w) {
        // Two columns and two rows around the grid's centre: world 0 at (-240, 160), 1 at (240,
        // 160), 2 at (-240, -160), 3 at (240, -160). Cards of 450 by 290 on a pitch of 480 by 320
        // leave gaps of 30 both ways.
        const glm::vec2 cell{w % 2 == 0 ? -240.0f : 240.0f, w < 2 ? 160.0f : -160.0f};
        // Added in world order, so the index in m_All_Item_Maps is the world's number counted from
        // 0.
        home.m_All_Item_Maps.emplace_back(&build_world_card(grid, home, w, RectSpec::at({0.5f, 0.5f}, cell, {450, 290})));
    }
    S::Button(screen, "Btn_Play", RectSpec::at({0.5f, 0.0f}, {0, S::kBottom_Clear + 100}, {620, 200}), "Play",
              S::Call(home, &UI_Home::_Btn_Play_On_Click));
    canvas.m_UI_Home = &home;
}

// ---- gameplay ----

void build_gameplay(GameObject& root, Canvas_Gameplay& canvas, GameScene::Handles& h) {
    GameObject& screen = S::Screen(root, "UI_Gameplay");
    auto& hud = screen.add_component<UI_Gameplay>();
    hud.m_Character_Controller = h.player;
    // The joystick and its idle picture belong to the race's screen, beneath its buttons: they
    // never show over the home screen or the portal animation.
    build_joystick(screen, h);

    // World and progress on a dark pill, legible over any sky.
    GameObject& pill = UiBuilder::image(screen, "Panel_Progress", RectSpec::at({0.5f, 1.0f}, {0, -150}, {500, 220}),
                                        glm::vec4(0.04f, 0.06f, 0.16f, 0.55f), "rounded");
    pill.get_component<Image>()->corner_radius = 60.0f;
    // The pill is only a backdrop, so presses on it go on to what lies beneath.
    pill.get_component<Image>()->raycast_target = false;
    // "World 1" stands until something writes to m_Txt_World; the progress text starts empty.
    hud.m_Txt_World = S::Text_Of(S::Label(pill, "Txt_World", RectSpec::at({0.5f, 1.0f}, {0, -52}, {440, 80}), "World 1",
                                       S::kHeading, S::kWhite));
    hud.m_Txt_Progress = S::Text_Of(S::Label(pill, "Txt_Progress", RectSpec::at({0.5f, 1.0f}, {0, -118}, {440, 56}), "", S::kSmall,
                                          S::kWhite));
    hud.m_Progress = S::Bar(pill, "Progress", RectSpec::at({0.5f, 0.0f}, {0, 44}, {420, 34}), S::kSun,
                            glm::vec4(1.0f, 1.0f, 1.0f, 0.25f))
                         .get_component<engine::ui::Slider>();

    S::Icon_Button(screen, "Btn_Pause", RectSpec::at({0.0f, 1.0f}, {110, -110}, {140, 140}), "pause",
                   S::Call(hud, &UI_Gameplay::_Btn_Pause_OnClick));
    // The race place under the pause button, on a pill of its own: a component with its label.
    GameObject& place = UiBuilder::image(screen, "Panel_Place", RectSpec::at({0.0f, 1.0f}, {170, -262}, {280, 104}),
                                         glm::vec4(0.04f, 0.06f, 0.16f, 0.55f), "rounded");
    place.get_component<Image>()->corner_radius = 52.0f;
    place.get_component<Image>()->raycast_target = false;
    place.add_component<UI_Race_Place>().m_Txt_Place =
        S::Text_Of(S::Label(place, "Txt_Place", RectSpec::fill(), "", S::kHeading, S::kSun));
    // The rewarded skip: a video badge says what it costs.
    GameObject& skip = S::Button(screen, "Btn_Skip_Level", RectSpec::at({1.0f, 1.0f}, {-130, -110}, {200, 140}), "",
                                 S::Call(hud, &UI_Gameplay::_Btn_Skip_Level_OnClick), S::Look::Secondary);
    // The button was made with an empty caption; its picture and word are placed on the face by
    // hand.
    GameObject& skip_face = S::Face_Of(skip);
    S::Picture(skip_face, "Icon", RectSpec::at({0.5f, 0.5f}, {0, 18}, {90, 70}), "skip");
    S::Label(skip_face, "Text", RectSpec::at({0.5f, 0.0f}, {0, 30}, {200, 44}), "Skip", 40.0f, S::kWhite);
    // Parented to the button and not to its face, so the badge does not follow what is done to the
    // face.
    S::Picture(skip, "Ic_Video", RectSpec::at({1.0f, 0.0f}, {-6, 2}, {64, 48}), "video", S::kSun);
    hud.m_Btn_Skip_Level = &skip;

    GameObject& jump = S::Icon_Button(screen, "Btn_Jump", RectSpec::at({1.0f, 0.0f}, {-230, S::kBottom_Clear + 150}, {300, 300}), "jump",
                                      S::Call(hud, &UI_Gameplay::_Btn_Jump_OnClick), S::Look::Primary);
    // Should the helper return an object without a Button, the press scale is left alone instead
    // of reaching through null.
    if (auto* button = jump.get_component<engine::ui::Button>()) button->pressed_scale = 0.9f;
    canvas.m_UI_Gameplay = &hud;
}

// ---- settings and pause ----

// Fills a settings panel: the three toggles with their "off" marks and the exit button. The
// card is the panel that shows and shrinks.
GameObject& build_settings_panel(GameObject& screen, UI_Setting& panel, const std::string& title, float card_height) {
    // Made with 0.0f, where the skip-level dialog takes the default, and its image is handed to
    // the panel as m_BG.
    GameObject& bg = S::Dim(screen, 0.0f);
    panel.m_BG = bg.get_component<Image>();
    // The panel and its shadow show and shrink together.
    GameObject& anim = UiBuilder::panel(screen, "Anim_Tween", RectSpec::at({0.5f, 0.5f}, {0, 0}, {900, card_height}));
    panel.m_Anim_Tween = &anim.transform();
    GameObject& card = S::Card(anim, "Panel", RectSpec::fill());
    S::Label(card, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -110}, {800, 110}), title, S::kTitle * 0.8f);

    // The group hangs from the card's top edge and the callers' buttons from its bottom edge, so
    // card_height only changes the room between them.
    GameObject& group = UiBuilder::panel(card, "Group_Button", RectSpec::at({0.5f, 1.0f}, {0, -390}, {840, 330}));
    panel.groupButtonSetting = &group;
    // One row per toggle. The pointers to members say which UI_Setting handler, button field and
    // off-mark field a row belongs to, so one loop wires all three. Another toggle needs a row
    // here and a change to the loop's count and spacing.
    struct Toggle {
        const char* name;
        const char* icon;
        const char* caption;
        void (UI_Setting::*handler)();
        engine::Ref<engine::ui::Button> UI_Setting::*button;
        engine::Ref<GameObject> UI_Setting::*off;
    };
    const Toggle toggles[] = {
        {"Btn_Music", "music", "Music", &UI_Setting::_On_Click_Btn_Music, &UI_Setting::btnMusic, &UI_Setting::musicOff},
        {"Btn_Sound", "sound", "Sound", &UI_Setting::_On_Click_Btn_Sound, &UI_Setting::btnSound, &UI_Setting::soundOff},
        {"Btn_Vibration", "vibration", "Vibration", &UI_Setting::_On_Click_Btn_Vibration, &UI_Setting::btnVibration,
         &UI_Setting::vibrationOff},
    };
    for (int i = 0; i < 3; ++i) {
        const Toggle& t = toggles[i];
        // Centres the row: i = 0, 1, 2 gives x = -280, 0, 280, so buttons 220 wide stand 60 apart.
        const float x = (static_cast<float>(i) - 1.0f) * 280.0f;
        GameObject& b = S::Icon_Button(group, t.name, RectSpec::at({0.5f, 1.0f}, {x, -120}, {220, 220}), t.icon,
                                       S::Call(panel, t.handler), S::Look::Secondary);
        // Member access binds tighter than .*, so t.button is read first and then picks the field
        // of panel.
        panel.*t.button = b.get_component<engine::ui::Button>();
        // Off: the button greys over and a stroke crosses its picture.
        GameObject& off = S::Picture(S::Face_Of(b), "Off", RectSpec::fill(), "circle", glm::vec4(0.35f, 0.38f, 0.5f, 0.65f));
        // A child of Off, so the stroke comes and goes with the grey disc.
        S::Picture(off, "Slash", RectSpec::at({0.5f, 0.5f}, {0, 0}, {170, 170}), "slash", S::kBerry);
        panel.*t.off = &off;
        S::Label(group, std::string("Txt_") + t.caption, RectSpec::at({0.5f, 1.0f}, {x, -280}, {260, 60}), t.caption, S::kSmall,
                 S::kSlate);
    }
    // The exit button is left to the caller, which adds it to this card and sets panel.btnExit.
    // Being on the card puts it below Anim_Tween, so it moves with the toggles.
    return card;
}

void build_setting(GameObject& root, Canvas_Gameplay& canvas) {
    GameObject& screen = S::Screen(root, "UI_Setting");
    auto& panel = screen.add_component<UI_Setting>();
    GameObject& card = build_settings_panel(screen, panel, "Settings", 820);
    panel.btnExit = S::Button(card, "Btn_Close", RectSpec::at({0.5f, 0.0f}, {0, 130}, {520, 160}), "Done",
                              S::Call(panel, &UI_Setting::OnClickExit))
                        .get_component<engine::ui::Button>();
    canvas.m_UI_Setting = &panel;
}

void build_pause(GameObject& root, Canvas_Gameplay& canvas) {
    GameObject& screen = S::Screen(root, "UI_Pause");
    // UI_Pause is passed on as a UI_Setting, so the shared builder fills the fields it inherits.
    auto& panel = screen.add_component<UI_Pause>();
    // 180 taller than the settings card, to make room for a second button under Resume.
    GameObject& card = build_settings_panel(screen, panel, "Paused", 1000);
    panel.btnExit = S::Button(card, "Btn_Resume", RectSpec::at({0.5f, 0.0f}, {0, 310}, {560, 160}), "Resume",
                              S::Call(panel, &UI_Pause::OnClickExit))
                        .get_component<engine::ui::Button>();
    GameObject& home = S::Button(card, "Btn_Home", RectSpec::at({0.5f, 0.0f}, {0, 125}, {560, 140}), "Home",
                                 S::Call(panel, &UI_Pause::_Btn_Home_OnClick), S::Look::Plain);
    // The label makes room for a house at its left.
    S::Picture(S::Face_Of(home), "Icon", RectSpec::at({0.0f, 0.5f}, {90, 0}, {76, 76}), "home", S::kInk);
    canvas.m_UI_Pause = &panel;
}

// ---- skip-level dialog ----

void build_skip_level(GameObject& root, Canvas_Gameplay& canvas) {
    // Unlike the settings panels, this dialog is given no references to its widgets: only the two
    // button handlers tie it to them.
    GameObject& screen = S::Screen(root, "UI_Skip_Level");
    auto& dialog = screen.add_component<UI_Skip_Level>();
    // Made before the card, so that it lies behind it.
    S::Dim(screen);
    GameObject& card = S::Card(screen, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {900, 860}));
    GameObject& icon = UiBuilder::image(card, "Ic_Skip", RectSpec::at({0.5f, 1.0f}, {0, -150}, {190, 190}), S::kSky, "circle");
    UiBuilder::image(icon, "Icon", RectSpec::at({0.5f, 0.5f}, {0, 0}, {110, 90}), S::kWhite, "skip");
    S::Label(card, "Txt_Offer", RectSpec::at({0.5f, 1.0f}, {0, -330}, {800, 110}), "Stuck here?", S::kTitle * 0.8f);
    S::Label(card, "Txt_Body", RectSpec::at({0.5f, 1.0f}, {0, -440}, {800, 120}), "Watch a video to skip\nthis level.", S::kBody,
             S::kSlate);
    GameObject& yes = S::Button(card, "Btn_Yes", RectSpec::at({0.5f, 0.0f}, {0, 270}, {620, 160}), "Skip level",
                                S::Call(dialog, &UI_Skip_Level::_Btn_Yes_OnClick));
    S::Picture(S::Face_Of(yes), "Ic_Video", RectSpec::at({0.0f, 0.5f}, {80, 0}, {86, 64}), "video", S::kInk);
    S::Button(card, "Btn_No", RectSpec::at({0.5f, 0.0f}, {0, 100}, {620, 130}), "No, thanks",
              S::Call(dialog, &UI_Skip_Level::_Btn_No_OnClick), S::Look::Plain);
    canvas.m_UI_Skip_Level = &dialog;
}

}  // namespace

void Gameplay_Screens::Build(engine::Scene& scene, GameScene::Handles& h) {
    GameObject& root = UiBuilder::canvas(scene, "Canvas_Gameplay");
    auto& canvas = root.add_component<Canvas_Gameplay>();
    h.canvas = &canvas;
    // Later children lie over earlier ones, so this order is also the stacking: the HUD at the
    // bottom, then home, the skip-level dialog, pause, and settings on top.
    build_gameplay(root, canvas, h);
    build_home(root, canvas, h);
    build_skip_level(root, canvas);
    build_pause(root, canvas);
    build_setting(root, canvas);
}

}  // namespace app
