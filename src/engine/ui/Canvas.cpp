/*
 * Fits a reference resolution to the screen and converts points between pixels and canvas units.
 * One scale factor, computed on demand from the current screen size, drives the canvas size and
 * both conversions, so a resize needs no update step. The file also orders a scene's canvases and
 * walks their object trees for a visitor.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

float Canvas::scale_for(glm::vec2 screen, glm::vec2 reference, Match match) {
    // Written as a negated test so that NaN sizes also land here. Returning 1 keeps the divisions
    // by the scale valid.
    if (!(screen.x > 0.0f && screen.y > 0.0f && reference.x > 0.0f && reference.y > 0.0f)) return 1.0f;
    const float sw = screen.x / reference.x, sh = screen.y / reference.y;
    switch (match) {
        case Match::Width: return sw;
        case Match::Height: return sh;
        case Match::Expand: break;
    }
    // The smaller ratio keeps the whole reference visible. A 1080 x 2400 screen against 1080 x
    // 1920 gives ratios 1 and 1.25, so the scale is 1 and the canvas becomes 1080 x 2400.
    return std::min(sw, sh);
}

glm::vec2 Canvas::screen_size() {
    if (const UiSystem* s = UiSystem::current()) return s->screen_size();
    return kReference;
}

float Canvas::scale_factor() const { return scale_for(screen_size(), reference_resolution, match); }

glm::vec2 Canvas::size() const { return screen_size() / scale_factor(); }

glm::vec2 Canvas::screen_to_canvas(glm::vec2 px) const {
    const float k = scale_factor();
    // Y is flipped in pixels before scaling. On a 540 x 960 screen with the default reference k is
    // 0.5, so pixel (270, 0) becomes (540, 1920), the middle of the top edge.
    return {px.x / k, (screen_size().y - px.y) / k};
}

glm::vec2 Canvas::canvas_to_screen(glm::vec2 p) const {
    const float k = scale_factor();
    return {p.x * k, screen_size().y - p.y * k};
}

std::vector<Canvas*> Canvas::in_draw_order(Scene& scene) {
    std::vector<Canvas*> out;
    for (Canvas* c : scene.find_objects_of_type<Canvas>())
        if (c->is_active_and_enabled()) out.push_back(c);
    // A stable sort is needed to keep scene order among equal sort orders.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sort_order < b->sort_order; });
    return out;
}

namespace {
void walk_tree(GameObject& go, Canvas& canvas, const std::function<void(GameObject&, Canvas&)>& visit) {
    // Returning here prunes the whole subtree, so checking each object's own flag is enough below
    // an active root.
    if (!go.active_self()) return;
    visit(go, canvas);
    for (Transform* child : go.transform().children()) {
        // A nested canvas draws as a canvas of its own.
        if (child->game_object().get_component<Canvas>()) continue;
        // A nested canvas is skipped above even when disabled, and in_draw_order leaves disabled
        // ones out, so its subtree is then not visited at all.
        walk_tree(child->game_object(), canvas, visit);
    }
}
}  // namespace

void Canvas::walk(Scene& scene, const std::function<void(GameObject&, Canvas&)>& visit) {
    // The canvas list is built before the first visit, so a sort order changed by visit counts
    // from the next walk.
    for (Canvas* c : in_draw_order(scene)) walk_tree(c->game_object(), *c, visit);
}

void Canvas::register_type(ComponentRegistry& registry) {
    registry.add_enum<Match>("Canvas.Match", {{"Expand", Match::Expand}, {"Width", Match::Width}, {"Height", Match::Height}});
    registry.add<Canvas>("Canvas")
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match", &Canvas::match)
        .field("sort_order", &Canvas::sort_order);
}

}  // namespace engine::ui
