// The Pause action: Escape and the gamepad's Start button, heard by whoever binds it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/runtime/Engine.h"

namespace {

TEST(PauseAction, EscapeAndStartPressAndReleaseIt) {
    struct Case {
        const char* source;
        void (*press)(engine::InputSystem&, bool);
    };
    // Lambdas without captures convert to plain function pointers, so key and gamepad share one
    // signature.
    const Case cases[] = {
        {"Escape", [](engine::InputSystem& in, bool down) { down ? in.key_down(engine::Key::Escape) : in.key_up(engine::Key::Escape); }},
        {"gamepad Start", [](engine::InputSystem& in, bool down) { in.gamepad_start(down); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        // A new engine for each source starts with nothing held. The variable has the namespace's
        // name, but lookup before :: ignores variables, so engine::InputSystem still resolves.
        engine::Engine engine;
        auto& input = engine.add<engine::InputSystem>();
        std::vector<bool> heard;
        int moves = 0, jumps = 0;
        input.add_pause_listener([&](const engine::InputValue& v) { heard.push_back(v.is_pressed()); });
        input.add_move_listener([&](const engine::InputValue&) { ++moves; });
        input.add_jump_listener([&](const engine::InputValue&) { ++jumps; });
        c.press(input, true);
        EXPECT_TRUE(input.pause_held());
        c.press(input, true);  // held: no second message
        c.press(input, false);
        EXPECT_FALSE(input.pause_held());
        // Down, down, up must give exactly one press and one release, in that order.
        EXPECT_EQ(heard, (std::vector<bool>{true, false}));
        EXPECT_EQ(moves, 0) << "pausing does not steer";
        EXPECT_EQ(jumps, 0);
        EXPECT_EQ(input.move(), glm::vec2(0.0f));
    }
}

TEST(PauseAction, LosingFocusReleasesIt) {
    engine::Engine engine;
    auto& input = engine.add<engine::InputSystem>();
    std::vector<bool> heard;
    input.add_pause_listener([&](const engine::InputValue& v) { heard.push_back(v.is_pressed()); });
    input.gamepad_start(true);
    // The release has to reach the listeners too, not just clear the held state: one that heard
    // the press would otherwise go on treating pause as held.
    input.release_all();
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
