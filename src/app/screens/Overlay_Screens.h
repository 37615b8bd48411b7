#pragma once

class AdManager;
class Global_Canvas_Manager;
namespace engine {
class GameObject;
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

private:
    static void Build_Loading_InGame(Global_Canvas_Manager& overlays);
    static void Build_Loading_Start(Global_Canvas_Manager& overlays);
};

}  // namespace app
