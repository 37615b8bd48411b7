// When the far shadow cascade is drawn again: every frame by default, every other frame when
// asked, and at once whenever a kept map would be wrong (the sun turned, the square jumped or
// changed size, the map was lost).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/ShadowCadence.h"

using engine::ShadowCadence;

namespace {
struct Frame {
    glm::vec3 centre{0.0f};
    glm::vec3 sun{0.0f, -1.0f, 0.0f};
    float half = 28.0f;
    bool forget_before = false;
};
}  // namespace

TEST(ShadowCadence, TheFarMapIsRedrawnWhenDueAndWheneverAKeptOneWouldBeWrong) {
    const glm::vec3 sun{0.0f, -1.0f, 0.0f}, turned{0.1f, -0.99f, 0.0f};
    const glm::vec3 step{0.0f, 0.0f, 0.2f};  // a runner's move in a frame
    struct Case {
        std::string name;
        int interval;
        std::vector<Frame> frames;
        std::string drawn;  // one letter a frame: d drawn, k kept
    };
    const std::vector<Case> cases = {
        {"every frame", 1, {{}, {step}, {step * 2.0f}, {step * 3.0f}}, "dddd"},
        {"every other frame while the camera runs", 2, {{}, {step}, {step * 2.0f}, {step * 3.0f}, {step * 4.0f}}, "dkdkd"},
        {"every third frame", 3, {{}, {}, {}, {}, {}, {}, {}}, "dkkdkkd"},
        {"the sun turns", 2, {{}, {{}, turned}, {{}, turned}, {{}, turned}}, "ddkd"},
        {"a respawn moves the square far", 2, {{}, {glm::vec3(0.0f, 0.0f, -40.0f)}, {glm::vec3(0.0f, 0.0f, -40.0f)}}, "ddk"},
        {"just past the jump share", 2,
         {{}, {glm::vec3(ShadowCadence::kJumpShare * 28.0f + 0.01f, 0.0f, 0.0f)}}, "dd"},
        {"within the jump share", 2, {{}, {glm::vec3(ShadowCadence::kJumpShare * 28.0f - 0.01f, 0.0f, 0.0f)}}, "dk"},
        {"the square changes size", 2, {{}, {{}, sun, 20.0f}, {{}, sun, 20.0f}}, "ddk"},
        {"the map was lost", 2, {{}, {{}, sun, 28.0f, true}, {}}, "ddk"},
        {"a first frame after losing it", 4, {{{}, sun, 28.0f, true}, {}}, "dk"},
    };
    for (const Case& c : cases) {
        ShadowCadence cadence;
        cadence.interval = c.interval;
        std::string drawn;
        for (const Frame& f : c.frames) {
            if (f.forget_before) cadence.forget();
            drawn += cadence.next_frame(f.centre, f.sun, f.half) ? 'd' : 'k';
        }
        EXPECT_EQ(drawn, c.drawn) << c.name;
    }
}
