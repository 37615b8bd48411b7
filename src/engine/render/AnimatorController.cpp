/*
 * Looks up states by name and builds the runner's state table once, on first use; later calls
 * share that same read-only object.
 */
#include "engine/render/AnimatorController.h"

namespace engine {

// With duplicate names the first wins. The pointer refers into states, so changing that vector can
// invalidate it.
const AnimatorController::State* AnimatorController::find(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::runner() {
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Runner";
        c->default_state = "Idle";
        c->states.push_back({"Idle", 2.4f, true, "", 1.0f, 0.0f, 1.0f, {}});
        // The cycle slows when the stick is only half pushed; a full push (or the driver's 10)
        // runs it at full rate.
        c->states.push_back({"Play", 0.62f, true, "speed", 0.55f, 0.45f, 1.0f, {{0.0f, "step"}, {0.5f, "step"}}});
        c->states.push_back({"Jump", 0.65f, false, "", 1.0f, 0.0f, 1.0f, {}});
        c->states.push_back({"win", 1.1f, true, "", 1.0f, 0.0f, 1.0f, {}});
        c->states.push_back({"Open", 0.5f, false, "", 1.0f, 0.0f, 1.0f, {}});
        using T = Test;
        // Listed before the jump, so from "Idle" with speed 5 and is_jumpping set, one advance
        // enters "Play" and the next enters "Jump".
        c->transitions.push_back({"Idle", "Play", {{"speed", T::Greater, 0.0f}}, false, 1.0f, 0.12f});
        c->transitions.push_back({"Play", "Idle", {{"speed", T::NotGreater, 0.0f}}, false, 1.0f, 0.18f});
        c->transitions.push_back({"Idle", "Jump", {{"is_jumpping", T::True, 0.0f}}, false, 1.0f, 0.08f});
        c->transitions.push_back({"Play", "Jump", {{"is_jumpping", T::True, 0.0f}}, false, 1.0f, 0.08f});
        // Both exits wait for phase 1; their speed tests are opposites, so one of them then holds.
        c->transitions.push_back({"Jump", "Play", {{"speed", T::Greater, 0.0f}}, true, 1.0f, 0.15f});
        c->transitions.push_back({"Jump", "Idle", {{"speed", T::NotGreater, 0.0f}}, true, 1.0f, 0.2f});
        return c;
    }();
    return controller;
}

}  // namespace engine
