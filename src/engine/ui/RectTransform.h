#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/ui/UiRect.h"

namespace engine {

class ComponentRegistry;
class GameObject;
}

namespace engine::ui {

class Canvas;

// An anchored rectangle inside its parent's rectangle, in canvas units (y up). The anchors are
// fractions of the parent's rectangle; the lower-left corner sits at offset_min from the
// lower-left anchor and the upper-right corner at offset_max from the upper-right anchor. With
// both anchors at one point, size_delta is the size and anchored_position is where the pivot
// sits from that point.
// The object's Transform still counts: its local position (x, y) moves the rectangle and its
// local scale scales it about the pivot, so ordinary move and scale tweens animate UI.
class RectTransform : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    glm::vec2 anchor_min{0.5f};    // fraction of the parent's rectangle, 0 to 1
    glm::vec2 anchor_max{0.5f};    // fraction of the parent's rectangle, 0 to 1
    glm::vec2 pivot{0.5f};         // fraction of the own rectangle, 0 to 1
    glm::vec2 offset_min{-50.0f};  // canvas units
    glm::vec2 offset_max{50.0f};   // canvas units

    glm::vec2 size_delta() const { return offset_max - offset_min; }
    void set_size_delta(glm::vec2 size);  // keeps the pivot where it is
    glm::vec2 anchored_position() const;
    void set_anchored_position(glm::vec2 p);  // keeps the size
    void set_anchors(glm::vec2 min, glm::vec2 max) { anchor_min = min, anchor_max = max; }
    // Fills the parent, inset by the offsets.
    void stretch(glm::vec2 inset_min = glm::vec2(0.0f), glm::vec2 inset_max = glm::vec2(0.0f));

    // The edges as designers think of them: distance of each edge inside its anchor.
    void set_left(float left) { offset_min.x = left; }
    void set_right(float right) { offset_max.x = -right; }
    void set_top(float top) { offset_max.y = -top; }
    void set_bottom(float bottom) { offset_min.y = bottom; }

    // Where the object ends up on its canvas, after every parent's layout and scale.
    // False when it is not under a canvas.
    struct Placement {
        UiRect local;         // in the object's own layout space
        UiXform to_canvas;    // own layout space -> canvas units
        Canvas* canvas = nullptr;
        UiRect canvas_rect() const { return to_canvas.apply(local); }
    };
    static bool place(const GameObject& go, Placement& out);
    // The rectangle in canvas units ({0,0}-{0,0} when not under a canvas).
    UiRect rect() const;
    static UiRect rect_of(const GameObject& go);
    // Moves the rectangle so its centre lands on a canvas point.
    void move_center_to(glm::vec2 canvas_point);
};

}  // namespace engine::ui
