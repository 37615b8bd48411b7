/*
 * Refits the orthographic size of the camera on its own object at start.
 */
#include "game/ui/CameraScaleSize.h"

#include "engine/render/CameraRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/foundation/MyExtensions.h"

void CameraScaleSize::start() {
    _Camera = game_object().get_component<engine::CameraRig>();
    // The camera's current size is the reference, so another call would start from the already
    // fitted size.
    if (engine::CameraRig* cam = _Camera.get()) MyExtensions::Resize(*cam, cam->orthographic_size, 1920.0f, 1080.0f);
}

void CameraScaleSize::Register_Type(engine::ComponentRegistry& registry) { registry.add<CameraScaleSize>("CameraScaleSize"); }
