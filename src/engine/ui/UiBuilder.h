#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Text.h"

namespace engine {
class Scene;
class GameObject;
}

namespace engine::ui {

// Where an element goes in its parent: anchors, pivot and either a size at a position
// (anchors together) or insets (anchors apart).
struct RectSpec {
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 offset_min{-50.0f};
    glm::vec2 offset_max{50.0f};

    // Size at a position from one anchor point (0..1 in the parent), pivot at the centre.
    static RectSpec at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
    // Fills the parent, inset on each side.
    static RectSpec fill(glm::vec2 inset_min = glm::vec2(0.0f), glm::vec2 inset_max = glm::vec2(0.0f));
};

// Builds UI trees in code: every object is on the UI layer and gets a RectTransform.
class UiBuilder {
public:
    static GameObject& canvas(Scene& scene, std::string name, int sort_order = 0);
    static GameObject& panel(GameObject& parent, std::string name, const RectSpec& rect);
    static GameObject& image(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 color,
                             std::string sprite = {});
    static GameObject& text(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
                            float font_size = 48.0f, glm::vec4 color = glm::vec4(1.0f),
                            Text::Align align = Text::Align::Center);
    // An image with a Button and, when label is not empty, a centred Text child "Text".
    static GameObject& button(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                              std::function<void()> on_click = {}, glm::vec4 color = glm::vec4(1.0f),
                              std::string sprite = "rounded");
    // A bar: background image, child "Fill Area"/"Fill" image bound as the fill.
    static GameObject& slider(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 back,
                              glm::vec4 fill, float value = 0.0f);
    // An invisible drag area with a "Background" ring and a "Knob" circle.
    static GameObject& joystick(GameObject& parent, std::string name, const RectSpec& area, float radius,
                                glm::vec2 rest_position);
};

}  // namespace engine::ui
