/*
 * Checks which trigger enter and exit calls objects receive as colliders meet, part, get switched
 * off or are destroyed. The tests place a zone and something to meet it, run frames so the world
 * can compare overlaps, and read the logs on both objects. Expected lists are mostly compared
 * whole, so a repeated or unexpected call fails as well. Two rules run through the tests: a pair
 * needs a side that counts as moving, and a side that leaves the world does so without an exit.
 */
#include "Physics_Fixture.h"

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger zone with a log on its object, spanning z in [2, 4].
    engine::BoxCollider& zone() {
        auto& z = box("Zone", {0, 1, 3}, {6, 2, 2}, true);
        zone_log = &z.game_object().add_component<TriggerLog>();
        return z;
    }
    engine::CharacterMover& runner(glm::vec3 feet) {
        auto& m = mover("Runner", feet);
        runner_log = &m.game_object().add_component<TriggerLog>();
        return m;
    }
    // Null until zone() or runner() has been called. A second call points it at the newer object's
    // log.
    TriggerLog* zone_log = nullptr;
    TriggerLog* runner_log = nullptr;
};

TEST_F(TriggerTest, EnterAndExitOncePerOverlapChangeOnBothObjects) {
    floor();
    zone();
    auto& m = runner({0, 0.05f, 0});
    // 10 units in all, so the mover is well clear of the zone, which it leaves once its centre
    // passes z = 4.5. It touches the floor the whole way, and its log must still name the zone
    // alone.
    for (int i = 0; i < 150; ++i) walk_frame(m, {0, 0, 4});  // walks through and out
    ASSERT_GT(m.transform().position().z, 5.0f);
    EXPECT_EQ(zone_log->enters, std::vector<std::string>{"Runner"});
    EXPECT_EQ(zone_log->exits, std::vector<std::string>{"Runner"});
    EXPECT_EQ(runner_log->enters, std::vector<std::string>{"Zone"});
    EXPECT_EQ(runner_log->exits, std::vector<std::string>{"Zone"});
}

TEST_F(TriggerTest, StandingInsideSendsNothingMore) {
    zone();
    // Placed inside from the start. No floor is needed, because a mover that is never told to move
    // does not fall.
    runner({0, 0.5f, 3});
    frames(30);
    EXPECT_EQ(zone_log->enters.size(), 1u);
    EXPECT_TRUE(zone_log->exits.empty());
}

// Which colliders count as moving against a trigger.
struct MovingCase {
    const char* name;
    int kind;  // 0 plain collider, 1 kinematic marker, 2 rigid body (kinematic), 3 plain trigger
    bool sends;
};

class TriggerMovingTest : public TriggerTest, public ::testing::WithParamInterface<MovingCase> {};

TEST_P(TriggerMovingTest, OnlyMovingCollidersMakePairs) {
    const MovingCase c = GetParam();
    zone();
    auto& s = scene().create("Thing");
    s.transform().set_position({0, 1, -3});
    auto& col = s.add_component<engine::SphereCollider>();
    col.radius = 0.5f;
    if (c.kind == 1) col.set_kinematic_marker(true);
    if (c.kind == 2) s.add_component<engine::RigidBody>();
    if (c.kind == 3) col.is_trigger = true;
    // One frame outside first, so that the next line is a real change of place between two frames
    // and not the object's starting position.
    frames(1);
    s.transform().set_position({0, 1, 3});  // inside the zone
    frames(2);
    s.transform().set_position({0, 1, 9});
    frames(2);
    // Enter and exit share one expectation: both calls come once, or neither comes at all. A pair
    // with an enter but no exit would fail.
    const std::vector<std::string> expected = c.sends ? std::vector<std::string>{"Thing"} : std::vector<std::string>{};
    EXPECT_EQ(zone_log->enters, expected) << c.name;
    EXPECT_EQ(zone_log->exits, expected) << c.name;
}

