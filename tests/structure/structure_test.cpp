// The house rules other code builds on: how services, upward events, missing managers and broken
// invariants behave, and which layer may include which.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Managers.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Type_Effect.h"
#include "game/game_flow/Map_Manager.h"
#include "runner/Runner_World.h"
#include "structure/Structure_Support.h"

namespace {

using structure_test::Log_Capture;

// Writes each call as name and event into a list shared by several listeners, so that one vector
// shows the order across all of them. The list belongs to the test and has to outlive the
// listener.
struct Recording_Listener : Race_Listener {
    std::string name;
    std::vector<std::string>* calls;
    Recording_Listener(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
    void On_Player_Died() override { calls->push_back(name + ":died"); }
    void On_Runner_Died(Character_Controller&, Type_Effect, glm::vec3) override { calls->push_back(name + ":runner"); }
    void On_Level_Changed(int level, glm::vec3) override { calls->push_back(name + ":level " + std::to_string(level)); }
};

}  // namespace

TEST(RaceEvents, ADeathReachesEveryInstalledListenerInOrderAndNoneIsNeeded) {
    runner_test::World w;
    runner_test::flat_floor(w);
    auto& runner = w.player();
    w.frames(3);
    // Nobody listens: the death still happens, nothing else is asked of anyone.
    runner.Set_Is_Died_By_Obstacle(Type_Effect::Car_Collision);
    EXPECT_TRUE(runner.Get_Is_Died());

    std::vector<std::string> calls;
    Recording_Listener a("a", &calls), b("b", &calls);
    Race_Listener::Install(&a);
    Race_Listener::Install(&b);
    Race_Listener::Install(&a);  // once only
    // The runner is still dead from the first part, so it is restarted before it can die a second
    // time.
    runner.On_Restart(false);
    w.frames(2);
    runner.Set_Is_Died_By_Obstacle(Type_Effect::PLayer_Die);
    // Each event goes to all listeners before the next event starts, in the order they were
    // installed. The second Install of a adds no entry and does not move it behind b.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:runner", "b:runner", "a:died", "b:died"}));

    calls.clear();
    Race_Listener::Uninstall(&a);
    // Current passes the call on to whoever is installed, which is now b alone.
    Race_Listener::Current().On_Level_Changed(2, glm::vec3(0.0f));
    EXPECT_EQ(calls, (std::vector<std::string>{"b:level 2"}));
}

TEST(RaceEvents, EachEngineStartsWithoutListeners) {
    std::vector<std::string> calls;
    Recording_Listener a("a", &calls);
    {
        engine::Engine first;
        Race_Listener::Install(&a);
    }
    engine::Engine second;
    // With no listener installed, Current still gives something that can be called, and the call
    // reaches nobody from the earlier engine.
    Race_Listener::Current().On_Player_Died();
    EXPECT_TRUE(calls.empty());
}

TEST(MissingManagers, ARequiredOneIsNamedOncePerRunAndAnOptionalOneQuietlyInTheDebugLog) {
    Log_Capture log;
    for (int run = 0; run < 2; ++run) {
        engine::Engine e;
        // Three frames in each of two runs make six lookups per manager, but only two log lines:
        // the first miss in a run is reported and the repeats are silent.
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_EQ(Managers::Required<Map_Manager>("the race has no world"), nullptr);
            EXPECT_EQ(Managers::Optional<Time_Break_Manager>(), nullptr);
        }
    }
    EXPECT_EQ(log.count("no Map_Manager in the scene: the race has no world"), 2);
    EXPECT_EQ(log.count("no Time_Break_Manager in the scene"), 2);

    engine::Engine e;
    auto& maps = e.scene().create("Map_Manager").add_component<Map_Manager>();
    // Once the manager is in the scene it is returned itself, and the reason text plays no part.
    EXPECT_EQ(Managers::Required<Map_Manager>("unused"), &maps);
}

