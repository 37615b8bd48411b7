#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/runtime/Engine.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"

using engine::GameObject;
using engine::Transform;

namespace {

struct Waypoints : ::testing::Test {
    engine::Engine engine;

    Transform& point(glm::vec3 p, Transform* parent = nullptr) {
        GameObject& go = engine.scene().create("P", parent);
        go.transform().set_position(p);
        return go.transform();
    }
    Point_AI& waypoint(float z) {
        GameObject& go = engine.scene().create("Point_AI");
        go.transform().set_position({0, 0, z});
        return go.add_component<Point_AI>();
    }
};

}  // namespace

TEST_F(Waypoints, NextWaypointAheadSkipsTheGivenOneAndWrapsAtTheEnds) {
    auto& manager = engine.scene().create("Manager").add_component<Map_Point_AI_Manager>();
    Point_AI& w10 = waypoint(10);
    Point_AI& w20 = waypoint(20);
    Point_AI& w30 = waypoint(30);
    manager.m_All_Point_AI_In_Maps = {&w10, &w20, &w30};
    struct Case {
        float z;
        int skip;
        Point_AI* expected;
    };
    const Case cases[] = {
        {15, w20.transform().instance_id(), &w30},  // the skipped one is passed over
        {15, -1, &w20},
        {35, -1, &w30},  // past the end of the course: the last
        {30, -1, &w10},  // nothing strictly ahead and not past the last: the first
        {-5, -1, &w10},
    };
    for (const Case& c : cases) EXPECT_EQ(manager.Get_Target_Move({0, 0, c.z}, c.skip), c.expected) << c.z;
    EXPECT_EQ(Map_Point_AI_Manager().Get_Target_Move({0, 0, 0}, -1), nullptr);
}

TEST_F(Waypoints, NearestTargetAndJumpDirection) {
    Point_AI& w = waypoint(0);
    Transform& a = point({-2, 0, 0});
    Transform& b = point({2, 0, 0});
    Transform& ja = point({-4, 0, 4});    // 4 ahead and 2 to the left
    Transform& jb = point({2.5, 0, 0.5});  // 0.5 ahead and 0.5 to the right
    w.m_All_Pos_Target = {&a, &b};
    w.m_All_Target_Jump = {&ja, &jb};
    EXPECT_EQ(w.Get_Index_Nearest({0, 0, 0}), 0);  // a tie goes to the lower index
    EXPECT_EQ(w.Get_Index_Nearest({1, 0, 0}), 1);
    EXPECT_EQ(w.Get_Dir_Jump({-1, 0, 3}), glm::vec2(-0.5f, 1.0f));
    EXPECT_EQ(w.Get_Dir_Jump({5, 0, -3}), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(w.Get_Target_Move(Type_AI::Smart, {0, 0, 0}), &a);

    // A short jump list gives no direction for the target it lacks.
    w.m_All_Target_Jump = {&ja};
    EXPECT_FALSE(w.Has_Jump_For({3, 0, 0}));
    EXPECT_TRUE(w.Has_Jump_For({-3, 0, 0}));
    EXPECT_EQ(Point_AI().Get_Index_Nearest({1, 2, 3}), 0);
}

TEST_F(Waypoints, TargetChoiceFollowsThePersonality) {
    Point_AI& w = waypoint(0);
    // Distances 5, 2, 2, 9 from the origin.
    std::vector<Transform*> t{&point({5, 0, 0}), &point({0, 0, 2}), &point({-2, 0, 0}), &point({0, 0, 9})};
    for (Transform* x : t) w.m_All_Pos_Target.push_back(x);
    engine::Random::seed(11);
    std::set<Transform*> normal, stupid;
    for (int i = 0; i < 200; ++i) {
        EXPECT_EQ(w.Get_Target_Move(Type_AI::Smart, {0, 0, 0}), t[1]);
        normal.insert(w.Get_Target_Move(Type_AI::Normal, {0, 0, 0}));
        stupid.insert(w.Get_Target_Move(Type_AI::Stupid, {0, 0, 0}));
    }
    // Normal: the nearest or the second-nearest only, both seen.
    EXPECT_EQ(normal, (std::set<Transform*>{t[1], t[2]}));
    EXPECT_EQ(stupid, (std::set<Transform*>(t.begin(), t.end())));

    // A single target point: the Normal AI has no second-nearest and takes the only one.
    Point_AI& single = waypoint(5);
    single.m_All_Pos_Target = {t[0]};
    for (int i = 0; i < 20; ++i) EXPECT_EQ(single.Get_Target_Move(Type_AI::Normal, {0, 0, 0}), t[0]);
    EXPECT_EQ(Point_AI().Get_Target_Move(Type_AI::Stupid, {0, 0, 0}), nullptr);
}

TEST_F(Waypoints, RandomActionIsACoinTossExceptForSmartRunners) {
    Point_AI& w = waypoint(0);
    w.m_Type_Action_AI = Type_Action_AI::Stand;
    w.m_Is_Random_Action = true;
    engine::Random::seed(3);
    std::set<Type_Action_AI> seen;
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(w.Choose_Action(Type_AI::Smart), Type_Action_AI::Stand);
        seen.insert(w.Choose_Action(Type_AI::Normal));
    }
    EXPECT_EQ(seen, (std::set<Type_Action_AI>{Type_Action_AI::Normal, Type_Action_AI::Jump}));
    w.m_Is_Random_Action = false;
    EXPECT_EQ(w.Choose_Action(Type_AI::Stupid), Type_Action_AI::Stand);
}
