/*
 * Shows the loading canvas and leaves its hiding to the callback given to the progress bar.
 * Is_Open reads the canvas's own active flag, so it turns false as soon as the canvas is switched
 * off.
 */
#include "game/ui/LoadDataGamePlay.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "game/foundation/MyExtensions.h"
#include "game/ui/UiSlideLoadingToGame.h"

void LoadDataGamePlay::Open_UI() {
    engine::Trace::event("loading_ingame_open");
    MyExtensions::Set_Active(canvasLoading, true);
    // The callback captures this copy instead of the component, so it needs no access to the
    // component when the bar ends.
    engine::Ref<engine::GameObject> screen = canvasLoading;
    if (UiSlideLoadingToGame* bar = ui_SlideLoadingToGame.get()) {
        bar->Loading([screen] {
            MyExtensions::Set_Active(screen, false);
            engine::Trace::event("loading_ingame_close");
        });
    } else {
        // Without its bar the screen has nothing to wait for.
        MyExtensions::Set_Active(screen, false);
    }
}

void LoadDataGamePlay::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<LoadDataGamePlay>("LoadDataGamePlay")
        .field("ui_SlideLoadingToGame", &LoadDataGamePlay::ui_SlideLoadingToGame)
        .field("canvasLoading", &LoadDataGamePlay::canvasLoading);
}
