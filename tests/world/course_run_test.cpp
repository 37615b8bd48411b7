// The test course is runnable: a player holding forward and jumping at the edges climbs the step
// and the ledge, clears the gap and the pit, and reaches the first checkpoint on foot.
#include "engine/input/InputSystem.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

TEST_F(Race, ThePlayerRunsTheCourseToTheFirstCheckpoint) {
    Build(0);
    h.game->On_Start_Play_Game();
    Seconds(2.1f);
    engine::InputSystem& input = *engine::InputSystem::current();
    input.script_move({0.0f, 1.0f});
    const std::vector<float> take_offs{7.3f, 13.2f, test_course::kPitStart - 0.8f};
    std::size_t next = 0;
    float highest_before_gap = 0.0f;
    const bool reached = Until(
        [&] {
            const glm::vec3 p = h.player->transform().position();
            if (p.z < test_course::kGapStart) highest_before_gap = std::max(highest_before_gap, p.y);
            if (next < take_offs.size() && p.z >= take_offs[next]) {
                input.script_jump(true);
                ++next;
            } else {
                input.script_jump(false);
            }
            return Level() == 0 || h.player->Get_Is_Died();
        },
        20.0f);
    input.script_move({0.0f, 0.0f});
    ASSERT_TRUE(reached);
    EXPECT_FALSE(h.player->Get_Is_Died());
    EXPECT_EQ(Level(), 0);
    EXPECT_GE(highest_before_gap, test_course::kLedgeTop - 0.1f) << "the ledge was climbed";
}

TEST_F(Race, WalkingIntoThePitKills) {
    Build(0);
    h.game->On_Start_Play_Game();
    Seconds(0.3f);
    // Out of the moving platform's way: it shuttles over the middle of the pit.
    h.player->transform().set_position({-5.0f, 0.05f, test_course::kPitStart - 2.0f});
    engine::InputSystem::current()->script_move({0.0f, 1.0f});
    EXPECT_TRUE(Until([&] { return h.player->Get_Is_Died(); }, 3.0f));
    engine::InputSystem::current()->script_move({0.0f, 0.0f});
    EXPECT_LT(h.player->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace race_test
