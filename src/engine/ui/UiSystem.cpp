/*
 * Turns pointer events into presses, drags and clicks on UI components. A press is raycast once,
 * then climbs from the topmost hit to a widget, which is recorded in held_ under the pointer's id.
 * Later moves and the release go to that record without another raycast, until pointer_up or
 * cancel removes it. Records refer to widgets through Ref, which is tested before each use because
 * a widget may go away while held. Finding and clicking a button by name bypasses held_
 * altogether.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

namespace {

bool finite(glm::vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

Scene* active_scene() {
    Engine* e = Engine::current_or_null();
    return e ? &e->scene() : nullptr;
}

// Climbs from the object itself to the nearest active canvas. One that is switched off is skipped
// in favour of one further up.
Canvas* canvas_of(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (Canvas* c = t->game_object().get_component<Canvas>(); c && c->is_active_and_enabled()) return c;
    return nullptr;
}

}  // namespace

UiSystem* UiSystem::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<UiSystem>() : nullptr;
}

void UiSystem::input_step() {
    InputSystem* input = InputSystem::current();
    if (!input) return;
    for (const PointerEvent& e : input->take_pointer_events()) handle(e);
}

void UiSystem::handle(const PointerEvent& e) {
    set_screen_size(e.window_size);
    switch (e.kind) {
        case PointerEvent::Kind::Down: pointer_down(e.id, e.position); break;
        case PointerEvent::Kind::Move: pointer_move(e.id, e.position); break;
        case PointerEvent::Kind::Up: pointer_up(e.id, e.position); break;
        case PointerEvent::Kind::Cancel: cancel_all(); break;
    }
}

void UiSystem::set_screen_size(glm::vec2 pixels) {
    // Zero, negative or non-finite sizes are ignored, so the last usable one stays in force.
    if (pixels.x > 0.0f && pixels.y > 0.0f && finite(pixels)) screen_ = pixels;
}

std::vector<Graphic*> UiSystem::raycast(glm::vec2 px) const {
    std::vector<Graphic*> hits;
    Scene* scene = active_scene();
    if (!scene || !finite(px)) return hits;
    Canvas::walk(*scene, [&](GameObject& go, Canvas& canvas) {
        // Each object is tested in the units of the canvas it is drawn on, so the point is
        // converted per object.
        const glm::vec2 p = canvas.screen_to_canvas(px);
        for (Graphic* g : go.get_components<Graphic>()) {
            if (!g->enabled() || !g->raycast_target) continue;
            if (RectTransform::rect_of(go).contains(p)) hits.push_back(g);
        }
    });
    // The walk runs in draw order, bottom first; callers expect the topmost hit at the front.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

// Hits on other layers do not count here, although pointer_down still takes a press on them.
bool UiSystem::is_pointer_over_ui() const {
    if (!any_pointer_) return false;
    for (Graphic* g : raycast(last_pointer_))
        if (g->game_object().layer() == Layers::kUI) return true;
    return false;
}

bool UiSystem::pointer_over_ui() {
    const UiSystem* s = current();
    return s && s->is_pointer_over_ui();
}

bool UiSystem::pointer_down(int id, glm::vec2 px) {
    if (!finite(px)) return false;
    last_pointer_ = px;
    any_pointer_ = true;
    if (held_.count(id)) cancel(id);  // the release of the last press was lost: no click for it
    const auto hits = raycast(px);
    // Nothing is recorded for a press that misses the UI, so its later moves only update the
    // position.
    if (hits.empty()) return false;
    Held h;
    // Kept current by pointer_move, and used by pointer_up when the release has no finite
    // position.
    h.px = px;
    // The nearest widget above the topmost hit takes the pointer.
    for (Transform* t = &hits.front()->game_object().transform(); t; t = t->parent()) {
        GameObject& go = t->game_object();
        Canvas* canvas = canvas_of(go);
        const glm::vec2 p = canvas ? canvas->screen_to_canvas(px) : px;
        // An active joystick ends the climb even if it refuses the press, so no widget further up
        // gets it.
        if (Joystick* j = go.get_component<Joystick>(); j && j->is_active_and_enabled()) {
            if (j->pointer_down(id, p)) h.joystick = j;
            break;
        }
        // A slider that is not draggable is passed over, so a progress bar inside a button leaves
        // the press to the button.
        if (Slider* s = go.get_component<Slider>(); s && s->is_active_and_enabled() && s->draggable) {
            h.slider = s;
            s->drag_to(p);
            break;
        }
        if (Button* b = go.get_component<Button>(); b && b->is_active_and_enabled()) {
            // A button that is not interactable still ends the climb: it swallows the press
            // instead of handing it to a widget around it.
            if (b->interactable()) {
                h.button = b;
                b->set_pressed(true);
            }
            break;
        }
        // Checked last, so a widget on the canvas object itself has had its chance before the
        // climb ends.
        if (go.get_component<Canvas>()) break;
    }
    // Recorded even when no widget was found, since the hit alone makes the press the UI's.
    held_[id] = h;
    return true;
}

void UiSystem::pointer_move(int id, glm::vec2 px) {
    if (!finite(px)) return;
    last_pointer_ = px;
    any_pointer_ = true;
    auto it = held_.find(id);
    if (it == held_.end()) return;
    Held& h = it->second;
    h.px = px;
    if (Joystick* j = h.joystick.get()) {
        Canvas* c = canvas_of(j->game_object());
        j->pointer_move(id, c ? c->screen_to_canvas(px) : px);
    }
    if (Slider* s = h.slider.get()) {
        Canvas* c = canvas_of(s->game_object());
        s->drag_to(c ? c->screen_to_canvas(px) : px);
    }
    if (Button* b = h.button.get()) {
        // Pressed look only while the pointer is over it, as on phones.
        Canvas* c = canvas_of(b->game_object());
        b->set_pressed(c && b->hit_test(c->screen_to_canvas(px)));
    }
}

void UiSystem::pointer_up(int id, glm::vec2 px) {
    auto it = held_.find(id);
    // Unlike a press or a move, a release with a non-finite position is not dropped, or the widget
    // would stay held.
    if (finite(px)) {
        last_pointer_ = px;
        any_pointer_ = true;
    }
    if (it == held_.end()) return;
    // Copied and erased before any callback runs, so a click handler that cancels pointers cannot
    // invalidate the record in use here.
    const Held h = it->second;
    held_.erase(it);
    const glm::vec2 at = finite(px) ? px : h.px;
    if (Joystick* j = h.joystick.get()) {
        Canvas* c = canvas_of(j->game_object());
        j->pointer_up(id, c ? c->screen_to_canvas(at) : at);
    }
    if (Button* b = h.button.get()) {
        b->set_pressed(false);
        Canvas* c = canvas_of(b->game_object());
        // A click needs the release over the same button.
        if (c && b->is_active_and_enabled() && b->hit_test(c->screen_to_canvas(at))) b->click();
    }
}

void UiSystem::cancel(int id) {
    auto it = held_.find(id);
    if (it == held_.end()) return;
    const Held h = it->second;
    held_.erase(it);
    if (Joystick* j = h.joystick.get()) j->pointer_up(id, glm::vec2(0.0f));
    // A held slider needs no call: it keeps the value the drag gave it.
    if (Button* b = h.button.get()) b->set_pressed(false);
}

void UiSystem::cancel_all() {
    while (!held_.empty()) cancel(held_.begin()->first);
}

Button* UiSystem::find_button(std::string_view name) {
    Scene* scene = active_scene();
    if (!scene) return nullptr;
    Button* found = nullptr;
    // The last in draw order is the one on top.
    Canvas::walk(*scene, [&](GameObject& go, Canvas&) {
        if (go.name() != name) return;
        if (Button* b = go.get_component<Button>(); b && b->is_active_and_enabled() && b->interactable()) found = b;
    });
    if (found) return found;
    // A button kept outside any canvas is not drawn, but scripts may still press it.
    for (Button* b : scene->find_objects_of_type<Button>())
        if (b->game_object().name() == name && b->is_active_and_enabled() && b->interactable()) return b;
    return nullptr;
}

bool UiSystem::click(std::string_view name) {
    Button* b = find_button(name);
    if (!b) {
        Log::info("ui: no active button named '", name, "'");
        return false;
    }
    return b->click();
}

}  // namespace engine::ui
