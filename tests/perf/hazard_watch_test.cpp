// The autoplay bot's hazard watch keeps the hazards it found below the map until the scene's
// structure changes. What that could break: a laser arm switched off, back on, gone, or a new
// one made between two frames, and an arm's beams switched off, must be seen as a fresh walk of
// the map would see them.
#include <functional>
#include <string>
#include <vector>

#include "app/Hazard_Watch.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obstacle_Controller.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

class Watch : public Race {
protected:
    app::Hazard_Watch watch;
    engine::GameObject* map = nullptr;

    void SetUp() override {
        Race::SetUp();
        Build(0);
        map = &Map_Manager::Instance->Get_Map_Controller()->game_object();
    }
    Laser_Rotate& Arm(glm::vec3 at) {
        auto t = engine.templates()->get("hazards/laser_arm");
        EXPECT_TRUE(t);
        engine::GameObject& slot = engine.scene().create("Slot", &map->transform());
        slot.transform().set_position(at);
        return *engine.scene().instantiate(*t, &slot.transform()).get_component_in_children<Laser_Rotate>(true);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Step();
            watch.Sample(kFrame);
        }
    }
};

TEST_F(Watch, ArmsThatComeGoOrSwitchBetweenFramesAreSeenAsTheyAreNow) {
    Laser_Rotate* arm = &Arm({30.0f, 0.0f, 30.0f});
    const glm::vec3 far_pivot{-30.0f, 0.0f, 30.0f};
    Laser_Rotate* second = nullptr;
    auto pivot = [](Laser_Rotate* a) { return a->m_Model_Move->position(); };
    const glm::vec3 first_pivot = pivot(arm);
    auto beams = [&](bool on) {
        for (Obstacle_Controller* b : arm->m_Model_Move->game_object().get_components_in_children<Obstacle_Controller>(true))
            b->game_object().set_active(on);
    };
    struct Step_Case {
        const char* change;
        std::function<void()> apply;
        bool first_seen, second_seen;
    };
    const std::vector<Step_Case> steps = {
        {"as built", [] {}, true, false},
        {"switched off", [&] { arm->game_object().set_active(false); }, false, false},
        {"back on", [&] { arm->game_object().set_active(true); }, true, false},
        {"its beams off", [&] { beams(false); }, false, false},
        {"its beams on", [&] { beams(true); }, true, false},
        {"a second arm made", [&] { second = &Arm(far_pivot); }, true, true},
        {"the first destroyed", [&] { engine.scene().destroy(&arm->game_object()); }, false, true},
    };
    for (const Step_Case& s : steps) {
        s.apply();
        Frames(2);
        EXPECT_EQ(watch.In_A_Sweep(first_pivot), s.first_seen) << s.change;
        EXPECT_EQ(watch.In_A_Sweep(second ? pivot(second) : far_pivot), s.second_seen) << s.change;
    }
}

}  // namespace
}  // namespace race_test
