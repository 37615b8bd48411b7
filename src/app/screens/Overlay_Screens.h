#pragma once
#include <string>
#include <utility>

class AdManager;
class Global_Canvas_Manager;
namespace engine {
class GameObject;
namespace ui {
class Slider;
class Text;
}  // namespace ui
}

namespace app {

// The layout of the run-long overlays held by Global_Canvas_Manager (they draw above every
// gameplay screen): the start-up loading screen (when asked for), the in-game loading screen, the
// no-connection dialog, the time-break dialog and the interstitial loading overlay. Each overlay's objects are built here in the common
// style (Screen_Style) and linked into the holder's fields.
class Overlay_Screens {
public:
    static void Build(Global_Canvas_Manager& overlays, bool start_loading);
    // The indicator the scheduler shows while a rewarded video loads, on the overlays' canvas.
    static engine::GameObject& Build_Loading_Ads(Global_Canvas_Manager& overlays, AdManager& ads);

    // The night backdrop with the game's name that both loading screens share.
    static engine::GameObject& Loading_Backdrop(engine::GameObject& screen);
    // The progress bar and its caption under the title, the same on both loading screens.
    static std::pair<engine::ui::Slider*, engine::ui::Text*> Loading_Bar(engine::GameObject& screen, const std::string& caption);

private:
    static void Build_Loading_InGame(Global_Canvas_Manager& overlays);
    static void Build_Loading_Start(Global_Canvas_Manager& overlays);
};

}  // namespace app
