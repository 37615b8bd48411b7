/*
 * Builds the overlays that draw above the gameplay screens and wires each one to the component
 * that runs it. The steps are alike throughout: make a panel, attach its component, add the styled
 * pieces, then store pointers to the pieces that change in the component and a pointer to the
 * component in the holder. Siblings made later draw over earlier ones, so the order of the build
 * calls is also the stacking order. Apart from the start-up screen, each screen is built hidden
 * and stays so until something activates it.
 */
#include "app/screens/Overlay_Screens.h"

#include <string>
#include <tuple>

#include "app/screens/Screen_Style.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/ads/AdManager.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/LoadDataGamePlay.h"
#include "game/ui/UI_Loading_Inter.h"
#include "game/ui/UI_No_Connection.h"
#include "game/ui/UI_Time_Break.h"
#include "game/ui/UILoadManager.h"
#include "game/ui/UISlider.h"
#include "game/ui/UiSlideLoadingToGame.h"

namespace app {

using S = Screen_Style;
using engine::GameObject;
using engine::ui::RectSpec;
using engine::ui::UiBuilder;

// A full-screen night backdrop with the game's name, the look of both loading screens.
GameObject& Overlay_Screens::Loading_Backdrop(GameObject& screen) {
    // Goes in before the glows, stars and title because later siblings draw on top; the opaque
    // night colour would cover them otherwise.
    GameObject& bg = UiBuilder::image(screen, "BG", RectSpec::fill(), S::kNight, "");
    // Soft rings of light around the title.
    for (int i = 0; i < 3; ++i) {
        // The sizes run 1500, 1120, 740 around one centre. Each circle has an alpha of only 0.1,
        // so the light builds up towards the middle, where all three overlap behind the title.
        const float size = 1500.0f - 380.0f * static_cast<float>(i);
        S::Picture(screen, "Glow_" + std::to_string(i + 1), RectSpec::at({0.5f, 0.62f}, {0, 0}, {size, size}), "circle",
                   glm::vec4(0.3f, 0.42f, 0.85f, 0.1f));
    }
    S::Picture(screen, "Ic_Star_1", RectSpec::at({0.2f, 0.82f}, {0, 0}, {60, 60}), "star", glm::vec4(1, 1, 1, 0.5f));
    S::Picture(screen, "Ic_Star_2", RectSpec::at({0.82f, 0.74f}, {0, 0}, {44, 44}), "star", glm::vec4(1, 1, 1, 0.35f));
    S::Picture(screen, "Ic_Star_3", RectSpec::at({0.7f, 0.9f}, {0, 0}, {30, 30}), "star", glm::vec4(1, 1, 1, 0.4f));
    S::Label(screen, "Title", RectSpec::at({0.5f, 0.62f}, {0, 0}, {980, 170}), "Obstacle Rush", S::kTitle * 1.2f, S::kWhite);
    return bg;
}

// Returns the slider first and the caption's text second. Both callers unpack the pair with
// std::tie into their own fields, so changing the order here means changing it there as well.
std::pair<engine::ui::Slider*, engine::ui::Text*> Overlay_Screens::Loading_Bar(GameObject& screen, const std::string& caption) {
    GameObject& bar = S::Bar(screen, "Slider", RectSpec::at({0.5f, 0.3f}, {0, 0}, {760, 48}));
    GameObject& label = S::Label(screen, "Txt_Load", RectSpec::at({0.5f, 0.3f}, {0, -90}, {760, 70}), caption, S::kBody, S::kWhite);
    return {bar.get_component<engine::ui::Slider>(), S::Text_Of(label)};
}

// Two levels on purpose: LoadDataGamePlay sits on the holder, which is never hidden here, while
// UiSlideLoadingToGame sits on the screen below it, which starts hidden. Obj_Ads is a child of the
// holder, not of the screen, so hiding the screen leaves the banner's place alone.
void Overlay_Screens::Build_Loading_InGame(Global_Canvas_Manager& overlays) {
    // The holder stays active; the screen under it shows while the bar runs.
    GameObject& holder = UiBuilder::panel(overlays.game_object(), "LoadDataGamePlay", RectSpec::fill());
    auto& loading = holder.add_component<LoadDataGamePlay>();
    GameObject& screen = S::Screen(holder, "UI_Loading_InGame");
    Loading_Backdrop(screen);
    // Hangs 150 under the title's anchor. The start-up screen puts its tagline at the same spot,
    // so both loading screens keep one layout.
    S::Label(screen, "Txt_Next", RectSpec::at({0.5f, 0.62f}, {0, -150}, {900, 80}), "Next world", S::kHeading, S::kSun);
    auto& bar = screen.add_component<UiSlideLoadingToGame>();
    std::tie(bar.imageSlider, bar.txt_Load) = Loading_Bar(screen, "Loading...0%");
    // The place a banner takes once the bar has run.
    bar.m_Obj_Ads = &UiBuilder::panel(holder, "Obj_Ads", RectSpec{{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 160}});
    // The component on the holder gets both the bar's driver and the screen object, so it can
    // reach the hidden screen from outside it.
    loading.ui_SlideLoadingToGame = &bar;
    loading.canvasLoading = &screen;
    overlays.m_UI_Loading_InGame = &loading;
}

namespace {
// The countdown and the Close button share nearly the same spot at the card's foot (offsets 150
// and 140), so only one of them should be active at a time. The button is therefore built hidden
// and the countdown visible.
void Build_Loading_Inter(engine::GameObject& root, Global_Canvas_Manager& overlays) {
    engine::GameObject& screen = S::Screen(root, "UI_Loading_Inter");
    auto& overlay = screen.add_component<UI_Loading_Inter>();
    S::Dim(screen);
    engine::GameObject& card = S::Card(screen, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {760, 560}));
    S::Label(card, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -110}, {660, 100}), "Loading an ad...", S::kHeading);
    S::Label(card, "Txt_Body", RectSpec::at({0.5f, 1.0f}, {0, -200}, {660, 70}), "The game goes on right after it.",
             S::kSmall, S::kSlate);
    // "10" is only the text the label is built with; the pointer kept here is how the component
    // can change it.
    overlay.m_Txt_Countdown = S::Text_Of(S::Label(card, "Txt_Countdown", RectSpec::at({0.5f, 0.0f}, {0, 150}, {300, 150}),
                                               "10", S::kTitle, S::kSky));
    overlay.m_Obj_Btn_Close = &S::Button(card, "Btn_Close_Loading_Inter", RectSpec::at({0.5f, 0.0f}, {0, 140}, {420, 150}),
                                         "Close", S::Call(overlay, &UI_Loading_Inter::_Btn_Close_Inter_OnClick),
                                         S::Look::Plain);
    // Built as the overlay opens (the countdown first): a screen opened late in a frame is drawn
    // once before its opening step runs.
    overlay.m_Obj_Btn_Close->set_active(false);
    overlays.m_UI_Loading_Inter = &overlay;
}

