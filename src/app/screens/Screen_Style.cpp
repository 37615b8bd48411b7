/*
 * Makes the styled pieces that screens are assembled from, each a small group of UI objects
 * created through UiBuilder. Drawing order follows creation order, so a shadow is made before the
 * piece it belongs to. Decorative images have their hits switched off, which leaves a press to the
 * one object meant to take it. Corner radii, label sizes and icon sizes are worked out from the
 * offsets of the given rectangle, so those pieces expect a rectangle of fixed size rather than a
 * stretched one.
 */
#include "app/screens/Screen_Style.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace app {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::UiBuilder;

namespace {
// Buttons use this drop as it is; cards multiply it by 1.6, which gives 16.
constexpr float kShadow_Drop = 10.0f;  // how far shadows fall below their piece

// This is the real size only when both anchors coincide. For a rectangle stretched between anchors
// it is just the difference from the anchors' span, and can be zero.
glm::vec2 spec_size(const Screen_Style::RectSpec& r) { return r.offset_max - r.offset_min; }

// Lets presses pass through to whatever lies under the image. An object without an Image is left
// as it is.
void no_hits(GameObject& go) {
    if (auto* img = go.get_component<Image>()) img->raycast_target = false;
}
}  // namespace

// The switch names each Look and has no default, so a compiler can warn when a new one is added
// without a colour. The return after it serves only values outside the enum.
glm::vec4 Screen_Style::Face_Color(Look look) {
    switch (look) {
        case Look::Primary: return kSun;
        case Look::Secondary: return kSky;
        case Look::Plain: return kPaper_Dark;
        case Look::Danger: return kBerry;
    }
    return kPaper;
}

glm::vec4 Screen_Style::Label_Color(Look look) {
    return look == Look::Secondary || look == Look::Danger ? kWhite : kInk;
}

// The active state is set while the panel is still empty, so components and children are added to
// a screen that is already hidden.
GameObject& Screen_Style::Screen(GameObject& root, const std::string& name, bool active) {
    GameObject& go = UiBuilder::panel(root, name, RectSpec::fill());
    go.set_active(active);
    return go;
}

GameObject& Screen_Style::Dim(GameObject& parent, float alpha) {
    // The given alpha replaces the one in kDim instead of scaling it: 0.6 gives 0.6, not 0.48.
    glm::vec4 c = kDim;
    c.a = alpha;
    // The dim takes hits, so nothing behind an open dialog can be pressed.
    return UiBuilder::image(parent, "BG", RectSpec::fill(), c, "");
}

// The shadow is a sibling of the card, not a child, so hiding the returned card leaves its shadow
// on screen. To hide both, put the card in a panel of its own and hide that.
GameObject& Screen_Style::Card(GameObject& parent, const std::string& name, const RectSpec& rect, glm::vec4 color) {
    RectSpec shadow = rect;
    // Both offsets move by the same 16 units, so the shadow keeps the card's size and only sits
    // lower.
    shadow.offset_min.y -= kShadow_Drop * 1.6f;
    shadow.offset_max.y -= kShadow_Drop * 1.6f;
    GameObject& under = UiBuilder::image(parent, name + "_Shadow", shadow, kShadow, "rounded");
    under.get_component<Image>()->corner_radius = 48.0f;
    no_hits(under);
    GameObject& card = UiBuilder::image(parent, name, rect, color, "rounded");
    card.get_component<Image>()->corner_radius = 48.0f;
    return card;
}

GameObject& Screen_Style::Label(GameObject& parent, const std::string& name, const RectSpec& rect,
                                const std::string& text, float size, glm::vec4 color, engine::ui::Text::Align align) {
    GameObject& go = UiBuilder::text(parent, name, rect, text, size, color, align);
    // Makes size an upper limit: a text too long for its rectangle is drawn smaller.
    go.get_component<engine::ui::Text>()->shrink_to_fit = true;
    return go;
}

