#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;
class Scene;
class GameObject;
}

namespace engine::ui {

// The root of a screen-space UI tree. Its layout space is the reference resolution (portrait
// 1080 x 1920) stretched to the screen's aspect: by default the whole reference stays visible,
// so the screen's longer side (relative to the reference) gains canvas units.
class Canvas : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    enum class Match {
        Expand,  // by aspect: match width on screens narrower than the reference, else height
        Width,
        Height,
    };
    static constexpr glm::vec2 kReference{1080.0f, 1920.0f};

    glm::vec2 reference_resolution = kReference;  // canvas units the screen is fitted to
    Match match = Match::Expand;
    int sort_order = 0;  // higher draws on top and is hit first

    // Screen pixels per canvas unit for a screen of the given pixel size.
    static float scale_for(glm::vec2 screen, glm::vec2 reference, Match match);
    float scale_factor() const;
    glm::vec2 size() const;  // in canvas units on the current screen
    // Current screen in pixels: the UI system's, or the reference without one.
    static glm::vec2 screen_size();

    // Screen pixels (origin top-left, y down) to canvas units (origin lower-left, y up) and back.
    glm::vec2 screen_to_canvas(glm::vec2 px) const;
    glm::vec2 canvas_to_screen(glm::vec2 p) const;

    // Active canvases, lowest sort order first (scene order among equals).
    static std::vector<Canvas*> in_draw_order(Scene& scene);
    // Every active object under the active canvases, in draw order (parents before children,
    // earlier siblings first).
    static void walk(Scene& scene, const std::function<void(GameObject&, Canvas&)>& visit);
};

}  // namespace engine::ui
