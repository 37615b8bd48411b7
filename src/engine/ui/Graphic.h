#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentType;
}

namespace engine::ui {

// Something the UI draws. Its colour is what designers set; tint is a runtime multiplier that
// widgets (a pressed button) apply on top. Raycast targets take pointer hits.
class Graphic : public Component {
public:
    // The design fields every graphic shares (color, tint, raycast_target), added to the type an
    // image's or a text's own registration is building.
    static void register_shared_fields(ComponentType& type);

    glm::vec4 color{1.0f};         // RGBA, 0 to 1
    glm::vec4 tint{1.0f};          // RGBA multiplier, 0 to 1, set by widgets (a pressed button)
    bool raycast_target = true;    // takes pointer hits

    float alpha() const { return color.a; }
    void set_alpha(float a) { color.a = a; }
    glm::vec4 drawn_color() const { return color * tint; }
    // Tweens the alpha on the game clock; the tween dies with this graphic.
    Tween fade_to(float alpha, float duration);
};

}  // namespace engine::ui