// The zone itself is unmarked and has no body, so the other side has to supply the motion. Setting
// a position by hand is not enough, as the first and last rows show: both objects jump in and out
// unnoticed.
INSTANTIATE_TEST_SUITE_P(Kinds, TriggerMovingTest,
                         ::testing::Values(MovingCase{"static", 0, false}, MovingCase{"marked kinematic", 1, true},
                                           MovingCase{"rigid body", 2, true}, MovingCase{"static trigger", 3, false}));

TEST_F(TriggerTest, AMovingTriggerFindsAStandingRunner) {
    floor();
    auto& z = zone();
    z.set_kinematic_marker(true);
    runner({0, 0.05f, 8});
    // The zone still spans z from 2 to 4 here, far from the runner at 8, so the first frame must
    // stay silent.
    frames(1);
    EXPECT_TRUE(runner_log->enters.empty());
    // The runner never moves in this test, so the pair comes from the marked trigger alone.
    // Raising the zone puts its underside at y = 0.1; an entry for the floor would break the exact
    // comparison of zone_log.
    z.transform().set_position({0, 1.1f, 8});  // a sliding laser sweeps over the runner, clear of the floor
    frames(1);
    EXPECT_EQ(runner_log->enters, std::vector<std::string>{"Zone"});
    EXPECT_EQ(zone_log->enters, std::vector<std::string>{"Runner"});
}

// Switching a side off never sends an exit; switching it back on while overlapping enters again.
struct OffCase {
    const char* name;
    bool zone_side;     // the trigger's side is switched, else the runner's
    bool deactivate;    // GameObject::set_active, else Component::set_enabled on the collider
};

