// What the scene's kept activation state and its per-hook lists could break: activation deep in
// a hierarchy, hooks that change activation while it is being delivered, which components each
// pass reaches and in what order, and searches by type across destruction and compaction.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

bool walked_active(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent())
        if (!t->game_object().active_self()) return false;
    return true;
}

// Counts its enables and disables: an active, enabled component has had exactly one more.
struct Balance : Component {
    int enables = 0, disables = 0;
    void on_enable() override { ++enables; }
    void on_disable() override { ++disables; }
    bool believes_enabled() const { return enables - disables == 1; }
};

void expect_consistent(Scene& scene, const std::vector<GameObject*>& all, const std::string& when) {
    for (GameObject* go : all) {
        ASSERT_EQ(go->active_in_hierarchy(), walked_active(*go)) << go->name() << " after " << when;
        const Balance* b = go->get_component<Balance>();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->believes_enabled(), go->active_in_hierarchy() && b->enabled()) << go->name() << " after " << when;
        EXPECT_EQ(b->is_active_and_enabled(), go->active_in_hierarchy() && b->enabled());
    }
    EXPECT_EQ(scene.find_objects_of_type<Balance>().size(),
              static_cast<std::size_t>(std::count_if(all.begin(), all.end(), [](GameObject* g) { return g->active_in_hierarchy(); })));
}

}  // namespace

TEST(KeptActivation, RandomChangesDeepInAHierarchyMatchTheParentWalk) {
    Engine e;
    Scene& s = e.scene();
    // A tree six levels deep, two or three children a node.
    std::vector<GameObject*> all{&s.create("n0")};
    for (std::size_t i = 0; all.size() < 120; ++i)
        all.push_back(&s.create("n" + std::to_string(all.size()), &all[i / 3]->transform()));
    for (GameObject* go : all) go->add_component<Balance>();
    expect_consistent(s, all, "building");

    std::mt19937 pick(7);
    for (int step = 0; step < 600; ++step) {
        GameObject& go = *all[pick() % all.size()];
        std::string what;
        switch (pick() % 4) {
            case 0:
            case 1:
                go.set_active(!go.active_self());
                what = "set_active " + go.name();
                break;
            case 2: {
                GameObject& to = *all[pick() % all.size()];
                go.transform().set_parent(pick() % 5 == 0 ? nullptr : &to.transform());  // a cycle is refused
                what = "set_parent " + go.name() + " under " + to.name();
                break;
            }
            default: {
                auto* b = go.get_component<Balance>();
                b->set_enabled(!b->enabled());
                what = "set_enabled " + go.name();
            }
        }
        expect_consistent(s, all, what);
        if (step % 50 == 0) e.step(kFrame);
    }
}

namespace {
// Changes the activation of other objects from inside its own hooks.
struct Meddler : Component {
    GameObject* on_disable_activate = nullptr;
    GameObject* on_enable_deactivate = nullptr;
    Transform* on_enable_move_under = nullptr;
    GameObject* moved = nullptr;
    void on_enable() override {
        if (on_enable_deactivate) on_enable_deactivate->set_active(false);
        if (moved && on_enable_move_under) moved->transform().set_parent(on_enable_move_under);
    }
    void on_disable() override {
        if (on_disable_activate) on_disable_activate->set_active(true);
    }
};
}  // namespace

TEST(KeptActivation, HooksThatChangeActivationWhileItIsDelivered) {
    Engine e;
    Scene& s = e.scene();
    GameObject& root = s.create("root");
    GameObject& a = s.create("a", &root.transform());
    GameObject& a1 = s.create("a1", &a.transform());
    GameObject& a2 = s.create("a2", &a1.transform());
    GameObject& b = s.create("b", &root.transform());
    GameObject& away = s.create("away");
    GameObject& off = s.create("off");
    off.set_active(false);
    std::vector<GameObject*> all{&root, &a, &a1, &a2, &b, &away, &off};
    for (GameObject* go : all) go->add_component<Balance>();

    // a1's on_enable switches its own child off and moves b out from under root; on_disable of a
    // brings away back on. (Fields set after the first on_enable, which is then a no-op.)
    auto& m = a1.add_component<Meddler>();
    m.on_enable_deactivate = &a2;
    m.moved = &b;
    m.on_enable_move_under = &off.transform();
    a.add_component<Meddler>().on_disable_activate = &away;
    away.set_active(false);

    root.set_active(false);
    expect_consistent(s, all, "root off");
    EXPECT_TRUE(away.active_in_hierarchy()) << "a's on_disable switched it on";
    root.set_active(true);
    expect_consistent(s, all, "root on");
    EXPECT_FALSE(a2.active_in_hierarchy()) << "a1's on_enable switched its child off";
    EXPECT_FALSE(b.active_in_hierarchy()) << "moved under an inactive object while root was waking";
    EXPECT_EQ(b.transform().parent(), &off.transform());
    off.set_active(true);
    expect_consistent(s, all, "off on");
}

