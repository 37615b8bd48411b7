// The input actions, the player's input record and the jump-on-landing buffer.
#include <gtest/gtest.h>

#include <vector>

#include "Runner_World.h"

using namespace runner_test;
using engine::Key;

// Follows input from raw keys and stick, through the move and jump actions and their listeners, to
// the player's input record and the runner's flight. Actions change as soon as a key call is made,
// while jumps need stepped frames to take effect. A release that comes before any frame has seen
// its press is delivered later, so several tests step frames between the two. Tests that measure a
// jump first let the runner settle for a second, then compare heights with that resting level.
TEST(InputActions, KeysMapToTheMoveAxes) {
    struct Case {
        std::vector<Key> held;
        glm::vec2 move;
    };
    // Opposite keys cancel, two keys for one direction do not add up, and diagonals are not
    // normalised: W with D gives (1, 1).
    const Case cases[] = {
        {{Key::W}, {0, 1}},       {{Key::Up}, {0, 1}},      {{Key::S}, {0, -1}},     {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}},      {{Key::Left}, {-1, 0}},   {{Key::D}, {1, 0}},      {{Key::Right}, {1, 0}},
        {{Key::W, Key::D}, {1, 1}}, {{Key::W, Key::S}, {0, 0}}, {{Key::A, Key::Right}, {0, 0}},
        {{Key::Up, Key::W}, {0, 1}}, {{Key::Space}, {0, 0}},  {{Key::Other}, {0, 0}},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no held key carries over into the next.
        World w;
        for (Key k : c.held) w.input.key_down(k);
        EXPECT_EQ(w.input.move(), c.move) << "case with " << c.held.size() << " keys, first " << static_cast<int>(c.held[0]);
        for (Key k : c.held) w.input.key_up(k);
        EXPECT_EQ(w.input.move(), glm::vec2(0.0f));
    }
}

TEST(InputActions, OneArrowReleasedOfTwoForTheSameDirectionStillHolds) {
    World w;
    w.input.key_down(Key::W);
    w.input.key_down(Key::Up);
    // Up is still down, so releasing W must not clear the direction: holds are tracked per key,
    // not per axis.
    w.input.key_up(Key::W);
    EXPECT_EQ(w.input.move(), glm::vec2(0, 1));
}

TEST(InputActions, TheGamepadStickHasADeadZoneAndTheStrongestSourceWins) {
    World w;
    // This stick vector is about 0.07 long and reads as zero.
    w.input.gamepad_stick({0.05f, 0.05f});
    EXPECT_EQ(w.input.move(), glm::vec2(0.0f));
    w.input.gamepad_stick({0.8f, 0.9f});
    EXPECT_EQ(w.input.move(), glm::vec2(0.8f, 0.9f));
    w.input.key_down(Key::D);
    EXPECT_EQ(w.input.move(), glm::vec2(0.8f, 0.9f)) << "(0.8, 0.9) is longer than (1, 0)";
    // W and D together are about 1.41 long, which beats the stick's 1.20, so the keys take over as
    // a whole vector and are not mixed with it.
    w.input.key_down(Key::W);
    EXPECT_EQ(w.input.move(), glm::vec2(1.0f, 1.0f));
    // An out-of-range and a not-a-number component go in to show that release_all still brings the
    // move back to exact zero.
    w.input.gamepad_stick({3.0f, std::nanf("")});
    w.input.release_all();
    EXPECT_EQ(w.input.move(), glm::vec2(0.0f));
}

TEST(InputActions, ListenersHearEveryChangeAndNothingElse) {
    World w;
    std::vector<glm::vec2> moves;
    std::vector<bool> jumps;
    w.input.add_move_listener([&](const engine::InputValue& v) { moves.push_back(v.get_vector2()); });
    const int jump_id = w.input.add_jump_listener([&](const engine::InputValue& v) { jumps.push_back(v.is_pressed()); });
    w.input.key_down(Key::W);
    w.input.key_down(Key::Up);  // same value: no message
    w.input.key_up(Key::W);
    w.input.key_up(Key::Up);
    // Four key calls give two messages: releasing W changes nothing while Up is held, and only the
    // last release brings the value to zero.
    EXPECT_EQ(moves, (std::vector<glm::vec2>{{0, 1}, {0, 0}}));

    w.frames(1);
    w.input.key_down(Key::Space);
    w.input.gamepad_south(true);  // still held: no message
    // Frames pass so that the press has been seen; the release is then reported at once and not
    // held back.
    w.frames(3);
    w.input.key_up(Key::Space);
    w.input.gamepad_south(false);
    EXPECT_EQ(jumps, (std::vector<bool>{true, false}));
    w.input.remove_listener(jump_id);
    w.input.key_down(Key::Space);
    EXPECT_EQ(jumps.size(), 2u);
}

