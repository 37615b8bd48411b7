/*
 * Builds UI objects in code and returns each by reference, so that calls can nest. Every builder
 * except canvas goes through element, which creates the child under its parent, puts it on the UI
 * layer and copies the RectSpec into its RectTransform. The compound widgets are made of image,
 * panel and text calls; slider and joystick add their component after the children it refers to.
 */
#include "engine/ui/UiBuilder.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine::ui {

// Both offsets start from the same anchor point, so half the size goes to each side of the
// position: position (10, 0) with size (100, 40) gives offsets (-40, -20) and (60, 20).
RectSpec RectSpec::at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    RectSpec r;
    r.anchor_min = r.anchor_max = anchor;
    r.offset_min = position - size * 0.5f;
    r.offset_max = position + size * 0.5f;
    return r;
}

RectSpec RectSpec::fill(glm::vec2 inset_min, glm::vec2 inset_max) {
    RectSpec r;
    r.anchor_min = glm::vec2(0.0f);
    r.anchor_max = glm::vec2(1.0f);
    r.offset_min = inset_min;
    // Offsets grow towards the upper right, so an inset from that corner is negative: 6 becomes
    // -6.
    r.offset_max = -inset_max;
    return r;
}

namespace {
GameObject& element(GameObject& parent, std::string name, const RectSpec& spec) {
    GameObject& go = parent.scene().create(std::move(name), &parent.transform());
    go.set_layer(Layers::kUI);
    auto& rt = go.add_component<RectTransform>();
    rt.anchor_min = spec.anchor_min;
    rt.anchor_max = spec.anchor_max;
    rt.pivot = spec.pivot;
    rt.offset_min = spec.offset_min;
    rt.offset_max = spec.offset_max;
    return go;
}
}  // namespace

GameObject& UiBuilder::canvas(Scene& scene, std::string name, int sort_order) {
    GameObject& go = scene.create(std::move(name));
    go.set_layer(Layers::kUI);
    go.add_component<Canvas>().sort_order = sort_order;
    return go;
}

GameObject& UiBuilder::panel(GameObject& parent, std::string name, const RectSpec& rect) {
    return element(parent, std::move(name), rect);
}

GameObject& UiBuilder::image(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 color,
                             std::string sprite) {
    GameObject& go = element(parent, std::move(name), rect);
    auto& img = go.add_component<Image>();
    img.color = color;
    img.sprite = std::move(sprite);
    return go;
}

GameObject& UiBuilder::text(GameObject& parent, std::string name, const RectSpec& rect, std::string text,
                            float font_size, glm::vec4 color, Text::Align align) {
    GameObject& go = element(parent, std::move(name), rect);
    auto& t = go.add_component<Text>();
    t.text = std::move(text);
    t.font_size = font_size;
    t.color = color;
    t.align = align;
    return go;
}

GameObject& UiBuilder::button(GameObject& parent, std::string name, const RectSpec& rect, std::string label,
                              std::function<void()> on_click, glm::vec4 color, std::string sprite) {
    // Must be read before sprite is moved into the image call, which leaves its content
    // unspecified.
    const bool sprite_is_round = sprite == "circle" || sprite == "ring";
    GameObject& go = image(parent, std::move(name), rect, color, std::move(sprite));
    auto& b = go.add_component<Button>();
    // An empty std::function throws when called, so only a set one becomes a listener.
    if (on_click) b.add_listener(std::move(on_click));
    if (!label.empty()) {
        const float h = rect.offset_max.y - rect.offset_min.y;
        // The offsets equal the height only when both vertical anchors coincide; a vertically
        // stretched button gets 48 instead. A height of 100 gives a label of 45.
        const float size = h > 0.0f && rect.anchor_min.y == rect.anchor_max.y ? h * 0.45f : 48.0f;
        // A round button's label keeps inside the circle's middle.
        const float inset = sprite_is_round ? (rect.offset_max.x - rect.offset_min.x) * 0.15f : 12.0f;
        GameObject& t = text(go, "Text", RectSpec::fill({inset, 0.0f}, {inset, 0.0f}), std::move(label), size,
                             glm::vec4(0.1f, 0.1f, 0.12f, 1.0f));
        t.get_component<Text>()->shrink_to_fit = true;
    }
    return go;
}

GameObject& UiBuilder::slider(GameObject& parent, std::string name, const RectSpec& rect, glm::vec4 back,
                              glm::vec4 fill, float value) {
    GameObject& go = image(parent, std::move(name), rect, back, "rounded");
    // The fill's anchors are fractions of this inset area, so even a full bar ends 6 units inside
    // the background.
    GameObject& area = panel(go, "Fill Area", RectSpec::fill(glm::vec2(6.0f), glm::vec2(6.0f)));
    GameObject& f = image(area, "Fill", RectSpec::fill(), fill, "rounded");
    f.get_component<Image>()->raycast_target = false;
    auto& s = go.add_component<Slider>();
    s.fill_rect = f.get_component<RectTransform>();
    // Comes after fill_rect is bound, so the refresh inside sizes the fill to the starting value.
    s.set_value_without_notify(value);
    return go;
}

GameObject& UiBuilder::joystick(GameObject& parent, std::string name, const RectSpec& area, float radius,
                                glm::vec2 rest_position) {
    // Alpha 0 hides the area, but raycasts do not look at colour, so it can still take a press.
    GameObject& go = image(parent, std::move(name), area, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    // Rest position is measured from the area's lower-left corner.
    GameObject& bg = image(go, "Background", RectSpec::at(glm::vec2(0.0f), rest_position, glm::vec2(radius * 2.0f)),
                           glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), "ring");
    // Centred in the ring: a radius of 100 gives a ring 200 wide and a knob 90 wide.
    GameObject& knob =
        image(bg, "Knob", RectSpec::at(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(radius * 0.9f)),
              glm::vec4(1.0f, 1.0f, 1.0f, 0.8f), "circle");
    bg.get_component<Image>()->raycast_target = false;
    knob.get_component<Image>()->raycast_target = false;
    auto& j = go.add_component<Joystick>();
    j.background = bg.get_component<RectTransform>();
    j.knob = knob.get_component<RectTransform>();
    j.radius = radius;
    return go;
}

}  // namespace engine::ui
