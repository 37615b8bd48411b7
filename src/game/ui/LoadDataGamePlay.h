#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

class UiSlideLoadingToGame;

// The in-game loading screen that covers the change of world: Open_UI shows canvasLoading and
// runs the bar; the screen hides itself when the bar is full. It waits for no loading work: the
// next world loads beside it.
class LoadDataGamePlay : public Singleton<LoadDataGamePlay> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UiSlideLoadingToGame> ui_SlideLoadingToGame;
    engine::Ref<engine::GameObject> canvasLoading;

    std::string type_name() const override { return "LoadDataGamePlay"; }

    void Open_UI();
    bool Is_Open() const { return canvasLoading && canvasLoading->active_self(); }
};
