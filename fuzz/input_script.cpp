// Input scripts (--input): every line parsed, every entry played into the input actions.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](std::string_view) {});
    return 0;
}

// Each input gets its own engine, so a crash can be replayed from that input alone.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Engine engine;
    engine.add<engine::InputSystem>();
    auto& script = engine.add<app::InputScript>();
    script.load_text(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    double last = 0.0;
    for (const auto& e : script.entries()) {
        // Written as a negated >= so that a NaN time traps too; equal times are allowed, a
        // negative first time is not.
        if (!(e.t >= last)) __builtin_trap();  // played in time order
        last = e.t;
    }
    // No finite time lies beyond infinity, so every entry is due and the script must end up
    // finished.
    script.play_until(std::numeric_limits<double>::infinity());
    if (!script.finished()) __builtin_trap();
    return 0;
}
