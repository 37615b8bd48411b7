/*
 * Drives singleton managers and an update dispatcher inside a real engine, one fixed frame at a
 * time, and checks which copies survive and in what order work runs. Steppers write their id into
 * one shared journal during the update pass, and the id plus an apostrophe during the late pass,
 * so a single list shows both order and omissions. That journal is global, so tests clear it
 * before the frames they judge. Destruction finishes only when a frame ends, hence the steps
 * between a destroy and its checks.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "game/foundation/Base_Update.h"
#include "game/foundation/Singleton.h"
#include "game/foundation/SingletonAllScene.h"
#include "game/foundation/Update_Manager.h"

using engine::Engine;
using engine::GameObject;
using engine::Ref;

namespace {
struct Scene_Manager : Singleton<Scene_Manager> {};
struct Run_Manager : SingletonAllScene<Run_Manager> {
    // Static, so it counts across instances and keeps its value between tests; the test that reads
    // it has to reset it first.
    inline static int init_count = 0;
    void InitAwake() override { ++init_count; }
};

std::vector<std::string> g_steps;
struct Stepper : Base_Update {
    std::string id;
    bool fail_update = false;
    bool fail_late = false;
    void Loop_Update() override {
        // The id is recorded before any throw, so a failing pass still shows that this stepper was
        // reached.
        g_steps.push_back(id);
        if (fail_update) throw std::runtime_error("update failed");
    }
    void Loop_Late_Update() override {
        g_steps.push_back(id + "'");
        if (fail_late) throw std::runtime_error("late failed");
    }
};

// The build scope holds back awake until this function returns, so the id is already set when the
// component starts its life. The reference dies with the object.
Stepper& stepper(Engine& e, const std::string& id) {
    auto& go = e.scene().create(id);
    engine::Scene::BuildScope scope(e.scene());
    auto& s = go.add_component<Stepper>();
    s.id = id;
    return s;
}

// Drops log output for the length of a scope; the destructor also runs when a test leaves early.
struct Quiet {
    Quiet() { engine::Log::set_sink([](std::string_view) {}); }
    ~Quiet() { engine::Log::set_sink({}); }
};
}  // namespace

TEST(SingletonRules, SecondCopyDestroysItselfAndLeavesTheFirst) {
    Engine e;
    auto& first = e.scene().create("first").add_component<Scene_Manager>();
    // Held through a Ref because a plain reference would dangle once the duplicate's object is
    // destroyed.
    Ref<GameObject> second(e.scene().create("second"));
    second->add_component<Scene_Manager>();
    EXPECT_EQ(Scene_Manager::Instance.get(), &first);
    e.step(1.0f / 60);
    EXPECT_FALSE(second) << "the duplicate's whole object goes";
    EXPECT_EQ(Scene_Manager::Instance.get(), &first);

    e.scene().destroy(&first.game_object());
    e.step(1.0f / 60);
    EXPECT_FALSE(Scene_Manager::instanceExists());
    auto& later = e.scene().create("later").add_component<Scene_Manager>();
    EXPECT_EQ(Scene_Manager::Instance.get(), &later);
}

TEST(SingletonRules, RunLongInstanceSurvivesReloadAndCopiesNeverInit) {
    Engine e;
    Run_Manager::init_count = 0;
    auto build = [](engine::Scene& s) { s.create("manager").add_component<Run_Manager>(); };
    e.scene().load(build);
    e.step(1.0f / 60);
    Run_Manager* winner = Run_Manager::Instance.get();
    ASSERT_NE(winner, nullptr);
    // Runs the same builder again, which makes a second manager that has to give way to the
    // surviving one.
    e.scene().reload();
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    EXPECT_EQ(Run_Manager::Instance.get(), winner);
    EXPECT_EQ(Run_Manager::init_count, 1);
    EXPECT_EQ(e.scene().find_objects_of_type<Run_Manager>().size(), 1u);
}

TEST(Dispatcher, NewestFirstAndOneEntryPerObject) {
    Engine e;
    e.scene().create("dispatcher").add_component<Update_Manager>();
    g_steps.clear();
    auto& a = stepper(e, "A");
    stepper(e, "B");
    stepper(e, "C");
    // A has already registered itself, as B and C do without any call here. A second entry would
    // make "A" appear twice.
    Update_Manager::Instance->Register_Update(&a);
    e.step(1.0f / 60);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"C", "B", "A", "C'", "B'", "A'"}));
}

TEST(Dispatcher, UpdateFailureIsContainedLateFailureEndsThePass) {
    Engine e;
    Quiet quiet;
    e.scene().create("dispatcher").add_component<Update_Manager>();
    stepper(e, "A");
    auto& b = stepper(e, "B");
    stepper(e, "C");
    b.fail_update = true;
    b.fail_late = true;
    g_steps.clear();
    e.step(1.0f / 60);
    // B throws in both passes. The update pass still goes on to A, while the late pass stops at B,
    // so "A'" is missing.
    EXPECT_EQ(g_steps, (std::vector<std::string>{"C", "B", "A", "C'", "B'"}));
    b.fail_late = false;
    g_steps.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"C", "B", "A", "C'", "B'", "A'"}));
}

TEST(Dispatcher, DestroyedEntriesDropOutDisabledOnesKeepStepping) {
    Engine e;
    e.scene().create("dispatcher").add_component<Update_Manager>();
    auto& a = stepper(e, "A");
    auto& b = stepper(e, "B");
    a.game_object().set_active(false);
    e.scene().destroy(&b.game_object());
    // This frame completes B's destruction. Its journal is thrown away, so only the next frame,
    // with B gone, is judged.
    e.step(1.0f / 60);
    g_steps.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"A", "A'"}));
    EXPECT_EQ(Update_Manager::Instance->m_All_Items.size(), 1u);
}

TEST(Dispatcher, RunnerBeforeDispatcherRegistersAtTheNextRetry) {
    Engine e;
    stepper(e, "early");
    e.run_seconds(0.3f);
    g_steps.clear();
    e.scene().create("dispatcher").add_component<Update_Manager>();
    int frames = 0;
    // The limit of 60 frames keeps the loop from hanging if the registration never happens.
    while (g_steps.empty() && frames < 60) {
        e.step(1.0f / 60);
        ++frames;
    }
    EXPECT_FALSE(g_steps.empty());
    // 0.125 s is 7.5 frames at 1/60 s, so the retry falls by frame 8, and one more pass makes 9.
    EXPECT_LE(frames, 9) << "within 0.125 s plus the next pass";
    EXPECT_EQ(Update_Manager::Instance->m_All_Items.size(), 1u);
}

TEST(Dispatcher, SurvivesReloadAndKeepsRegistrations) {
    Engine e;
    auto build = [](engine::Scene& s) { s.create("dispatcher").add_component<Update_Manager>(); };
    e.scene().load(build);
    e.step(1.0f / 60);
    auto* first = Update_Manager::Instance.get();
    auto& a = stepper(e, "A");
    // Without this mark the reload would destroy A, and the final list would be empty whatever the
    // dispatcher kept.
    e.scene().dont_destroy_on_load(a.game_object());
    e.scene().reload();
    e.step(1.0f / 60);
    e.step(1.0f / 60);
    EXPECT_EQ(Update_Manager::Instance.get(), first);
    g_steps.clear();
    e.step(1.0f / 60);
    EXPECT_EQ(g_steps, (std::vector<std::string>{"A", "A'"}));
}