namespace {
std::vector<std::string>* g_log = nullptr;
void note(const std::string& s) {
    if (g_log) g_log->push_back(s);
}

struct OnlyUpdate : Component {
    std::string id;
    void update() override { note(id + ":update"); }
};
struct OnlyLate : Component {
    std::string id;
    void late_update() override { note(id + ":late"); }
};
struct OnlyStart : Component {
    std::string id;
    void start() override { note(id + ":start"); }
};
struct Quiet : Component {};
// The hook comes from a base in between, or is overridden privately.
struct Middle : Component {
    std::string id;

protected:
    void update() override { note(id + ":update"); }
};
struct Below : Middle {};
struct Hidden : Component {
    std::string id;

private:
    void late_update() override { note(id + ":late"); }
};
// Turns another component on from its start.
struct Starter : Component {
    std::string id;
    Component* enable_on_start = nullptr;
    void start() override {
        note(id + ":start");
        if (enable_on_start) enable_on_start->set_enabled(true);
    }
    void update() override { note(id + ":update"); }
};
}  // namespace

TEST(HookPasses, EachPassReachesTheTypesThatHaveItInRegistrationOrder) {
    static_assert(Component::implemented_hooks<Quiet>() == 0);
    static_assert(Component::implemented_hooks<OnlyStart>() == ComponentLists::kStart);
    static_assert(Component::implemented_hooks<Below>() == ComponentLists::kUpdate);
    static_assert(Component::implemented_hooks<Hidden>() == ComponentLists::kLateUpdate);

    std::vector<std::string> log;
    g_log = &log;
    {
        Engine e;
        GameObject& go = e.scene().create("x");
        go.add_component<OnlyLate>().id = "l1";
        go.add_component<OnlyUpdate>().id = "u1";
        go.add_component<Quiet>();
        go.add_component<OnlyStart>().id = "s";
        go.add_component<Below>().id = "b";
        go.add_component<Hidden>().id = "h";
        go.add_component<OnlyUpdate>().id = "u2";
        e.step(kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"s:start", "u1:update", "b:update", "u2:update", "l1:late", "h:late"}));
        EXPECT_TRUE(go.get_component<Quiet>()->has_started());
    }
    g_log = nullptr;
}

TEST(HookPasses, StartsComeInRegistrationOrderAsAWalkWouldGiveThem) {
    std::vector<std::string> log;
    g_log = &log;
    {
        Engine e;
        GameObject& go = e.scene().create("x");
        auto& a = go.add_component<Starter>();
        auto& b = go.add_component<Starter>();
        auto& c = go.add_component<Starter>();
        a.id = "a";
        b.id = "b";
        c.id = "c";
        b.set_enabled(false);
        c.set_enabled(false);
        a.enable_on_start = &c;  // ahead of the walk: starts and updates this frame
        c.enable_on_start = &b;  // behind it by then: next frame
        e.step(kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"a:start", "c:start", "a:update", "c:update"}));
        log.clear();
        e.step(kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"b:start", "a:update", "b:update", "c:update"}));

        // Created during a frame: started in the next one. Switched off before its frame: it
        // starts when it is switched on again.
        log.clear();
        auto& d = go.add_component<Starter>();
        d.id = "d";
        d.set_enabled(false);
        e.step(kFrame);
        go.set_active(false);
        go.set_active(true);
        d.set_enabled(true);
        e.step(kFrame);
        EXPECT_EQ(log, (std::vector<std::string>{"a:update", "b:update", "c:update", "d:start", "a:update", "b:update",
                                                 "c:update", "d:update"}));
    }
    g_log = nullptr;
}

namespace {
struct Shape : Component {};
struct Round : Shape {};
struct Square : Shape {};
}  // namespace

TEST(SearchByType, KeepsUpWithCreationDestructionAndCompaction) {
    Engine e;
    Scene& s = e.scene();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        GameObject& go = s.create("o" + std::to_string(i));
        if (i % 3 == 0) go.add_component<Round>();
        else if (i % 3 == 1) go.add_component<Square>();
        else go.add_component<Quiet>();
        objects.push_back(&go);
    }
    EXPECT_EQ(s.find_objects_of_type<Shape>().size(), 200u);
    EXPECT_EQ(s.find_objects_of_type<Round>().size(), 100u);
    EXPECT_EQ(s.find_object_of_type<Square>(), objects[1]->get_component<Square>());

    // Destroy most of them (the lists close their gaps at the end of the frame), then add more.
    for (int i = 0; i < 240; ++i) s.destroy(objects[static_cast<std::size_t>(i)]);
    EXPECT_EQ(s.find_objects_of_type<Shape>().size(), 200u) << "destroyed objects are there until the frame ends";
    e.step(kFrame);
    GameObject& late = s.create("late");
    auto& r = late.add_component<Round>();
    objects[250]->set_active(false);

    std::vector<Shape*> expected;
    for (int i = 240; i < 300; ++i)
        if (i != 250)
            if (auto* sh = objects[static_cast<std::size_t>(i)]->get_component<Shape>()) expected.push_back(sh);
    expected.push_back(&r);
    EXPECT_EQ(s.find_objects_of_type<Shape>(), expected) << "registration order, inactive ones left out";
    EXPECT_EQ(s.find_objects_of_type<Shape>(true).size(), expected.size() + 1);
    int visited = 0;
    s.for_each_object_of_type<Round>([&](Round&) { ++visited; });
    EXPECT_EQ(visited, 21);
}
