/*
 * Computes where an object's rectangle lies on its canvas, and edits the offsets that define it.
 * The work is done by place(), which climbs to the nearest canvas and, on the way back down,
 * derives each layout rectangle from its parent's and accumulates the scale and shift into canvas
 * units. Nothing is cached, so each query reflects the current anchors, offsets and transforms.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

// Resizes around the pivot, which stays put. With pivot 0.5 and offsets -50 to 50, a size of 200
// gives -100 to 100.
void RectTransform::set_size_delta(glm::vec2 size) {
    const glm::vec2 p = anchored_position();
    offset_min = p - size * pivot;
    offset_max = offset_min + size;
}

glm::vec2 RectTransform::anchored_position() const {
    // Pivot position relative to the anchor reference point (the pivot-weighted anchor).
    const glm::vec2 size = size_delta();
    return offset_min + size * pivot;
}

void RectTransform::set_anchored_position(glm::vec2 p) {
    // Both offsets shift by the same amount, so the size is unchanged.
    const glm::vec2 d = p - anchored_position();
    offset_min += d;
    offset_max += d;
}

void RectTransform::stretch(glm::vec2 inset_min, glm::vec2 inset_max) {
    anchor_min = glm::vec2(0.0f);
    anchor_max = glm::vec2(1.0f);
    offset_min = inset_min;
    // Insets are positive inwards, hence the sign change: an inset of 20 puts the upper edge 20
    // units inside the parent's.
    offset_max = -inset_max;
}

// Fills out and returns true only if a canvas is found at or above go; otherwise out is left
// untouched.
bool RectTransform::place(const GameObject& go, Placement& out) {
    if (Canvas* c = go.get_component<Canvas>()) {
        // The canvas ends the climb and its own transform is not applied: its space is canvas
        // space.
        out.local = {glm::vec2(0.0f), c->size()};
        out.to_canvas = UiXform{};
        out.canvas = c;
        return true;
    }
    const Transform* parent = go.transform().parent();
    if (!parent) return false;
    Placement p;
    if (!place(parent->game_object(), p)) return false;

    UiRect r;
    glm::vec2 pivot(0.5f);
    const glm::vec2 ps = p.local.size();
    if (const RectTransform* rt = go.get_component<RectTransform>()) {
        // Anchors are fractions of the parent's size, offsets are units added to them. In a parent
        // 1080 wide, anchors of 0.5 with offsets -100 and 100 span 440 to 640.
        r.min = p.local.min + ps * rt->anchor_min + rt->offset_min;
        r.max = p.local.min + ps * rt->anchor_max + rt->offset_max;
        pivot = rt->pivot;
    } else {
        r = p.local;  // a plain grouping object fills its parent
    }
    const glm::vec2 pv = r.min + r.size() * pivot;
    const glm::vec3 pos = go.transform().local_position();
    const glm::vec3 scl = go.transform().local_scale();
    const glm::vec2 s(scl.x, scl.y);
    // Scales about the pivot, then moves by the local position. With pivot at 100, scale 0.5 and
    // no position the shift is 50, so 100 stays at 100 while 0 lands on 50.
    const UiXform own{s, pv + glm::vec2(pos.x, pos.y) - s * pv};
    out.local = r;
    out.to_canvas = p.to_canvas.after(own);
    out.canvas = p.canvas;
    return true;
}

UiRect RectTransform::rect() const { return rect_of(game_object()); }

UiRect RectTransform::rect_of(const GameObject& go) {
    Placement p;
    // Without a canvas above, the result is a default UiRect.
    if (!place(go, p)) return {};
    return p.canvas_rect();
}

void RectTransform::move_center_to(glm::vec2 canvas_point) {
    Placement p;
    if (!place(game_object(), p)) return;
    const glm::vec2 now = p.canvas_rect().center();
    // Offsets live in the parent's layout space; undo the parent's (and own) scale.
    glm::vec2 k = p.to_canvas.scale;
    const glm::vec3 own = transform().local_scale();
    // The accumulated scale includes the object's own, but its offsets are scaled only by the
    // ancestors. With ancestors at 2 and own scale 0.5 the total is 1 and k becomes 2, so a 10
    // unit move on the canvas adds 5 to the offsets.
    if (own.x != 0.0f) k.x /= own.x;
    if (own.y != 0.0f) k.y /= own.y;
    // A zero scale on either axis cannot be inverted, so the object stays where it is.
    if (k.x == 0.0f || k.y == 0.0f) return;
    set_anchored_position(anchored_position() + (canvas_point - now) / k);
}

void RectTransform::register_type(ComponentRegistry& registry) {
    registry.add<RectTransform>("RectTransform")
        .field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("offset_min", &RectTransform::offset_min)
        .field("offset_max", &RectTransform::offset_max);
}

}  // namespace engine::ui
