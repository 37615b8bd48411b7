/*
 * Checks object lifetime, scene loading, transforms, templates and layers by building small scenes
 * in a live engine. Journal components append each lifecycle hook to a vector owned by the test,
 * so hook order can be compared as a list. Activation takes effect at once, while destruction is
 * only requested and completes at the end of a stepped frame; many checks sit on either side of
 * that boundary. Refs are used wherever an object may be gone by the time it is looked at.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Layers.h"

using namespace engine;

namespace {
struct Journal : Component {
    // Borrowed from the test and null until journal() sets it; hooks that run before that record
    // nothing.
    std::vector<std::string>* log = nullptr;
    std::string id;
    void note(const char* what) {
        if (log) log->push_back(id + ":" + what);
    }
    void awake() override { note("awake"); }
    void on_enable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void late_update() override { note("late"); }
    void on_disable() override { note("disable"); }
    void on_destroy() override { note("destroy"); }
};

// Awake and enable fire when the scope closes on return, not inside add_component. Otherwise they
// would find a null log, and both entries would be lost.
Journal& journal(GameObject& go, std::vector<std::string>& log, std::string id) {
    Scene::BuildScope scope(go.scene());  // fields set before awake
    auto& j = go.add_component<Journal>();
    j.log = &log;
    j.id = std::move(id);
    return j;
}
}  // namespace

TEST(Lifecycle, HooksRunInEngineOrder) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine e;
    auto& go = e.scene().create("a");
    journal(go, log, "a");
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    // Start appears once, just before the first update; the second frame adds only update and
    // late.
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable", "a:start", "a:update", "a:late", "a:update",
                                             "a:late"}));
    log.clear();
    go.set_active(false);
    e.step(1.0f / 60);
    go.set_active(true);
    e.scene().destroy(&go);
    e.step(1.0f / 60);
    // Coming back to active gives a second enable but no new awake or start. The object was
    // already marked for destruction when the last frame began, so it gets no update there, only
    // disable and destroy.
    EXPECT_EQ(log, (std::vector<std::string>{"a:disable", "a:enable", "a:disable", "a:destroy"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine e;
    auto& parent = e.scene().create("p");
    parent.set_active(false);
    auto& child = e.scene().create("c", &parent.transform());
    // The child itself was never switched off; its inactive parent alone holds back awake, even
    // across a full frame.
    journal(child, log, "c");
    EXPECT_TRUE(log.empty());
    e.step(1.0f / 60);
    EXPECT_TRUE(log.empty());
    parent.set_active(true);
    // Both hooks run inside set_active, with no step needed.
    EXPECT_EQ(log, (std::vector<std::string>{"c:awake", "c:enable"}));
}

TEST(Lifecycle, DestructionCompletesAtEndOfFrame) {
    Engine e;
    auto& parent = e.scene().create("p");
    for (int i = 0; i < 3; ++i) e.scene().create("c" + std::to_string(i), &parent.transform());
    Ref<GameObject> first(parent.transform().get_child(0)->game_object());
    // Walks a copy of the child list, so the loop does not depend on what destroy() does to the
    // live one.
    for (Transform* c : std::vector<Transform*>(parent.transform().children())) e.scene().destroy(&c->game_object());
    EXPECT_EQ(parent.transform().child_count(), 3) << "children stay until the end of the frame";
    EXPECT_TRUE(first);
    e.step(1.0f / 60);
    EXPECT_EQ(parent.transform().child_count(), 0);
    EXPECT_FALSE(first) << "a reference reads as null once its object is destroyed";
}

TEST(Lifecycle, ChildMovedOutOfADoomedParentLivesOn) {
    Engine e;
    auto& doomed = e.scene().create("doomed");
    auto& keep = e.scene().create("keep", &doomed.transform());
    auto& also_going = e.scene().create("also", &keep.transform());
    auto& other = e.scene().create("other");
    Ref<GameObject> keep_ref(keep), also_ref(also_going), doomed_ref(doomed);
    e.scene().destroy(&doomed);
    e.scene().destroy(&also_going);
    // Keep was doomed only through its parent, so moving it before the frame ends rescues it. Its
    // child was requested by name and is not rescued with it.
    keep.transform().set_parent(&other.transform());
    e.step(1.0f / 60);
    EXPECT_FALSE(doomed_ref);
    EXPECT_TRUE(keep_ref);
    EXPECT_FALSE(also_ref) << "asked for on its own, it still goes";
    auto& late = e.scene().create("late");
    Ref<GameObject> late_ref(late);
    e.scene().destroy(&other);
    // The reverse order: the new parent is already marked when late arrives, and the mark still
    // covers it. Keep has lived under the same parent since the first half, so it goes too.
    late.transform().set_parent(&other.transform());
    e.step(1.0f / 60);
    EXPECT_FALSE(late_ref) << "moved under a doomed parent, it goes with it";
    EXPECT_FALSE(keep_ref);
}

TEST(Lifecycle, DestroyingAChildFromItsParentsOnDestroyIsSafe) {
    struct Cascade : Component {
        void on_destroy() override {
            // Requests children that are already going down with their parent, in the middle of
            // the teardown. An object count of zero shows that the repeated request leaves nothing
            // behind.
            for (Transform* c : transform().children()) scene().destroy(&c->game_object());
        }
    };
    Engine e;
    auto& p = e.scene().create("p");
    e.scene().create("c", &p.transform());
    p.add_component<Cascade>();
    e.scene().destroy(&p);
    e.step(1.0f / 60);
    EXPECT_EQ(e.scene().object_count(), 0u);
}

TEST(Lifecycle, ExceptionInOneUpdateDoesNotStopOthers) {
    struct Thrower : Component {
        void update() override { throw std::runtime_error("boom"); }
    };
    struct Counter : Component {
        int n = 0;
        void update() override { ++n; }
    };
    Engine e;
    // Discards whatever is logged while the exceptions are expected; the sink is reset before the
    // check.
    Log::set_sink([](std::string_view) {});
    e.scene().create("t").add_component<Thrower>();
    auto& c = e.scene().create("c").add_component<Counter>();
    e.run_frames(3);
    Log::set_sink({});
    // The thrower fails in each of the three frames, and the counter still gets its update in all
    // of them.
    EXPECT_EQ(c.n, 3);
}

TEST(SceneLoad, KeepsObjectsMarkedToSurvive) {
    Engine e;
    auto& keep = e.scene().create("keep");
    e.scene().dont_destroy_on_load(keep);
    Ref<GameObject> keep_ref(keep), gone(e.scene().create("gone"));
    int built = 0;
    // The builder is kept and run again by reload(), so what it captures must stay alive until
    // then; built ends at 2.
    e.scene().load([&](Scene& s) {
        ++built;
        s.create("fresh");
    });
    e.step(1.0f / 60);
    EXPECT_TRUE(keep_ref);
    EXPECT_FALSE(gone);
    EXPECT_NE(e.scene().find("fresh"), nullptr);
    e.scene().reload();
    e.step(1.0f / 60);
    EXPECT_EQ(built, 2);
    // One is the kept object, the other the second "fresh"; the first one was cleared by the
    // reload.
    EXPECT_EQ(e.scene().object_count(), 2u);
}

TEST(TransformTest, EulerOrderIsZThenXThenY) {
    // Z 90 turns +X to +Y; then X 90 turns +Y to +Z; then Y 90 turns +Z to +X.
    const glm::vec3 v = Transform::euler_to_quat({90, 90, 90}) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(v.x, 1.0f, 1e-5f);
    EXPECT_NEAR(v.y, 0.0f, 1e-5f);
    EXPECT_NEAR(v.z, 0.0f, 1e-5f);
    const struct {
        glm::vec3 euler;
    } cases[] = {{{10, 20, 30}}, {{-30, 200, 45}}, {{0, 270, 0}}, {{80, 0, 10}}};
    for (const auto& c : cases) {
        const glm::quat q = Transform::euler_to_quat(c.euler);
        const glm::quat back = Transform::euler_to_quat(Transform::quat_to_euler(q));
        // q and -q are the same rotation, hence the absolute value. Only the rotation has to
        // survive the round trip, since different angle triples can describe the same turn.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-4f) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
}

TEST(TransformTest, ReparentingKeepsWorldPoseAndOrder) {
    Engine e;
    auto& a = e.scene().create("a");
    a.transform().set_local_position({10, 0, 0});
    a.transform().set_local_euler_angles({0, 90, 0});
    a.transform().set_local_scale(glm::vec3(2));
    auto& b = e.scene().create("b");
    b.transform().set_position({3, 4, 5});
    b.transform().set_parent(&a.transform());
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(3, 4, 5)), 0.0f, 1e-4f);
    // Reparenting kept b at (3, 4, 5) in the world, an offset of (-7, 4, 5) from a at (10, 0, 0).
    // Moving a to the origin must leave exactly that offset, with a's turn and scale already
    // absorbed in b's local pose.
    a.transform().set_local_position({0, 0, 0});
    EXPECT_NEAR(glm::distance(b.transform().position(), glm::vec3(-7, 4, 5)), 0.0f, 1e-4f);
    auto& c = e.scene().create("c", &a.transform());
    EXPECT_EQ(a.transform().get_child(0), &b.transform());
    EXPECT_EQ(a.transform().get_child(1), &c.transform());
    EXPECT_EQ(a.transform().find("c"), &c.transform());
    EXPECT_NE(a.instance_id(), b.instance_id());
    // A transform has an id of its own, distinct from that of the object it belongs to.
    EXPECT_NE(a.transform().instance_id(), a.instance_id());
    // A turn past 360 reads back as written.
    a.transform().set_local_euler_angles({0, 450, 0});
    // A quaternion cannot tell 450 from 90, so the written angles have to be kept beside the
    // rotation.
    EXPECT_FLOAT_EQ(a.transform().local_euler_angles().y, 450.0f);
}

TEST(Templates, InstantiateBuildsFreshTreesUnderAParent) {
    std::vector<std::string> log;  // outlives the engine, whose teardown still reports
    Engine e;
    // Each instantiate() call runs this lambda afresh and uses the returned root as the new
    // instance, so no objects are shared between copies.
    BuilderTemplate t([&](Scene& s, Transform* parent) -> GameObject& {
        auto& root = s.create("root", parent);
        auto& child = s.create("child", &root.transform());
        journal(child, log, "child");
        return root;
    });
    auto& holder = e.scene().create("holder");
    auto& one = e.scene().instantiate(t, &holder.transform(), {1, 2, 3});
    auto& two = e.scene().instantiate(t, &holder.transform(), {0, 0, 5});
    EXPECT_NE(&one, &two);
    // Only the two roots count; each "child" hangs below its own root.
    EXPECT_EQ(holder.transform().child_count(), 2);
    EXPECT_EQ(one.transform().local_position(), glm::vec3(1, 2, 3));
    // Both copies are awake by the time instantiate() returns, without a frame being stepped.
    EXPECT_EQ(log, (std::vector<std::string>{"child:awake", "child:enable", "child:awake", "child:enable"}));
}

TEST(LayersTest, NamedLayers) {
    Engine e;  // the names belong to the running engine
    EXPECT_EQ(Layers::name_to_layer("UI"), 5);
    const int ground = Layers::ensure("Ground");
    // Names added at run time get slots from 8 upward, and asking again returns the same slot
    // instead of taking another.
    EXPECT_GE(ground, 8);
    EXPECT_EQ(Layers::ensure("Ground"), ground);
    // One bit per layer: with Ground at 8 the mask would be 32 | 256 = 288.
    EXPECT_EQ(Layers::mask({"UI", "Ground"}), (1u << 5) | (1u << ground));
}
