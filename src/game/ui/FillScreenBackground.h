#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

// Makes a background sprite cover the whole screen, once, on its first frame: the sprite's
// drawing size becomes twice the world position of the screen's upper-right corner under the
// main camera (which covers the screen exactly with the camera centred on the origin). Without a
// main camera the sprite keeps its size. A later change of screen size is not followed.
class FillScreenBackground : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    glm::vec2 screenBound{0.0f};
    engine::Ref<engine::SpriteRenderer> backgroundSprite;

    std::string type_name() const override { return "FillScreenBackground"; }

    void ResizeBackGroundSliced();
    // The fit by scale for a sprite on this object drawn at its own size: stretched, not cropped.
    void ResizeBackground();

protected:
    void start() override;
};