// The two buttons are placed 200 either side of the card's centre line. At 340 wide each, that
// leaves a gap of 400 - 340 = 60 between them, which sets the limit for widening either one.
void Build_No_Connection(engine::GameObject& root, Global_Canvas_Manager& overlays) {
    engine::GameObject& screen = S::Screen(root, "UI_No_Connection");
    auto& dialog = screen.add_component<UI_No_Connection>();
    S::Dim(screen);
    engine::GameObject& card = S::Card(screen, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {860, 640}));
    S::Label(card, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -120}, {760, 110}), "No connection", S::kHeading);
    S::Label(card, "Txt_Body", RectSpec::at({0.5f, 0.5f}, {0, 40}, {760, 140}), "Check your internet and try again.",
             S::kSmall, S::kSlate);
    S::Button(card, "Btn_Cancel_No_Connection", RectSpec::at({0.5f, 0.0f}, {-200, 130}, {340, 150}), "Cancel",
              S::Call(dialog, &UI_No_Connection::_Btn_Cancel_OnClick), S::Look::Plain);
    S::Button(card, "Btn_Retry_No_Connection", RectSpec::at({0.5f, 0.0f}, {200, 130}, {340, 150}), "Retry",
              S::Call(dialog, &UI_No_Connection::_Btn_Retry_On_Click));
    dialog.m_Layout = &card.transform();
    overlays.m_UI_No_Connection = &dialog;
}

