// Questions the page may ask the game's UI (the browser test taps widgets by name through them,
// whatever the layout of the day).
#include <emscripten.h>

#include <algorithm>
#include <string_view>

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

using namespace engine;
using namespace engine::ui;

// The window rectangle (left, top, right, bottom, in the window coordinates pointers arrive in) of
// the topmost active UI object of that name into out[0..3]; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int or_widget_rect(const char* name, float* out) {
    Engine* engine = Engine::current_or_null();
    if (!engine || !name || !out) return 0;
    Scene* scene = &engine->scene();
    const std::string_view wanted(name);
    bool found = false;
    Canvas::walk(*scene, [&](GameObject& go, Canvas& canvas) {
        RectTransform::Placement p;
        if (go.name() != wanted || !RectTransform::place(go, p)) return;
        const UiRect r = p.canvas_rect();
        const glm::vec2 a = canvas.canvas_to_screen(r.min), b = canvas.canvas_to_screen(r.max);
        out[0] = std::min(a.x, b.x);
        out[1] = std::min(a.y, b.y);
        out[2] = std::max(a.x, b.x);
        out[3] = std::max(a.y, b.y);
        found = true;  // later in draw order is on top: keep looking
    });
    return found ? 1 : 0;
}
