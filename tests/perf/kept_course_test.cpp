// The race place keeps the loaded world's course (its gates and waypoints) until one of them
// moves or the lists change. What that could break: after a waypoint or a gate moved, a waypoint
// was added, dropped from the list or destroyed, the kept course must rank as a freshly read one.
#include <functional>
#include <string>
#include <vector>

#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/game_flow/Race_Progress.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

class Kept_Course : public Race {
protected:
    Map_Controller* map = nullptr;
    Map_Point_AI_Manager* waypoints = nullptr;
    Race_Progress::Kept kept;

    void SetUp() override {
        Race::SetUp();
        Build(0);
        map = Map_Manager::Instance->Get_Map_Controller();
        waypoints = &map->game_object().add_component<Map_Point_AI_Manager>();
        map->m_Map_Point_AI_Manager = waypoints;
        for (int i = 0; i < 6; ++i) Waypoint({i % 2 ? 1.0f : -1.0f, 0.0f, 6.0f * static_cast<float>(i)});
        Step();
    }
    Point_AI& Waypoint(glm::vec3 at) {
        engine::GameObject& go = engine.scene().create("Waypoint", &map->transform());
        go.transform().set_position(at);
        Point_AI& p = go.add_component<Point_AI>();
        waypoints->m_All_Point_AI_In_Maps.emplace_back(&p);
        return p;
    }
    // The kept course and a fresh one rank points all along the course the same.
    void Expect_Same(const std::string& after) {
        const Race_Progress& k = kept.Get();
        const Race_Progress fresh = Race_Progress::From_Loaded_World();
        for (float z = -5.0f; z < 60.0f; z += 0.7f) {
            const glm::vec3 p{0.3f, 0.0f, z};
            const Race_Progress::Progress a = k.Of(p), b = fresh.Of(p);
            EXPECT_EQ(a.level, b.level) << after << " at z " << z;
            EXPECT_FLOAT_EQ(a.distance, b.distance) << after << " at z " << z;
        }
    }
};

TEST_F(Kept_Course, RanksAsAFreshlyReadCourseAfterEachChange) {
    auto& list = waypoints->m_All_Point_AI_In_Maps;
    auto& gates = map->Get_Check_Point_Manager()->m_All_Check_Point;
    ASSERT_FALSE(gates.empty());
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"a waypoint moved", [&] { list[2]->transform().set_position({4.0f, 0.0f, 13.0f}); }},
        {"the map moved", [&] { map->transform().translate({0.0f, 0.0f, 2.0f}); }},
        {"a gate moved", [&] { gates[0]->set_position(gates[0]->position() + glm::vec3(0.0f, 0.0f, 3.0f)); }},
        {"a waypoint added", [&] { Waypoint({0.0f, 0.0f, 40.0f}); }},
        {"a waypoint dropped from the list", [&] { list.erase(list.begin() + 1); }},
        {"a waypoint destroyed", [&] { engine.scene().destroy(&list[3]->game_object()); }},
        {"two waypoints swapped", [&] { std::swap(list[0], list[1]); }},
    };
    for (const Change& c : changes) {
        c.apply();
        Expect_Same(std::string(c.what) + ", same frame");
        Step();
        Expect_Same(std::string(c.what) + ", next frame");
    }
}

}  // namespace
}  // namespace race_test
