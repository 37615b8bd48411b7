// What the UI costs per frame on the CPU: building the draw geometry of a gameplay-like screen
// (with and without its labels) and one pointer raycast, side by side.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/FontAtlas.h"
#include "engine/render/UiRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"

using namespace engine;
using namespace engine::ui;

namespace {

// The atlas is loaded once, on the first call; later calls hand out the same one, so both label
// settings draw from the same glyphs.
const FontAtlas& font() {
    static FontAtlas f;
    static const bool ok = f.load_default();
    (void)ok;
    return f;
}

// A HUD like the gameplay screen, plus a hidden dialog and a home screen with world cards.
void build_screen(Engine& e, bool labels) {
    auto& ui = e.add<UiSystem>();
    ui.set_screen_size({540.0f, 960.0f});
    auto& c = UiBuilder::canvas(e.scene(), "Canvas");
    // With labels off this adds nothing, while the panels, slider and joystick stay the same. The
    // gap between the two runs is therefore the cost of the text.
    auto label = [&](GameObject& parent, const char* name, std::string text, RectSpec r, float size) {
        if (labels) UiBuilder::text(parent, name, r, std::move(text), size);
    };
    label(c, "Txt_World", "World 1", RectSpec::at({0.5f, 1}, {0, -120}, {800, 100}), 80);
    UiBuilder::slider(c, "Progress", RectSpec::at({0.5f, 1}, {0, -220}, {700, 50}), glm::vec4(0.2f), glm::vec4(1), 0.4f);
    label(c, "Txt_Progress", "Progress: 3/8", RectSpec::at({0.5f, 1}, {0, -290}, {700, 60}), 44);
    // A button takes its caption as an argument, so the switch passes an empty string here instead
    // of going through label.
    UiBuilder::button(c, "Btn_Pause", RectSpec::at({1, 1}, {-100, -120}, {120, 120}), labels ? "II" : "");
    UiBuilder::button(c, "Btn_Skip_Level", RectSpec::at({0, 1}, {170, -120}, {260, 110}), labels ? "Skip" : "");
    UiBuilder::button(c, "Btn_Jump", RectSpec::at({1, 0}, {-200, 260}, {260, 260}), labels ? "Jump" : "", {},
                      glm::vec4(1), "circle");
    UiBuilder::joystick(c, "Joystick", RectSpec::fill({0, 0}, {540, 1000}), 150, {280, 300});
    auto& home = UiBuilder::image(c, "UI_Home", RectSpec::fill(), glm::vec4(0, 0, 0, 0.5f));
    for (int i = 0; i < 4; ++i) {
        // Cards sit 260 apart and are 220 high, which leaves gaps of 40: their offsets are 450,
        // 190, -70 and -330.
        auto& card = UiBuilder::button(home, "Item_" + std::to_string(i),
                                       RectSpec::at({0.5f, 0.5f}, {0, 450.0f - 260.0f * i}, {800, 220}), "");
        label(card, "Name", "World " + std::to_string(i + 1), RectSpec::fill({30, 110}, {30, 20}), 56);
        label(card, "Progress", std::to_string(i) + "/8", RectSpec::fill({30, 20}, {30, 110}), 40);
    }
    auto& dialog = UiBuilder::image(c, "UI_Skip_Level", RectSpec::at({0.5f, 0.5f}, {0, 0}, {800, 500}), glm::vec4(0.1f));
    label(dialog, "T", "Skip this level?", RectSpec::fill({40, 40}, {40, 40}), 56);
    // Switched off only after its label is in place, so the scene holds a complete dialog that is
    // not showing.
    dialog.set_active(false);
}

void BM_UiGeometry(benchmark::State& state) {
    Engine e;
    build_screen(e, state.range(0) != 0);
    // Kept outside the loop so that later passes can reuse the memory the first one allocated.
    // After the loop its size gives the vertex count of the last build.
    std::vector<UiRenderer::Vertex> v;
    for (auto _ : state) {
        UiRenderer::build(e.scene(), &font(), v);
        benchmark::DoNotOptimize(v.data());
    }
    state.counters["vertices"] = static_cast<double>(v.size());
}
// Gives two rows, labels:0 and labels:1, from the same screen.
BENCHMARK(BM_UiGeometry)->ArgName("labels")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
    Engine e;
    build_screen(e, true);
    // Dereferenced without a check: build_screen has just added the UiSystem, so it must run
    // first.
    auto& ui = *UiSystem::current();
    // The point is the middle of the 540 by 960 screen set in build_screen.
    for (auto _ : state) benchmark::DoNotOptimize(ui.raycast({270.0f, 480.0f}).size());
}
BENCHMARK(BM_UiRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
