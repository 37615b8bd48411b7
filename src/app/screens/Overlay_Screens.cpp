#include "app/screens/Overlay_Screens.h"

#include "app/screens/Screen_Style.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/LoadDataGamePlay.h"
#include "game/ui/UiSlideLoadingToGame.h"

namespace app {

using S = Screen_Style;
using engine::GameObject;
using engine::ui::RectSpec;
using engine::ui::UiBuilder;

// A full-screen night backdrop with the game's name, the look of both loading screens.
GameObject& Overlay_Screens::Loading_Backdrop(GameObject& screen) {
    GameObject& bg = UiBuilder::image(screen, "BG", RectSpec::fill(), S::kNight, "");
    // Soft light from above, where the title stands.
    UiBuilder::image(screen, "Glow", RectSpec{{0, 0.45f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, glm::vec4(0.2f, 0.3f, 0.6f, 0.35f), "");
    UiBuilder::image(screen, "Ic_Star_1", RectSpec::at({0.2f, 0.82f}, {0, 0}, {60, 60}), glm::vec4(1, 1, 1, 0.5f), "star");
    UiBuilder::image(screen, "Ic_Star_2", RectSpec::at({0.82f, 0.74f}, {0, 0}, {44, 44}), glm::vec4(1, 1, 1, 0.35f), "star");
    UiBuilder::image(screen, "Ic_Star_3", RectSpec::at({0.7f, 0.9f}, {0, 0}, {30, 30}), glm::vec4(1, 1, 1, 0.4f), "star");
    S::Label(screen, "Title", RectSpec::at({0.5f, 0.62f}, {0, 0}, {980, 170}), "Obstacle Rush", S::kTitle * 1.2f, S::kWhite);
    return bg;
}

void Overlay_Screens::Build_Loading_InGame(Global_Canvas_Manager& overlays) {
    // The holder stays active; the screen under it shows while the bar runs.
    GameObject& holder = UiBuilder::panel(overlays.game_object(), "LoadDataGamePlay", RectSpec::fill());
    auto& loading = holder.add_component<LoadDataGamePlay>();
    GameObject& screen = S::Screen(holder, "UI_Loading_InGame");
    Loading_Backdrop(screen);
    S::Label(screen, "Txt_Next", RectSpec::at({0.5f, 0.62f}, {0, -150}, {900, 80}), "Next world", S::kHeading, S::kSun);
    auto& bar = screen.add_component<UiSlideLoadingToGame>();
    bar.imageSlider = S::Bar(screen, "Slider", RectSpec::at({0.5f, 0.3f}, {0, 0}, {760, 48})).get_component<engine::ui::Slider>();
    bar.txt_Load = S::Label(screen, "Txt_Load", RectSpec::at({0.5f, 0.3f}, {0, -90}, {760, 70}), "Loading...0%", S::kBody,
                            S::kWhite)
                       .get_component<engine::ui::Text>();
    // The place a banner takes once the bar has run.
    bar.m_Obj_Ads = &UiBuilder::panel(holder, "Obj_Ads", RectSpec{{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 160}});
    loading.ui_SlideLoadingToGame = &bar;
    loading.canvasLoading = &screen;
    overlays.m_UI_Loading_InGame = &loading;
}

void Overlay_Screens::Build(Global_Canvas_Manager& overlays) {
    GameObject& root = overlays.game_object();

    Build_Loading_InGame(overlays);

    engine::GameObject& offline = S::Screen(root, "UI_No_Connection");
    S::Dim(offline);
    engine::GameObject& card = S::Card(offline, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {860, 600}));
    S::Label(card, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -120}, {760, 110}), "No connection", S::kHeading);
    S::Label(card, "Txt_Body", RectSpec::at({0.5f, 0.5f}, {0, 20}, {760, 140}), "Check your internet and try again.",
             S::kSmall, S::kSlate);
    S::Button(card, "Btn_Cancel_No_Connection", RectSpec::at({0.5f, 0.0f}, {0, 130}, {420, 150}), "OK",
              S::Call(overlays, &Global_Canvas_Manager::_Btn_No_Connection_Cancel_OnClick));
    overlays.m_UI_No_Connection = &offline;

    overlays.m_UI_Time_Break = &S::Screen(root, "UI_Time_Break");
    overlays.m_UI_Loading_Inter = &S::Screen(root, "UI_Loading_Inter");
}

}  // namespace app
