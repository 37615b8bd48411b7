/*
 * Checks the drawing side of the UI, from UTF-8 bytes and font metrics to the vertex list that
 * UiRenderer::build produces. The tests need no window: they build a small scene with UiBuilder,
 * call build and read positions, colours and shape codes straight from the vertices. Most
 * expectations are in window pixels with y down, while elements are specified in canvas units. The
 * fixture's 540 x 960 screen halves every canvas length. One default font is shared by the tests
 * that measure or draw text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontAtlas.h"
#include "engine/render/UiRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Loaded once, on the first call, and kept for the whole run. The load result is dropped here, so
// tests that depend on glyphs assert font().ok() first.
const FontAtlas& font() {
    static FontAtlas f;
    static bool loaded = f.load_default();
    (void)loaded;
    return f;
}

// The huge inverted start values let the first vertex replace both corners. With no vertices min
// stays above max, so check empty before using the corners.
struct Bounds {
    glm::vec2 min{1e9f}, max{-1e9f};
    bool empty = true;
};
// The range is half open and clamped to the list, so the SIZE_MAX default means "to the end".
Bounds bounds(const std::vector<UiRenderer::Vertex>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    Bounds b;
    for (std::size_t i = from; i < std::min(to, v.size()); ++i) {
        b.min = glm::min(b.min, v[i].pos);
        b.max = glm::max(b.max, v[i].pos);
        b.empty = false;
    }
    return b;
}

// Members initialise in declaration order: ui and canvas are references to things owned by engine,
// so engine has to stay first.
struct DrawFixture : ::testing::Test {
    Engine engine;
    UiSystem& ui = engine.add<UiSystem>();
    GameObject& canvas = UiBuilder::canvas(engine.scene(), "Canvas");
    std::vector<UiRenderer::Vertex> v;
    DrawFixture() { ui.set_screen_size({540.0f, 960.0f}); }
    // Tests call this several times on the same v and measure the result, which relies on build
    // replacing the old vertices instead of appending to them.
    void build() { UiRenderer::build(engine.scene(), &font(), v); }
};

}  // namespace

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    struct Case {
        const char* what;
        std::string in;
        std::u32string out;
    };
    // A malformed sequence gives one U+FFFD per bad byte and decoding resumes at the next byte, so
    // the "(" after a lone C3 survives. ED A0 80 would decode to U+D800, a surrogate, and F4 90 80
    // 80 to U+110000, one past the last code point, so both are refused although their bit
    // patterns look regular.
    const Case cases[] = {
        {"ascii", "Play", U"Play"},
        {"two bytes", "Caf\xC3\xA9", U"Caf\u00E9"},
        {"three bytes", "5 \xE2\x82\xAC", U"5 \u20AC"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"bad continuation", "\xC3(", U"\uFFFD("},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"cut short", "ab\xE2\x82", U"ab\uFFFD\uFFFD"},
        {"past unicode", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(FontAtlas::decode_utf8(c.in), c.out) << c.what;
}

TEST(Font, DefaultFontBakesAndMeasures) {
    ASSERT_TRUE(font().ok()) << "DejaVu Sans is part of the build dependencies";
    EXPECT_GT(font().measure_line(U"WWW"), font().measure_line(U"iii"));
    EXPECT_GT(font().measure_line(U"\u00C9t\u00E9"), 0.0f) << "accented letters are in the atlas";
    EXPECT_FLOAT_EQ(font().measure_line(U"\U0001F600"), font().measure_line(U"?")) << "outside the atlas: '?'";
    std::vector<FontAtlas::Quad> q;
    font().layout_line(U"A B", &q);
    EXPECT_EQ(q.size(), 2u) << "a space advances without a quad";
    // Both are measured from the baseline with up positive, hence the negative descent.
    EXPECT_GT(font().ascent(), 0.0f);
    EXPECT_LT(font().descent(), 0.0f);
}

TEST(Font, MissingOrBrokenFontLogsAndDrawsNothing) {
    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it must be cleared before this test
    // returns. Clearing it straight after the two loads also keeps later engine messages out of
    // the count.
    Log::set_sink([&](std::string_view s) { lines.emplace_back(s); });
    FontAtlas missing, broken;
    const std::string junk = ::testing::TempDir() + "/not_a_font.ttf";
    // The temporary stream closes at the end of this statement, so the text is on disk before load
    // opens the file.
    std::ofstream(junk) << "this is not a font file, just some text";
    EXPECT_FALSE(missing.load("/nonexistent/font.ttf"));
    EXPECT_FALSE(broken.load(junk));
    Log::set_sink({});
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.measure_line(U"Play"), 0.0f);

    Engine e;
    auto& c = UiBuilder::canvas(e.scene(), "C");
    UiBuilder::text(c, "label", RectSpec::fill(), "World 1");
    UiBuilder::image(c, "bar", RectSpec::fill(), glm::vec4(1));
    std::vector<UiRenderer::Vertex> v;
    // Six vertices are the two triangles of one image. The label adds none because its font failed
    // to load, and that must not stop the rest of the canvas from drawing.
    UiRenderer::build(e.scene(), &missing, v);
    EXPECT_EQ(v.size(), 6u) << "the image still draws";
}

TEST_F(DrawFixture, TextAlignsInsideItsRectangle) {
    ASSERT_TRUE(font().ok());
    // A 600 x 200 box centred on the canvas: 300 x 100 window pixels from (120, 430).
    struct Case {
        Text::Align align;
        float left_gap_max, right_gap_max;  // pixels from the box edges, loose
    };
    auto& go = UiBuilder::text(canvas, "t", RectSpec::at({0.5f, 0.5f}, {0, 0}, {600, 200}), "Progress: 1/8", 40.0f);
    auto& t = *go.get_component<Text>();
    // A limit of 1e9 switches off the check on the side that the alignment leaves open. The 3
    // pixels on the other side leave room for the blank margin inside a glyph's cell.
    const Case cases[] = {{Text::Align::Left, 3.0f, 1e9f}, {Text::Align::Right, 1e9f, 3.0f}};
    for (const Case& c : cases) {
        t.align = c.align;
        build();
        const Bounds b = bounds(v);
        ASSERT_FALSE(b.empty);
        EXPECT_LE(b.min.x - 120.0f, c.left_gap_max);
        EXPECT_LE(420.0f - b.max.x, c.right_gap_max);
        EXPECT_GE(b.min.x, 119.0f);
        EXPECT_LE(b.max.x, 421.0f);
    }
    t.align = Text::Align::Center;
    build();
    const Bounds b = bounds(v);
    EXPECT_NEAR((b.min.x + b.max.x) * 0.5f, 270.0f, 3.0f);
    EXPECT_NEAR((b.min.y + b.max.y) * 0.5f, 480.0f, 6.0f) << "vertically centred";
    // This measures the inked glyphs and not the line height, so anything from 14 to 26 pixels
    // passes.
    EXPECT_NEAR(b.max.y - b.min.y, 20.0f, 6.0f) << "40 canvas units are 20 pixels on this screen";
}

TEST_F(DrawFixture, DrawOrderFollowsSortOrderAndHierarchy) {
    // Created and filled before the images on the main canvas, yet expected last, so sort order
    // has to outrank creation order.
    auto& overlay = UiBuilder::canvas(engine.scene(), "Overlay", 5);
    UiBuilder::image(overlay, "over", RectSpec::at({0, 0}, {50, 50}, {100, 100}), glm::vec4(1, 0, 0, 1));
    auto& parent = UiBuilder::image(canvas, "parent", RectSpec::fill(), glm::vec4(0, 1, 0, 1));
    UiBuilder::image(parent, "child", RectSpec::at({0.5f, 0.5f}, {0, 0}, {100, 100}), glm::vec4(0, 0, 1, 1));
    UiBuilder::image(canvas, "sibling", RectSpec::at({0.5f, 0.5f}, {0, 0}, {10, 10}), glm::vec4(1, 1, 0, 1));
    build();
    ASSERT_EQ(v.size(), 24u);
    // Four images of 6 vertices make 24, and vertex i * 6 is the first of image i. The child comes
    // before its parent's later sibling: a subtree is finished before the next sibling starts.
    const glm::vec4 order[] = {{0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 0, 1}, {1, 0, 0, 1}};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(v[static_cast<std::size_t>(i) * 6].color, order[i]) << i;
}

TEST_F(DrawFixture, HiddenTransparentAndEmptyElementsDrawNothing) {
    struct Case {
        const char* what;
        std::function<void(GameObject&)> edit;
        std::size_t vertices;
    };
    // The "plain" row is the control: it shows that the same image does draw when left alone,
    // which gives the zeros their meaning.
    const Case cases[] = {
        {"plain", [](GameObject&) {}, 6},
        {"inactive", [](GameObject& g) { g.set_active(false); }, 0},
        {"alpha 0", [](GameObject& g) { g.get_component<Image>()->set_alpha(0.0f); }, 0},
        {"scaled to 0", [](GameObject& g) { g.transform().set_local_scale(glm::vec3(0.0f)); }, 0},
        {"fill 0", [](GameObject& g) { g.get_component<Image>()->fill_amount = 0.0f; }, 0},
        {"disabled", [](GameObject& g) { g.get_component<Image>()->set_enabled(false); }, 0},
    };
    for (const Case& c : cases) {
        // A new engine per row keeps one edit from leaking into the next.
        Engine e;
        e.add<UiSystem>();
        auto& cv = UiBuilder::canvas(e.scene(), "C");
        auto& img = UiBuilder::image(cv, "i", RectSpec::at({0.5f, 0.5f}, {0, 0}, {100, 100}), glm::vec4(1));
        c.edit(img);
        std::vector<UiRenderer::Vertex> out;
        UiRenderer::build(e.scene(), nullptr, out);
        EXPECT_EQ(out.size(), c.vertices) << c.what;
    }
}

TEST_F(DrawFixture, FillAmountCutsFromTheLeftAndPressedButtonsDrawTinted) {
    auto& bar = UiBuilder::image(canvas, "bar", RectSpec::at({0.5f, 0.5f}, {0, 0}, {400, 40}), glm::vec4(1));
    bar.get_component<Image>()->fill_amount = 0.25f;
    build();
    Bounds b = bounds(v);
    // The bar is 400 units, so 200 pixels from x = 170 to 370. A fill of 0.25 keeps 170 to 220:
    // the left edge stays and the right edge moves in.
    EXPECT_NEAR(b.max.x - b.min.x, 50.0f, 0.01f) << "a quarter of 200 pixels";
    EXPECT_NEAR(b.min.x, 170.0f, 0.01f);

    auto& btn = UiBuilder::button(canvas, "Btn", RectSpec::at({0.5f, 0.8f}, {0, 0}, {200, 100}), "");
    // Anchor (0.5, 0.8) on a 1080 x 1920 canvas is the point (540, 1536). The pointer is not
    // released, so the button is still pressed when build runs.
    ui.pointer_down(0, canvas.get_component<Canvas>()->canvas_to_screen({540, 1536}));
    build();
    // The button was added after the bar, so its vertices are at the end of the list.
    const glm::vec4 drawn = v.back().color;
    EXPECT_LT(drawn.r, 1.0f) << "the pressed tint reaches the screen";
    (void)btn;
}

TEST_F(DrawFixture, ShrinkToFitKeepsALongLabelInsideItsBox) {
    ASSERT_TRUE(font().ok());
    auto& go = UiBuilder::text(canvas, "t", RectSpec::at({0.5f, 0.5f}, {0, 0}, {200, 100}), "Watch a video", 60.0f);
    build();
    const Bounds wide = bounds(v);
    EXPECT_GT(wide.max.x - wide.min.x, 100.0f) << "without the option the label overflows its 100-pixel box";
    go.get_component<Text>()->shrink_to_fit = true;
    build();
    const Bounds fit = bounds(v);
    // The box is 200 units, or 100 pixels, centred on x = 270, so it spans 220 to 320. One pixel
    // of slack is allowed on both sides.
    EXPECT_GE(fit.min.x, 219.0f);
    EXPECT_LE(fit.max.x, 321.0f);
    EXPECT_NEAR((fit.min.y + fit.max.y) * 0.5f, 480.0f, 6.0f);
}

TEST(UiSprites, NamesPickTheirPictureAndUnknownNamesARoundedRectangle) {
    struct Case {
        const char* sprite;
        UiRenderer::Kind kind;
    };
    // Names match by exact case, so "Circle" falls through to the rounded rectangle just like the
    // unknown "coin_gold".
    const Case cases[] = {
        {"", UiRenderer::kSolid},        {"square", UiRenderer::kSolid}, {"circle", UiRenderer::kCircle},
        {"ring", UiRenderer::kRing},     {"star", UiRenderer::kStar},    {"lock", UiRenderer::kLock},
        {"emoji_sad", UiRenderer::kSad}, {"Circle", UiRenderer::kRounded}, {"coin_gold", UiRenderer::kRounded},
    };
    for (const Case& c : cases) EXPECT_EQ(UiRenderer::kind_of(c.sprite), c.kind) << c.sprite;

    Engine e;
    e.add<UiSystem>();
    auto& cv = UiBuilder::canvas(e.scene(), "C");
    UiBuilder::image(cv, "lock", RectSpec::fill(), glm::vec4(1), "lock");
    std::vector<UiRenderer::Vertex> v;
    UiRenderer::build(e.scene(), nullptr, v);
    ASSERT_EQ(v.size(), 6u);
    // The picture travels with the vertex as a float in shape.x, so the kind has to be cast for
    // the comparison.
    EXPECT_EQ(v[0].shape.x, static_cast<float>(UiRenderer::kLock));
}