class TriggerOffTest : public TriggerTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(TriggerOffTest, NoExitWhenSwitchedOffAndEnterAgainWhenBack) {
    const OffCase c = GetParam();
    auto& z = zone();
    auto& m = runner({0, 0.5f, 3});
    frames(2);
    ASSERT_EQ(zone_log->enters.size(), 1u);
    // The cast gives both branches a common type, so target refers to the chosen collider itself
    // and calls through it act on the real object.
    engine::Collider& target = c.zone_side ? static_cast<engine::Collider&>(z) : m;
    auto set = [&](bool on) {
        if (c.deactivate)
            target.game_object().set_active(on);
        else
            target.set_enabled(on);
    };
    set(false);
    // Colliders still share the same space during these frames, so an exit here would report a
    // separation that never took place.
    frames(3);
    EXPECT_TRUE(zone_log->exits.empty()) << c.name;
    EXPECT_TRUE(runner_log->exits.empty()) << c.name;
    EXPECT_EQ(zone_log->enters.size(), 1u) << c.name;
    set(true);
    frames(2);
    // Two in total: the overlap was forgotten while the side was off and is reported as new. Had
    // it been remembered, the count would stay at 1.
    EXPECT_EQ(zone_log->enters.size(), 2u) << c.name;
    EXPECT_EQ(runner_log->enters.size(), 2u) << c.name;
    EXPECT_TRUE(zone_log->exits.empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerOffTest,
                         ::testing::Values(OffCase{"zone deactivated", true, true}, OffCase{"zone disabled", true, false},
                                           OffCase{"runner deactivated", false, true},
                                           OffCase{"runner disabled", false, false}));

TEST_F(TriggerTest, DestroyingASideSendsNoExit) {
    zone();
    auto& m = runner({0, 0.5f, 3});
    frames(2);
    scene().destroy(&m.game_object());
    // From here on just zone_log is read, since runner_log and m belong to the destroyed object.
    frames(2);
    EXPECT_EQ(zone_log->enters.size(), 1u);
    EXPECT_TRUE(zone_log->exits.empty());
}

TEST_F(TriggerTest, DisabledComponentsHearNothingButTheOthersDo) {
    zone();
    auto& second = scene().find("Zone")->add_component<TriggerLog>();
    // Switches off the log component and not the collider, so the zone still takes part in
    // overlaps. It happens before the runner exists, so no enter can slip in earlier.
    zone_log->set_enabled(false);
    runner({0, 0.5f, 3});
    frames(2);
    EXPECT_TRUE(zone_log->enters.empty());
    EXPECT_EQ(second.enters.size(), 1u);
}

// A callback that throws does not keep the event from the object's other components.
class ThrowingLog : public engine::Component {
public:
    // Thrown from within event delivery, so whatever calls the callbacks has to catch it.
    void on_trigger_enter(engine::Collider&) override { throw std::runtime_error("broken"); }
};

TEST_F(TriggerTest, AThrowingCallbackIsContained) {
    zone();
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference. It has to be reset before the test
    // returns, or later log lines would go to a vector that no longer exists. Keep early exits
    // such as ASSERT out of the lines in between.
    engine::Log::set_sink([&](std::string_view l) { errors.emplace_back(l); });
    auto& go = *scene().find("Zone");
    go.add_component<ThrowingLog>();
    // Added after the throwing component, to show that delivery goes on past it. The runner's log
    // shows that the other object gets its call too.
    auto& after = go.add_component<TriggerLog>();
    runner({0, 0.5f, 3});
    frames(2);
    engine::Log::set_sink({});
    EXPECT_EQ(after.enters.size(), 1u);
    EXPECT_EQ(runner_log->enters.size(), 1u);
    EXPECT_FALSE(errors.empty());
}

TEST_F(TriggerTest, DeactivatingTheOtherSideInsideTheEnterStopsItsDelivery) {
    zone();
    auto& m = runner({0, 0.5f, 3});
    struct Killer : engine::Component {
        engine::GameObject* victim = nullptr;
        // Takes the runner out of the world while the same enter is still being handed out.
        void on_trigger_enter(engine::Collider&) override { victim->set_active(false); }
    };
    scene().find("Zone")->add_component<Killer>().victim = &m.game_object();
    frames(2);
    // Relies on the zone's side being told first. The runner's side must then be checked again
    // just before its own call, not once for the whole pair.
    EXPECT_TRUE(runner_log->enters.empty());
    EXPECT_FALSE(m.is_in_world());
}

TEST_F(TriggerTest, DeactivatingAParentLeavesSilentlyAndComingBackEntersAgain) {
    auto& holder = scene().create("Holder");
    auto& z = zone();
    // The holder stays at the origin, so the zone remains where it was. All that matters is that
    // its active state now depends on a parent.
    z.transform().set_parent(&holder.transform());
    runner({0, 0.5f, 3});
    frames(2);
    // The zone's own state is not touched, yet it must leave the world along with its parent. The
    // runner is not under the holder, so its log stays active and can show both enters.
    holder.set_active(false);
    frames(2);
    EXPECT_FALSE(z.is_in_world());
    EXPECT_TRUE(zone_log->exits.empty());
    EXPECT_TRUE(runner_log->exits.empty());
    holder.set_active(true);
    frames(2);
    // The extra parentheses are needed because the macro would take the comma inside the braces as
    // the start of another argument.
    EXPECT_EQ(runner_log->enters, (std::vector<std::string>{"Zone", "Zone"}));
}

// A kinematic body at rest keeps its overlaps without a test of its own, so a change on either
// side, whichever way it comes, must still enter once and exit once, on both objects.
struct RestingCase {
    const char* name;
    bool tile_trigger;
    bool other_trigger;
    bool other_at_tile;  // else 6 units away
    // A plain function pointer: lambdas without captures convert to it, so a change has to work
    // through its arguments alone. It is called with true to begin the overlap and with false to
    // end it.
    void (*change)(engine::BoxCollider& tile, engine::BoxCollider& other, bool overlap);
};

class RestingBodyTest : public PhysicsFixture, public ::testing::WithParamInterface<RestingCase> {};

TEST_P(RestingBodyTest, AChangeOnEitherSideEntersAndExitsOnce) {
    const RestingCase c = GetParam();
    // Spans z from 8.5 to 9.5. The other box covers 8 to 10 when it starts at the tile, and 2 to 4
    // otherwise.
    auto& tile = box("Tile", {0, 1, 9}, {1, 1, 1}, c.tile_trigger);
    tile.game_object().add_component<engine::RigidBody>();
    auto& tile_log = tile.game_object().add_component<TriggerLog>();
    auto& other = box("Other", {0, 1, c.other_at_tile ? 9.0f : 3.0f}, {2, 2, 2}, c.other_trigger);
    auto& other_log = other.game_object().add_component<TriggerLog>();
    // Lets the body come to rest before anything changes. In the case that starts overlapping,
    // both boxes are solid, so no call may have come by now.
    frames(3);
    ASSERT_TRUE(tile_log.enters.empty()) << c.name;

    c.change(tile, other, true);
    frames(4);
    EXPECT_EQ(tile_log.enters, std::vector<std::string>{"Other"}) << c.name;
    EXPECT_EQ(other_log.enters, std::vector<std::string>{"Tile"}) << c.name;
    EXPECT_TRUE(tile_log.exits.empty()) << c.name;

    c.change(tile, other, false);
    frames(4);
    EXPECT_EQ(tile_log.exits, std::vector<std::string>{"Other"}) << c.name;
    EXPECT_EQ(other_log.exits, std::vector<std::string>{"Tile"}) << c.name;
    // Ending the overlap must not enter a second time on the way out.
    EXPECT_EQ(tile_log.enters.size(), 1u) << c.name;
}

// Between them the rows change a position, a size, the trigger flag, the kinematic marker and the
// body's enabled state, on the resting side or on the other one.
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingBodyTest,
    ::testing::Values(
        RestingCase{"static zone moved onto it", false, true, false,
                    [](engine::BoxCollider&, engine::BoxCollider& o, bool in) {
                        o.transform().set_position({0, 1, in ? 9.0f : 3.0f});
                    }},
        RestingCase{"static box moved into the resting trigger", true, false, false,
                    [](engine::BoxCollider&, engine::BoxCollider& o, bool in) {
                        o.transform().set_position({0, 1, in ? 9.0f : 3.0f});
                    }},
        RestingCase{"zone grown over it", false, true, false,
                    [](engine::BoxCollider&, engine::BoxCollider& o, bool in) {
                        // Reaches z = -4 to 10 when grown and so covers the tile, with neither
                        // object having moved.
                        o.size = in ? glm::vec3(2, 2, 14) : glm::vec3(2, 2, 2);
                    }},
        RestingCase{"moving trigger sweeps over it", false, true, false,
                    [](engine::BoxCollider&, engine::BoxCollider& o, bool in) {
                        o.set_kinematic_marker(true);
                        // Goes on to the far side, 14 to 16, instead of back to where it came
                        // from.
                        o.transform().set_position({0, 1, in ? 9.0f : 15.0f});
                    }},
        RestingCase{"it turns trigger inside a box", false, false, true,
                    [](engine::BoxCollider& t, engine::BoxCollider&, bool in) { t.is_trigger = in; }},
        RestingCase{"it moves into the zone, then its body is switched off", false, true, false,
                    [](engine::BoxCollider& t, engine::BoxCollider&, bool in) {
                        // The tile stays inside the zone when its body goes off. Neither side
                        // counts as moving any more, so the pair ends, and this time with an exit,
                        // because both colliders remain in the world. Switching off a collider, as
                        // in TriggerOffTest, sends none.
                        if (in)
                            t.transform().set_position({0, 1, 3});
                        else
                            t.game_object().get_component<engine::RigidBody>()->set_enabled(false);
                    }}));
