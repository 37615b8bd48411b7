/*
 * Keeps a value between 0 and 1 and mirrors it into the horizontal anchors of two optional
 * rectangles. Drags and set_value both end in set_value_without_notify, which clamps, stores and
 * refreshes; the callback runs after that, so a listener already sees the new value and the moved
 * rectangles.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
float clamp01(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Slider::set_value(float v) {
    const float before = value_;
    set_value_without_notify(v);
    // Compares the clamped value, so setting 1.5 on a full slider notifies nobody.
    if (value_ != before && on_value_changed) on_value_changed(value_);
}

void Slider::set_value_without_notify(float v) {
    value_ = clamp01(v);
    refresh_visuals();
}

void Slider::drag_to(glm::vec2 canvas_point) {
    if (!draggable || !is_active_and_enabled()) return;
    const UiRect r = RectTransform::rect_of(game_object());
    // Without a width there is no fraction to compute. With min.x 100 and width 200, a point at x
    // 150 gives 0.25.
    if (r.size().x <= 0.0f) return;
    set_value((canvas_point.x - r.min.x) / r.size().x);
}

void Slider::refresh_visuals() {
    if (RectTransform* f = fill_rect.get()) {
        f->anchor_min.x = 0.0f;
        f->anchor_max.x = value_;
    }
    if (RectTransform* h = handle_rect.get()) {
        h->anchor_min.x = value_;
        h->anchor_max.x = value_;
    }
}

void Slider::register_type(ComponentRegistry& registry) {
    registry.add<Slider>("Slider")
        .field("fill_rect", &Slider::fill_rect)
        .field("handle_rect", &Slider::handle_rect)
        .field("draggable", &Slider::draggable);
}

}  // namespace engine::ui