// One screen with two full-size panels over a shared dim: the ad announcement and the question.
// The component receives both panels plus the dim's image, so it can switch between the panels
// without touching the background. Only the announcement is left active here.
void Build_Time_Break(engine::GameObject& root, Global_Canvas_Manager& overlays) {
    engine::GameObject& screen = S::Screen(root, "UI_Time_Break");
    auto& dialog = screen.add_component<UI_Time_Break>();
    dialog.m_BG = S::Dim(screen).get_component<engine::ui::Image>();

    // Each panel holds its card and the card's shadow, so hiding the panel hides both.
    engine::GameObject& ads_panel = UiBuilder::panel(screen, "UI_Ads", RectSpec::fill());
    engine::GameObject& ads = S::Card(ads_panel, "Card", RectSpec::at({0.5f, 0.5f}, {0, 0}, {860, 520}));
    S::Label(ads, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -120}, {760, 110}), "Ad break", S::kHeading);
    dialog.m_Txt_Ads = S::Text_Of(S::Label(ads, "Txt_Ads", RectSpec::at({0.5f, 0.5f}, {0, -40}, {760, 110}),
                                        "Support in 3 seconds", S::kBody, S::kSlate));
    dialog.m_UI_Ads = &ads_panel;

    // Fills the same area as the announcement and is made after it, so it would cover that card if
    // both were active.
    engine::GameObject& ready_panel = UiBuilder::panel(screen, "UI_Ready", RectSpec::fill());
    engine::GameObject& ready = S::Card(ready_panel, "Card", RectSpec::at({0.5f, 0.5f}, {0, 0}, {860, 700}));
    S::Label(ready, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -120}, {760, 110}), "Take a break?", S::kHeading);
    S::Label(ready, "Txt_Body", RectSpec::at({0.5f, 0.5f}, {0, 60}, {760, 160}),
             "Watch a video to skip this level,\nor keep playing after a short ad.", S::kSmall, S::kSlate);
    // Takes the default Primary look, which gives the skip the sun face; "Play on" next to it is
    // Plain and stands back.
    S::Button(ready, "Btn_Time_Break_Yes", RectSpec::at({0.5f, 0.0f}, {-200, 130}, {340, 150}), "Skip",
              S::Call(dialog, &UI_Time_Break::_Btn_Yes_OnClick));
    S::Button(ready, "Btn_Time_Break_No", RectSpec::at({0.5f, 0.0f}, {200, 130}, {340, 150}), "Play on",
              S::Call(dialog, &UI_Time_Break::_Btn_No_OnClick), S::Look::Plain);
    dialog.m_UI_Ready = &ready_panel;
    // The announcement first, as the dialog opens: the countdown that opens it runs late in the
    // frame, which is drawn once before the dialog's opening step.
    ready_panel.set_active(false);
    overlays.m_UI_Time_Break = &dialog;
}
}  // namespace

// The one overlay built active, so it shows without anything having to open it. No pointer to it
// is stored in the holder. UISlider drives the bar and UILoadManager is handed that slider, which
// is why the slider component is added first.
void Overlay_Screens::Build_Loading_Start(Global_Canvas_Manager& overlays) {
    GameObject& screen = S::Screen(overlays.game_object(), "UI_Loading_Start", true);
    Loading_Backdrop(screen);
    S::Label(screen, "Txt_Tagline", RectSpec::at({0.5f, 0.62f}, {0, -150}, {900, 70}), "Run, jump, reach the portal!", S::kBody,
             S::kSun);
    auto& slider = screen.add_component<UISlider>();
    std::tie(slider.m_Slider, slider.txt_Load) = Loading_Bar(screen, "Loading...");
    screen.add_component<UILoadManager>().uISlider = &slider;
}

// Stacking from the bottom up: in-game loading, no connection, time break, interstitial loading.
// The interstitial countdown thus covers a time-break dialog that is still open. Without
// start_loading the start-up screen is not created at all, rather than created hidden.
void Overlay_Screens::Build(Global_Canvas_Manager& overlays, bool start_loading) {
    GameObject& root = overlays.game_object();

    Build_Loading_InGame(overlays);

    Build_No_Connection(root, overlays);
    Build_Time_Break(root, overlays);
    Build_Loading_Inter(root, overlays);
    // Last: it covers everything, the other overlays included, while the game starts.
    if (start_loading) Build_Loading_Start(overlays);
}

// Kept apart from Build because it also needs the AdManager. The screen has no component of its
// own: the manager gets the object itself in _loadingAds, and the Close button calls the manager
// directly. The dim is lighter than on the other overlays, 0.6 instead of 0.8. As a new child of
// the holder it draws above whatever was built before it.
engine::GameObject& Overlay_Screens::Build_Loading_Ads(Global_Canvas_Manager& overlays, AdManager& ads) {
    engine::GameObject& screen = S::Screen(overlays.game_object(), "Loading_Ads");
    S::Dim(screen, 0.6f);
    engine::GameObject& card = S::Card(screen, "Layout", RectSpec::at({0.5f, 0.5f}, {0, 0}, {760, 460}));
    S::Label(card, "Txt_Title", RectSpec::at({0.5f, 1.0f}, {0, -120}, {660, 100}), "Loading video...", S::kHeading);
    // S::Call holds the manager weakly, so a press after the manager is gone does nothing.
    S::Button(card, "Btn_Close_Loading_Ads", RectSpec::at({0.5f, 0.0f}, {0, 120}, {380, 140}), "Close",
              S::Call(ads, &AdManager::_Btn_Close_OnClick), S::Look::Plain);
    ads._loadingAds = &screen;
    return screen;
}

}  // namespace app