GameObject& Screen_Style::Button(GameObject& parent, const std::string& name, const RectSpec& rect,
                                 const std::string& text, std::function<void()> on_click, Look look) {
    // The hit area is the whole rectangle; it draws nothing itself.
    GameObject& go = UiBuilder::image(parent, name, rect, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), "");
    const glm::vec2 size = spec_size(rect);
    // The shorter side decides, so wide buttons do not get rounder ends: 340 x 150 gives 150 *
    // 0.32 = 48, the radius cards use.
    const float radius = std::min(size.x, size.y) * 0.32f;
    // A bottom margin of -10 and a top margin of 10 shift the shadow down by 10 without changing
    // its size.
    GameObject& shadow = UiBuilder::image(go, "Shadow", RectSpec::fill({0.0f, -kShadow_Drop}, {0.0f, kShadow_Drop}), kShadow,
                                          "rounded");
    shadow.get_component<Image>()->corner_radius = radius;
    no_hits(shadow);
    GameObject& face = UiBuilder::image(go, "Face", RectSpec::fill(), Face_Color(look), "rounded");
    face.get_component<Image>()->corner_radius = radius;
    no_hits(face);
    auto& button = go.add_component<engine::ui::Button>();
    // The press feedback goes to the face because the root image is fully transparent.
    button.target_graphic = face.get_component<Image>();
    // An empty handler is not added, since calling an empty std::function throws.
    if (on_click) button.add_listener(std::move(on_click));
    if (!text.empty()) {
        // A 150 high button gets 150 * 0.42 = 63; from about 181 high the heading size of 76 is
        // the cap. A stretched rectangle may have no height in its offsets, so it falls back to
        // the body size.
        const float label_size = size.y > 0.0f ? std::min(size.y * 0.42f, kHeading) : kBody;
        Label(face, "Text", RectSpec::fill({24.0f, 0.0f}, {24.0f, 0.0f}), text, label_size, Label_Color(look));
    }
    return go;
}

// Built like Button, but with circles, so no corner radius is needed. The hit object still covers
// the whole rectangle, not just the circle.
GameObject& Screen_Style::Icon_Button(GameObject& parent, const std::string& name, const RectSpec& rect,
                                      const std::string& sprite, std::function<void()> on_click, Look look) {
    GameObject& go = UiBuilder::image(parent, name, rect, glm::vec4(1.0f, 1.0f, 1.0f, 0.0f), "");
    GameObject& shadow =
        UiBuilder::image(go, "Shadow", RectSpec::fill({0.0f, -kShadow_Drop}, {0.0f, kShadow_Drop}), kShadow, "circle");
    no_hits(shadow);
    GameObject& face = UiBuilder::image(go, "Face", RectSpec::fill(), Face_Color(look), "circle");
    no_hits(face);
    const glm::vec2 size = spec_size(rect);
    // The icon takes half of each side, so a 140 x 140 button holds a 70 x 70 icon. It sits on the
    // face and moves with it.
    Picture(face, "Icon", RectSpec::at({0.5f, 0.5f}, {0.0f, 0.0f}, size * 0.5f), sprite, Label_Color(look));
    auto& button = go.add_component<engine::ui::Button>();
    button.target_graphic = face.get_component<Image>();
    if (on_click) button.add_listener(std::move(on_click));
    return go;
}

GameObject& Screen_Style::Picture(GameObject& parent, const std::string& name, const RectSpec& rect, const std::string& sprite,
                                  glm::vec4 color) {
    GameObject& go = UiBuilder::image(parent, name, rect, color, sprite);
    no_hits(go);
    return go;
}

// Falls back to the button itself when there is no "Face" child, so the caller gets a valid object
// either way.
GameObject& Screen_Style::Face_Of(GameObject& button) {
    engine::Transform* face = button.transform().find("Face");
    return face ? face->game_object() : button;
}

engine::ui::Text* Screen_Style::Text_Of(GameObject& label) { return label.get_component<engine::ui::Text>(); }

GameObject& Screen_Style::Bar(GameObject& parent, const std::string& name, const RectSpec& rect, glm::vec4 fill,
                              glm::vec4 well) {
    GameObject& go = UiBuilder::slider(parent, name, rect, well, fill);
    // Half the height makes the ends fully round: a bar 48 high gets 24, and its fill 24 - 6 = 18.
    // Below a height of 12 the fill's radius would turn negative.
    const float radius = spec_size(rect).y * 0.5f;
    go.get_component<Image>()->corner_radius = radius;
    // The path relies on the child names UiBuilder::slider gives. If it is not found, only the
    // fill's rounding is skipped.
    if (engine::Transform* f = go.transform().find("Fill Area/Fill"))
        f->game_object().get_component<Image>()->corner_radius = radius - 6.0f;
    return go;
}

}  // namespace app
