// The AI brain's arithmetic and draws: directions, the clamp, jump power, thinking pauses.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/ai/AI_Controller.h"

namespace {

// Checks the brain's pure calculations by tables of inputs and expected vectors, and its random
// pause by many draws. Direction_Of and Clamp_Dir_Move are static and need no engine; the jump
// scaling and the pause read fields of a controller, so those tests create one in a scene. A jump
// direction is lengthened by the power first and clamped afterwards.
struct Vec_Case {
    glm::vec2 in, out;
};

// The divisor is the larger signed component, not the larger magnitude. (3, -6) is divided by 3
// and gives (1, -2), while (-6, -3) has nothing above 1 and passes unchanged.
TEST(AI_Direction, ScalesOnlyWhenASignedComponentIsAboveOne) {
    const Vec_Case cases[] = {
        {{5.0f, 10.0f}, {0.5f, 1.0f}},    // 10 ahead, 5 right
        {{-6.0f, -3.0f}, {-6.0f, -3.0f}},  // 3 behind, 6 left: no component above 1
        {{-3.0f, -6.0f}, {-3.0f, -6.0f}},  // 6 behind, 3 left
        {{4.0f, 2.0f}, {1.0f, 0.5f}},
        {{-2.0f, 4.0f}, {-0.5f, 1.0f}},   // the waypoint example: 4 ahead, 2 left
        {{0.5f, 0.5f}, {0.5f, 0.5f}},
        {{3.0f, -6.0f}, {1.0f, -2.0f}},   // the larger is the signed maximum, here x
    };
    for (const Vec_Case& c : cases) EXPECT_EQ(AI_Controller::Direction_Of(c.in), c.out) << c.in.x << ", " << c.in.y;
}

// The clamp goes by magnitude, unlike the scaling above: (-3, -6) is divided by 3, which leaves y
// at -2. Only when x is within 1 does y decide, so (0.3, 1.5) is divided by 1.5 and becomes (0.2,
// 1).
TEST(AI_Direction, TheClampTestsXFirst) {
    const Vec_Case cases[] = {
        {{-3.0f, -6.0f}, {-1.0f, -2.0f}},  // not (-0.5, -1): x is tested first
        {{-6.0f, -3.0f}, {-1.0f, -0.5f}},
        {{0.5f, 1.0f}, {0.5f, 1.0f}},
        {{0.2f, 1.5f}, {0.2f / 1.5f, 1.0f}},
        {{0.3f, 1.5f}, {0.2f, 1.0f}},
        {{0.9f, 0.6f}, {0.9f, 0.6f}},
    };
    for (const Vec_Case& c : cases) {
        const glm::vec2 got = AI_Controller::Clamp_Dir_Move(c.in);
        EXPECT_NEAR(got.x, c.out.x, 1e-6f) << c.in.x << ", " << c.in.y;
        EXPECT_NEAR(got.y, c.out.y, 1e-6f) << c.in.x << ", " << c.in.y;
    }
}

TEST(AI_Direction, JumpPowerScalesAndNoPowerCountsAsOne) {
    engine::Engine engine;
    AI_Controller& ai = engine.scene().create("AI").add_component<AI_Controller>();
    const struct {
        float power;
        glm::vec2 out;
    } cases[] = {{3.0f, {0.9f, 0.6f}}, {0.0f, {0.3f, 0.2f}}, {-2.0f, {0.3f, 0.2f}}, {1.5f, {0.45f, 0.3f}}};
    for (const auto& c : cases) {
        ai.m_Power_Jump = c.power;
        const glm::vec2 got = ai.Get_Dir_Jump({0.3f, 0.2f});
        EXPECT_NEAR(got.x, c.out.x, 1e-6f);
        EXPECT_NEAR(got.y, c.out.y, 1e-6f);
    }
    // Power 1.5 lengthens (0.2, 1) to (0.3, 1.5), which the clamp brings back to (0.2, 1).
    ai.m_Power_Jump = 1.5f;
    EXPECT_EQ(AI_Controller::Clamp_Dir_Move(ai.Get_Dir_Jump({0.2f, 1.0f})), glm::vec2(0.2f, 1.0f));
}

TEST(AI_Thinking, PauseAfterALandingPerPersonality) {
    engine::Engine engine;
    // A fixed seed makes the draws, and so the extremes found, the same on every run.
    engine::Random::seed(5);
    AI_Controller& ai = engine.scene().create("AI").add_component<AI_Controller>();
    const struct {
        Type_AI type;
        float max;
    } cases[] = {{Type_AI::Stupid, 0.5f}, {Type_AI::Normal, 0.25f}, {Type_AI::Smart, 0.0f}};
    for (const auto& c : cases) {
        ai.m_Type_AI = c.type;
        // Starting far outside the range lets the first draw replace both extremes.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 2000; ++i) {
            const float t = ai.Get_Time_Reset_Thinking();
            lo = std::min(lo, t);
            hi = std::max(hi, t);
        }
        // For Smart the maximum is 0, so these bounds together force every draw to be exactly 0.
        // For Stupid the lowest must be at most 0.01 and the highest at least 0.49.
        EXPECT_GE(lo, 0.0f);
        EXPECT_LE(hi, c.max);
        // The whole range is drawn from.
        EXPECT_LE(lo, c.max * 0.02f);
        EXPECT_GE(hi, c.max * 0.98f);
    }
}

}  // namespace