TEST(InputActions, ATapShorterThanAFrameStillReachesTheRunner) {
    World w;
    flat_floor(w);
    auto& cc = w.player();
    w.seconds(1.0f);
    const float y0 = cc.transform().position().y;
    w.input.key_down(Key::Space);
    w.input.key_up(Key::Space);  // the same moment, before any runner stepped
    // The release is kept back until a frame has seen the press; otherwise the tap would vanish
    // between two frames.
    EXPECT_TRUE(w.input.jump_held());
    w.frames(20);
    EXPECT_GT(cc.transform().position().y, y0 + 1.0f);
    EXPECT_FALSE(w.input.jump_held()) << "the release was delivered afterwards";
    EXPECT_FALSE(cc.Get_Is_Jump());
}

TEST(PlayerInput, TheInputRecordFollowsTheActionsOnlyWhileEnabled) {
    World w;
    auto& cc = w.player();
    w.frames(1);
    w.input.key_down(Key::A);
    w.input.key_down(Key::Space);
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(-1, 0));
    EXPECT_TRUE(cc.m_Player_Input_Manager->m_Is_Jump);
    w.frames(3);
    w.input.key_up(Key::A);
    w.input.key_up(Key::Space);
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(0, 0));
    EXPECT_FALSE(cc.m_Player_Input_Manager->m_Is_Jump);

    cc.m_Player_Input_Manager->set_enabled(false);
    w.input.key_down(Key::W);
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(0, 0));
    cc.m_Player_Input_Manager->set_enabled(true);
    // W was pressed while the record was disabled. Releasing it first leaves D as the sole key, so
    // the record must read (1, 0).
    w.input.key_up(Key::W);
    w.input.key_down(Key::D);
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(1, 0));
}

TEST(PlayerInput, AJumpActionPressedInTheAirJumpsAtLandingUnlessReleasedFirst) {
    for (const bool release_before_landing : {false, true}) {
        SCOPED_TRACE(release_before_landing ? "released in the air" : "held to the landing");
        World w;
        flat_floor(w);
        auto& cc = w.player();
        w.seconds(1.0f);
        const float y0 = cc.transform().position().y;
        // Jumps by a direct call, so that Space is still up and its first press falls in the air.
        cc.Jump();
        w.frames(40);  // near the apex
        ASSERT_FALSE(cc.Get_Is_Ground());
        w.input.key_down(Key::Space);
        w.frames(10);
        if (release_before_landing) w.input.key_up(Key::Space);
        // Follow the flight to the first landing and a little after.
        bool second_jump = false;
        bool landed = false;
        // Follows 2 s of flight. A height within 0.3 of rest counts as landing, and a rise above
        // 0.5 counts as a second jump only after that, so the first flight, which is higher too,
        // is not mistaken for one.
        for (int f = 0; f < 120; ++f) {
            w.frames(1);
            const float y = cc.transform().position().y;
            if (y <= y0 + 0.3f) landed = true;
            if (landed && y > y0 + 0.5f) second_jump = true;
        }
        ASSERT_TRUE(landed);
        EXPECT_EQ(second_jump, !release_before_landing);
    }
}

TEST(PlayerInput, JoystickWiringSteersTheRunner) {
    World w;
    flat_floor(w);
    auto& cc = w.player();
    w.frames(10);
    // The mover is turned off first so that On_Move_Start has something to switch back on.
    cc.Set_Active_CharacterController(false);
    cc.On_Move_Start();
    EXPECT_TRUE(cc.Get_Is_Moving());
    EXPECT_TRUE(cc.Get_Is_Active_CharacterController()) << "steering switches the mover back on";
    cc.On_Move({0.25f, -0.5f});
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(0.25f, -0.5f));
    cc.On_Move_End();
    EXPECT_FALSE(cc.Get_Is_Moving());
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(0.0f));
}
