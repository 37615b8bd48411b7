/*
 * Builds placeholder ads as trees of UI objects under a shared canvas, in two shapes: a strip at a
 * screen edge and a full-screen page. Both take their colours, picture and words from a Creative,
 * and darken its colour for the background so that the picture stands out in the full one. Nothing
 * here keeps state or runs a countdown: the full-screen builder hands back references to its
 * status line and close button for the caller to drive.
 */
#include "engine/services/LocalAdScreen.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {

using ui::RectSpec;
using ui::UiBuilder;

namespace {
const glm::vec4 kWhite{1.0f};
const glm::vec4 kInk{0.08f, 0.08f, 0.1f, 1.0f};
const glm::vec4 kBadge{1.0f, 0.82f, 0.2f, 1.0f};

// The text size comes from the height of the rect, less 14 units: a badge 80 high gets size 66.
// This holds for rects anchored at a point; with stretched anchors the offsets would not give the
// height.
void badge(GameObject& parent, const RectSpec& rect) {
    GameObject& b = UiBuilder::image(parent, "Ad_Badge", rect, kBadge, "rounded");
    UiBuilder::text(b, "Text", RectSpec::fill(), "Ad", rect.offset_max.y - rect.offset_min.y - 14.0f, kInk);
}

glm::vec4 darker(glm::vec4 c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
}  // namespace

GameObject& LocalAdScreen::make_canvas(Scene& scene) {
    GameObject& canvas = UiBuilder::canvas(scene, "Local_Ad_Canvas", kSortOrder);
    scene.dont_destroy_on_load(canvas);
    return canvas;
}

// Standard leaves the switch by break, so it shares the final return with a value outside the
// enum.
glm::vec2 LocalAdScreen::banner_size(BannerSize size) {
    switch (size) {
        case BannerSize::Smart: return {1080.0f, 150.0f};
        case BannerSize::IabFull: return {936.0f, 120.0f};
        case BannerSize::Standard: break;
    }
    return {640.0f, 100.0f};
}

GameObject& LocalAdScreen::banner(GameObject& canvas, BannerSize size, AdPosition position,
                                  const Creative& creative) {
    const glm::vec2 s = banner_size(size);
    const bool bottom = position == AdPosition::Bottom;
    // The strip is placed by its centre, so half its height is added at the bottom edge and
    // subtracted at the top to keep it wholly on the canvas.
    RectSpec rect = RectSpec::at({0.5f, bottom ? 0.0f : 1.0f}, {0.0f, bottom ? s.y * 0.5f : -s.y * 0.5f}, s);
    GameObject& strip = UiBuilder::image(canvas, "Ad_Banner", rect, darker(creative.colour, 0.55f));
    const float h = s.y;
    // The layout scales with the height h. For h = 100 the badge spans 12 to 102 from the left,
    // the picture 117 to 197, and the text starts at 220.
    badge(strip, RectSpec::at({0.0f, 0.5f}, {h * 0.45f + 12.0f, 0.0f}, {h * 0.9f, h * 0.5f}));
    UiBuilder::image(strip, "Picture", RectSpec::at({0.0f, 0.5f}, {h * 1.45f + 12.0f, 0.0f}, {h * 0.8f, h * 0.8f}),
                     creative.colour, creative.sprite);
    const float text_left = h * 2.0f + 20.0f;
    UiBuilder::text(strip, "Title", RectSpec{{0.0f, 0.5f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {text_left, 0.0f}, {-16.0f, -6.0f}},
                    creative.title, h * 0.34f, kWhite, ui::Text::Align::Left);
    UiBuilder::text(strip, "Tagline", RectSpec{{0.0f, 0.0f}, {1.0f, 0.5f}, {0.5f, 0.5f}, {text_left, 6.0f}, {-16.0f, 0.0f}},
                    creative.tagline, h * 0.24f, {0.9f, 0.9f, 0.92f, 1.0f}, ui::Text::Align::Left);
    return strip;
}

LocalAdScreen::FullScreen LocalAdScreen::full_screen(GameObject& canvas, const std::string& name,
                                                     const Creative& creative, const std::string& close_label,
                                                     std::function<void()> on_close) {
    FullScreen out;
    GameObject& root = UiBuilder::image(canvas, name, RectSpec::fill(), {0.03f, 0.03f, 0.05f, 0.97f});
    out.root = &root;
    badge(root, RectSpec::at({0.0f, 1.0f}, {110.0f, -90.0f}, {140.0f, 80.0f}));
    // Starts empty; the caller writes the countdown through out.status.
    out.status = UiBuilder::text(root, "Ad_Status", RectSpec::at({0.5f, 1.0f}, {0.0f, -90.0f}, {560.0f, 80.0f}), "", 52.0f,
                                 {0.85f, 0.85f, 0.9f, 1.0f})
                     .get_component<ui::Text>();

    GameObject& card = UiBuilder::image(root, "Ad_Card", RectSpec::at({0.5f, 0.5f}, {0.0f, 40.0f}, {900.0f, 1250.0f}),
                                        darker(creative.colour, 0.45f), "rounded");
    UiBuilder::image(card, "Picture", RectSpec::at({0.5f, 0.5f}, {0.0f, 230.0f}, {480.0f, 480.0f}), creative.colour,
                     creative.sprite);
    auto& title = *UiBuilder::text(card, "Title", RectSpec::at({0.5f, 0.5f}, {0.0f, -110.0f}, {820.0f, 120.0f}),
                                   creative.title, 100.0f, kWhite)
                       .get_component<ui::Text>();
    title.shrink_to_fit = true;
    UiBuilder::text(card, "Tagline", RectSpec::at({0.5f, 0.5f}, {0.0f, -220.0f}, {820.0f, 80.0f}), creative.tagline, 56.0f,
                    {0.92f, 0.92f, 0.95f, 1.0f})
        .get_component<ui::Text>()
        ->shrink_to_fit = true;
    // The click handler can run long after this call, when the creative reference may be gone, so
    // it captures its own copy of the title.
    const std::string product = creative.title;
    UiBuilder::button(card, kActionButton, RectSpec::at({0.5f, 0.0f}, {0.0f, 150.0f}, {560.0f, 150.0f}), "Play now",
                      [product] { Log::info("local ads: placeholder for ", product, " clicked"); }, kBadge);

    // Pressing the button only runs on_close; taking the page down is left to that callback.
    GameObject& close = UiBuilder::button(root, kCloseButton, RectSpec::at({1.0f, 1.0f}, {-140.0f, -90.0f}, {220.0f, 100.0f}),
                                          close_label, std::move(on_close), {0.92f, 0.92f, 0.95f, 1.0f});
    // The label is the button's child named "Text"; if it is not found, the button simply keeps
    // its default label colour.
    if (auto* label = close.transform().find("Text")) {
        if (auto* t = label->game_object().get_component<ui::Text>()) t->color = kInk;
    }
    out.close = &close;
    return out;
}

}  // namespace engine