TEST(EngineServices, LentServicesAreFoundUntilWithdrawnAndDefaultsAreAddedOnceAndSaidOnce) {
    // Services are looked up by type, so a struct local to this case will do. It is declared
    // before the engine and therefore outlives it, as a lent object must, since the engine gets
    // only a pointer.
    struct Clock_Face {
        int hour = 3;
    } face;
    Log_Capture log;
    engine::Engine e;
    EXPECT_EQ(e.get<Clock_Face>(), nullptr);
    e.lend<Clock_Face>(&face);
    EXPECT_EQ(e.get<Clock_Face>(), &face);
    // Lending null is how a service is withdrawn; the lookup then finds nothing, as before the
    // first lend.
    e.lend<Clock_Face>(nullptr);
    EXPECT_EQ(e.get<Clock_Face>(), nullptr);

    // The first call finds no AppInfo, adds a default and logs it. The second returns the same
    // object and logs nothing, hence the count of 1.
    engine::AppInfo& info = engine::AppInfo::current();
    EXPECT_EQ(&engine::AppInfo::current(), &info);
    EXPECT_EQ(log.count("no AppInfo was added"), 1);

    EXPECT_TRUE(e.first_time("x"));
    EXPECT_FALSE(e.first_time("x"));
    engine::Engine next;  // a new run forgets what was said
    EXPECT_TRUE(next.first_time("x"));
}

TEST(Invariants, ABrokenOneStopsADebugBuildAndTakesTheFallbackInRelease) {
    auto call = [] {
        // OR_EXPECT gives back whether the condition held, so the caller picks its own fallback,
        // here -1. The condition's source text goes into the message, which is why the log line
        // below contains 1 + 1 == 3.
        if (!OR_EXPECT(1 + 1 == 3, "arithmetic is broken; fix the sum")) return -1;
        return 0;
    };
#ifdef NDEBUG
    Log_Capture log;
    EXPECT_EQ(call(), -1);
    EXPECT_EQ(log.count("expected 1 + 1 == 3: arithmetic is broken; fix the sum"), 1);
#else
    EXPECT_DEATH(call(), "arithmetic is broken");
#endif
}

// A component type defined only here registers itself and a template builds it: nothing else
// needs to know it.
namespace {
class Spinner : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry) {
        // These two strings are the names a template uses for the type and its field.
        registry.add<Spinner>("Spinner").field("m_Speed", &Spinner::m_Speed);
    }
    // Differs from the 45 in the template below, so the final check shows that the field was read
    // and not left at its default.
    float m_Speed = 90.0f;
};
}  // namespace

TEST(Registration, ATypeRegisteredBesideItsDefinitionBuildsFromATemplate) {
    engine::ComponentRegistry registry;
    // Comes before the parse, which is handed this registry to look up the component types the
    // template names.
    Spinner::Register_Type(registry);
    auto t = engine::JsonTemplate::parse(R"({"root": {"name": "S", "components": [{"type": "Spinner", "fields": {"m_Speed": 45}}]}})",
                                         "spinner.json", registry);
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    engine::Engine e;
    engine::GameObject& go = e.scene().instantiate(*t);
    ASSERT_NE(go.get_component<Spinner>(), nullptr);
    EXPECT_FLOAT_EQ(go.get_component<Spinner>()->m_Speed, 45.0f);
}

// The runners and the level elements report upwards through Race_Listener; they never reach the
// screens or the advertising directly.
TEST(Layers, CharactersAndLevelIncludeNothingFromTheScreensOrTheAdvertising) {
    namespace fs = std::filesystem;
    // Climbs two levels from the fixtures folder and goes down into the sources:
    // root/tests/fixtures leads to root/src/game.
    const fs::path src = fs::path(OR_TEST_FIXTURES).parent_path().parent_path() / "src" / "game";
    std::vector<std::string> offenders;
    for (const char* folder : {"characters", "level"})
        for (const auto& entry : fs::directory_iterator(src / folder)) {
            // Looks only at files directly in the folder, not in subfolders, and counts a line
            // only if the include starts in its first column.
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);)
                if (line.rfind("#include \"game/ui/", 0) == 0 || line.rfind("#include \"game/ads/", 0) == 0)
                    offenders.push_back(entry.path().filename().string() + ": " + line);
        }
    // The streamed text is evaluated only on failure, when the list has at least one entry for
    // front().
    EXPECT_TRUE(offenders.empty()) << offenders.front();
}
