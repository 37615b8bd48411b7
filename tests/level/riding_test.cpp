#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hazard_World.h"
#include "game/level/Collision_Change_Parent.h"

using namespace level_test;

namespace {

// Two platforms side by side, each carrying its riding trigger; the runners' triggers are fed
// by hand so the bookkeeping is seen step by step.
struct Two_Platforms : Hazard_World {
    engine::GameObject& a_go = scene().create("Platform_A");
    engine::GameObject& b_go = scene().create("Platform_B");
    Collision_Change_Parent& a = a_go.add_component<Collision_Change_Parent>();
    Collision_Change_Parent& b = b_go.add_component<Collision_Change_Parent>();
    Character_Controller& r1 = ai({0.0f, 0.0f, 0.0f}, "AI_1");
    Character_Controller& r2 = ai({0.0f, 0.0f, 1.0f}, "AI_2");

    Two_Platforms() {
        a.m_New_Parent = &a_go.transform();
        b.m_New_Parent = &b_go.transform();
        trigger(a_go, glm::vec3(4.0f));
        trigger(b_go, glm::vec3(4.0f));
    }
    Collision_Change_Parent& by_name(char c) { return c == 'A' ? a : b; }
    Character_Controller& runner(char c) { return c == '1' ? r1 : r2; }
};

struct Step {
    char what;      // 'E' enter, 'X' exit
    char platform;  // 'A' or 'B'
    char runner;    // '1' or '2'
};

struct HandOverCase {
    const char* name;
    bool a_skips_stand;
    std::vector<Step> steps;
    char r1_rides, r2_rides;        // 'A', 'B' or '-'
    char r1_trigger, r2_trigger;    // trigger carried: 'A', 'B' or '-'
};

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, RecordsThePlatformEachRunnerRides) {
    const HandOverCase& c = GetParam();
    Two_Platforms w;
    w.a.m_Is_Skip_Stand = c.a_skips_stand;
    for (const Step& s : c.steps) {
        auto& mover = Hazard_World::mover(w.runner(s.runner));
        if (s.what == 'E')
            w.by_name(s.platform).on_trigger_enter(mover);
        else
            w.by_name(s.platform).on_trigger_exit(mover);
    }
    auto name_of_parent = [&](Character_Controller& r) {
        engine::Transform* p = r.Get_New_Parent();
        return p == &w.a_go.transform() ? 'A' : p == &w.b_go.transform() ? 'B' : p ? '?' : '-';
    };
    auto name_of_trigger = [&](Character_Controller& r) {
        Collision_Change_Parent* t = r.Get_Collision_Change_Parent();
        return t == &w.a ? 'A' : t == &w.b ? 'B' : t ? '?' : '-';
    };
    EXPECT_EQ(name_of_parent(w.r1), c.r1_rides);
    EXPECT_EQ(name_of_parent(w.r2), c.r2_rides);
    EXPECT_EQ(name_of_trigger(w.r1), c.r1_trigger);
    EXPECT_EQ(name_of_trigger(w.r2), c.r2_trigger);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HandOver,
    ::testing::Values(
        HandOverCase{"Boarding", false, {{'E', 'A', '1'}}, 'A', '-', 'A', '-'},
        HandOverCase{"LeavingWithNothingPending", false, {{'E', 'A', '1'}, {'X', 'A', '1'}}, '-', '-', '-', '-'},
        // Stepping across: B is ridden once A is left, with A's trigger still carried.
        HandOverCase{"StepAcross", false, {{'E', 'A', '1'}, {'E', 'B', '1'}, {'X', 'A', '1'}}, 'B', '-', 'A', '-'},
        // Touching B and backing off again while on A calls the hand-over off.
        HandOverCase{"HandOverCalledOff",
                     false,
                     {{'E', 'A', '1'}, {'E', 'B', '1'}, {'X', 'B', '1'}, {'X', 'A', '1'}},
                     '-', '-', '-', '-'},
        // One pending slot for all: the first to leave A takes it, the second leaves with nothing.
        HandOverCase{"SharedPendingSlot",
                     false,
                     {{'E', 'A', '1'}, {'E', 'A', '2'}, {'E', 'B', '1'}, {'E', 'B', '2'}, {'X', 'A', '1'}, {'X', 'A', '2'}},
                     'B', '-', 'A', '-'},
        HandOverCase{"SkipStandCarriesNoTrigger", true, {{'E', 'A', '1'}}, 'A', '-', '-', '-'},
        HandOverCase{"SkipStandHandsOverWithoutTrigger",
                     true,
                     {{'E', 'A', '1'}, {'E', 'B', '1'}, {'X', 'A', '1'}},
                     'B', '-', '-', '-'},
        // A mover switched off while standing and on again enters its own platform's trigger
        // again; that must not keep the runner riding after it walks off.
        HandOverCase{"ReEnteringOwnPlatform", false, {{'E', 'A', '1'}, {'E', 'A', '1'}, {'X', 'A', '1'}}, '-', '-', '-', '-'}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Riding, IgnoresCollidersThatAreNotRunners) {
    Two_Platforms w;
    auto& crate = w.scene().create("Crate");
    auto& box = crate.add_component<engine::BoxCollider>();
    w.a.on_trigger_enter(box);
    crate.set_tag("Player");  // tagged but without a runner link
    w.a.on_trigger_enter(box);
    w.a.on_trigger_exit(box);
    EXPECT_EQ(w.r1.Get_New_Parent(), nullptr);
    EXPECT_FALSE(w.a.m_New_Parent_Next);
}

TEST(Riding, StepAcrossFromAPlatformWithoutTriggerSetsNothingUp) {
    Two_Platforms w;
    auto& bare = w.scene().create("Bare");
    w.r1.Set_New_Parent(nullptr, &bare.transform());
    w.b.on_trigger_enter(Hazard_World::mover(w.r1));
    EXPECT_EQ(w.r1.Get_New_Parent(), &bare.transform());
    EXPECT_FALSE(w.a.m_New_Parent_Next);
    EXPECT_FALSE(w.b.m_New_Parent_Next);
}

}  // namespace
