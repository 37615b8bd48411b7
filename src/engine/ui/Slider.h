#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

class RectTransform;

// A horizontal bar with a value in [0, 1]: the fill rectangle spans the left part of its parent
// up to the value, the optional handle sits at the value. Dragging changes the value only when
// draggable (progress bars are not).
class Slider : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    Ref<RectTransform> fill_rect;
    Ref<RectTransform> handle_rect;
    bool draggable = false;  // the player may drag it (a progress bar is not)
    std::function<void(float)> on_value_changed;

    float value() const { return value_; }
    // Clamps to [0, 1] (not-a-number reads as 0); tells on_value_changed when it changed.
    void set_value(float v);
    void set_value_without_notify(float v);
    // The value under a canvas point, from the slider's own rectangle.
    void drag_to(glm::vec2 canvas_point);
    void refresh_visuals();

protected:
    void awake() override { refresh_visuals(); }

private:
    float value_ = 0.0f;
};

}  // namespace engine::ui
