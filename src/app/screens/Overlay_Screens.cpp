#include "app/screens/Overlay_Screens.h"

#include "app/screens/Screen_Style.h"
#include "engine/scene/GameObject.h"
#include "game/ui/Global_Canvas_Manager.h"

namespace app {

using S = Screen_Style;
using engine::ui::RectSpec;

void Overlay_Screens::Build(Global_Canvas_Manager& overlays) {
    engine::GameObject& root = overlays.game_object();

    engine::GameObject& loading = S::Screen(root, "UI_Loading_InGame");
    S::Dim(loading, 1.0f);
    S::Label(loading, "Txt_Load", RectSpec::at({0.5f, 0.5f}, {0, 0}, {900, 120}), "Loading...", S::kHeading, S::kWhite);
    overlays.m_UI_Loading_InGame = &loading;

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
