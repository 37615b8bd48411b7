#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class CameraRig;
class ComponentRegistry;
}  // namespace engine

// Fits the orthographic camera on its own object to the screen, once, on its first frame: the
// size set by the designer is the one for a 1920 x 1080 screen and keeps the visible width of
// that reference on any aspect (MyExtensions::Resize).
class CameraScaleSize : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::CameraRig> _Camera;

    std::string type_name() const override { return "CameraScaleSize"; }

protected:
    void start() override;
};
