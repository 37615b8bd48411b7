/*
 * These tests take JSON text through JsonTemplate::parse, which gives a template plus a list of
 * located problems, and then through the scene's instantiate, which turns it into live objects.
 * Small component types made for the tests are registered under the names the JSON uses, so each
 * kind of field and link can be checked against a real member. Templates that name other templates
 * also need a TemplateLibrary to look them up. Bad input is followed down the same path: it must
 * leave a problem with the right line and still build something.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"

using namespace engine;

namespace {

// The values leave a gap, so a number such as 3 lies between them and must still be refused as no
// Mood value.
enum class Mood : int { Calm = 0, Angry = 7 };

// The id tells one target from another when links are compared between copies.
struct Target : Component {
    int id = 0;
};

// Has a member for each kind of value and link the tests set from JSON: plain values, vectors, an
// enum, lists, object and component links, and a template link.
struct Probe : Component {
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 tint{0.0f};
    Mood mood = Mood::Calm;
    std::vector<int> numbers;
    GameObject* object = nullptr;
    Ref<Transform> point;
    Ref<Target> target;
    Target* raw_target = nullptr;
    std::vector<Ref<Transform>> points;
    TemplateRef spawn;
    int awake_links_seen = -1;  // links already in place when awake runs
    // Leaves -1 if awake never ran, 0 if the target link was still empty, or the target's id.
    // Reading 42 therefore proves that the link was set and that the target's own fields were
    // filled in first.
    void awake() override { awake_links_seen = target ? target->id : 0; }
};

// Base and derived pair for checking that a link to the base type takes an object that holds only
// the derived one.
struct Base_Part : Component {
    int base_value = 0;
};
struct Derived_Part : Base_Part {};

// Its link is declared with the base type, which is what the parser has to check the linked object
// against.
struct Holder : Component {
    Ref<Base_Part> part;
};

// Builds the registry that ties JSON names to types and members. The strings here must match the
// keys in the JSON texts and the names expected in the error messages.
ComponentRegistry make_registry() {
    ComponentRegistry r;
    r.add_enum<Mood>("Mood", {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
    r.add<Target>("Target").field("id", &Target::id);
    r.add<Probe>("Probe")
        .field("flag", &Probe::flag)
        .field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("tint", &Probe::tint)
        .field("mood", &Probe::mood)
        .field("numbers", &Probe::numbers)
        .field("object", &Probe::object)
        .field("point", &Probe::point)
        .field("target", &Probe::target)
        .field("raw_target", &Probe::raw_target)
        .field("points", &Probe::points)
        .field("spawn", &Probe::spawn);
    // base_value is inherited, so this member pointer really has type int Base_Part::*; field must
    // accept it for the derived type.
    r.add<Derived_Part>("Derived_Part").field("base_value", &Derived_Part::base_value);
    r.add<Base_Part>("Base_Part");
    r.add<Holder>("Holder").field("part", &Holder::part);
    return r;
}

// Root holds A, and A holds B. The Probe on Root links by paths that start at Root, with "." for
// Root itself. B is inactive and its Target is disabled, so the links also have to reach objects
// that are switched off.
const char* kSample = R"({
  "name": "sample",
  "root": {
    "name": "Root",
    "tag": "Player",
    "position": [1, 2, 3],
    "components": [
      { "type": "Probe", "fields": {
          "flag": true, "count": -4, "speed": 2.5, "label": "hello",
          "offset": [0.5, 1, -2], "tint": "#ff800080", "mood": "Angry", "numbers": [3, 1, 2],
          "object": "A/B", "point": "A", "target": "A/B", "raw_target": "A/B", "points": ["A", "A/B", "."] } }
    ],
    "children": [
      { "name": "A", "euler": [0, 90, 0], "scale": [2, 2, 2],
        "children": [
          { "name": "B", "position": [0, 0, 1], "active": false,
            "components": [ { "type": "Target", "enabled": false, "fields": { "id": 42 } } ] }
        ] }
    ]
  }
})";

// googletest makes a new fixture for each test, so no scene is carried over. Members are destroyed
// in reverse order, which lets the registry outlive the engine and the objects in it.
struct TemplateTest : ::testing::Test {
    ComponentRegistry registry = make_registry();
    Engine engine;
};

}  // namespace

TEST_F(TemplateTest, BuildsEveryPropertyAndFieldKind) {
    auto t = JsonTemplate::parse(kSample, "sample.json", registry);
    // The streamed message is evaluated only when the assertion fails, so front() is never called
    // on an empty problem list.
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    GameObject& root = engine.scene().instantiate(*t);
    auto* p = root.get_component<Probe>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(root.tag(), "Player");
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->count, -4);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->label, "hello");
    EXPECT_EQ(p->offset, glm::vec3(0.5f, 1.0f, -2.0f));
    // The digits in "#ff800080" are read as red, green, blue, alpha: ff is 255/255 = 1, and 80 is
    // 128/255, about 0.502, for both green and alpha.
    EXPECT_NEAR(p->tint.r, 1.0f, 1e-6f);
    EXPECT_NEAR(p->tint.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(p->tint.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->mood, Mood::Angry);
    EXPECT_EQ(p->numbers, (std::vector<int>{3, 1, 2}));

    Transform* a = root.transform().find("A");
    Transform* b = root.transform().find("A/B");
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->local_euler_angles(), glm::vec3(0, 90, 0));
    EXPECT_EQ(a->local_scale(), glm::vec3(2.0f));
    EXPECT_FALSE(b->game_object().active_self());
    auto* target = b->game_object().get_component<Target>();
    ASSERT_NE(target, nullptr);
    EXPECT_FALSE(target->enabled());
    EXPECT_EQ(target->id, 42);

    EXPECT_EQ(p->object, &b->game_object());
    // Links of three shapes are checked against the objects found by path: a raw pointer, a Ref
    // and a list of Refs. For a component link the path names the object, and the component is
    // picked by the field's type.
    EXPECT_EQ(p->point.get(), a);
    EXPECT_EQ(p->target.get(), target);
    EXPECT_EQ(p->raw_target, target);
    ASSERT_EQ(p->points.size(), 3u);
    EXPECT_EQ(p->points[0].get(), a);
    EXPECT_EQ(p->points[1].get(), b);
    // The third entry was ".", which leads back to the object that holds the Probe.
    EXPECT_EQ(p->points[2].get(), &root.transform());
    // Links are in place before any awake runs.
    EXPECT_EQ(p->awake_links_seen, 42);
}

// Builds one parsed template three times. Links must stay within their copy, and edits to a copy
// must not reach the template.
TEST_F(TemplateTest, ParsedOnceBuildsIndependentCopies) {
    auto t = JsonTemplate::parse(kSample, "sample.json", registry);
    ASSERT_TRUE(t->ok());
    GameObject& first = engine.scene().instantiate(*t);
    GameObject& second = engine.scene().instantiate(*t, nullptr, glm::vec3(10, 0, 0));
    ASSERT_NE(&first, &second);
    auto* p1 = first.get_component<Probe>();
    auto* p2 = second.get_component<Probe>();
    // Each copy links inside itself, never into the other copy.
    EXPECT_EQ(p1->object, &first.transform().find("A/B")->game_object());
    EXPECT_EQ(p2->object, &second.transform().find("A/B")->game_object());
    EXPECT_NE(p1->target.get(), p2->target.get());
    // Changing one copy's data leaves the template and the other copy alone.
    p1->numbers.push_back(9);
    p1->target->id = 7;
    // Built after the first copy was edited, so a changed template would show up here as an extra
    // 9 or an id of 7.
    GameObject& third = engine.scene().instantiate(*t);
    EXPECT_EQ(third.get_component<Probe>()->numbers, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(p2->target->id, 42);
    EXPECT_EQ(third.get_component<Probe>()->target->id, 42);
}

TEST_F(TemplateTest, ComponentLinkAcceptsDerivedTypesOnly) {
    const char* good = R"({"root": {"name": "R", "components": [{"type": "Holder", "fields": {"part": "P"}}],
        "children": [{"name": "P", "components": [{"type": "Derived_Part", "fields": {"base_value": 5}}]}]}})";
    auto t = JsonTemplate::parse(good, "good.json", registry);
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    GameObject& root = engine.scene().instantiate(*t);
    // P carries only a Derived_Part, so a match on the exact type would have left this link empty.
    ASSERT_NE(root.get_component<Holder>()->part.get(), nullptr);
    EXPECT_EQ(root.get_component<Holder>()->part->base_value, 5);

    const char* bad = R"({"root": {"name": "R", "components": [{"type": "Holder", "fields": {"part": "P"}}],
        "children": [{"name": "P", "components": [{"type": "Target"}]}]}})";
    auto b = JsonTemplate::parse(bad, "bad.json", registry);
    ASSERT_EQ(b->problems().size(), 1u);
    // The full form of a problem: file, line, object path, component and field, then the message.
    // The line is that of the link in Holder, not of the object P it points to.
    EXPECT_EQ(b->problems()[0].format(), "bad.json:1: R: Holder.part: broken link \"P\": that object has no Base_Part");
}

TEST_F(TemplateTest, TemplateLinksAndNestedTemplatesResolveThroughTheLibrary) {
    // The root folder doesn't exist, so any template found must have come from add and not from
    // disk.
    TemplateLibrary library("/nonexistent-content-root", registry);
    auto ball = JsonTemplate::parse(R"({"root": {"name": "Ball", "components": [{"type": "Target", "fields": {"id": 3}}]}})",
                                    "ball.json", registry);
    // Added before the spawner is parsed, because parsing already looks names up: the unknown name
    // further down is reported without building anything.
    library.add("props/ball", ball);
    const char* text = R"({"root": {"name": "Spawner", "components": [{"type": "Probe", "fields": {"spawn": "props/ball"}}],
        "children": [{"name": "Slot", "position": [0, 0, 5], "template": "props/ball"}]}})";
    auto t = JsonTemplate::parse(text, "spawner.json", registry, &library);
    ASSERT_TRUE(t->ok()) << t->problems().front().format();
    GameObject& root = engine.scene().instantiate(*t);
    // A template link shares the library's template and makes no objects; the same pointer is
    // expected, not an equal copy.
    EXPECT_EQ(root.get_component<Probe>()->spawn.get(), ball.get());
    // The nested template's root becomes a child of the object that names it, keeping its own
    // name, hence "Slot/Ball".
    Transform* nested = root.transform().find("Slot/Ball");
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->game_object().get_component<Target>()->id, 3);
    // Spawner and Ball are at the origin of their parents, so the 5 comes from Slot alone.
    EXPECT_FLOAT_EQ(nested->position().z, 5.0f);

    auto unknown = JsonTemplate::parse(
        R"({"root": {"name": "S", "children": [{"name": "X", "template": "props/missing"}]}})", "s.json", registry, &library);
    ASSERT_EQ(unknown->problems().size(), 1u);
    EXPECT_EQ(unknown->problems()[0].message, "unknown template \"props/missing\"");
}

// A template whose child names the template itself. The build has to stop at a depth limit, log
// it, and still return the root.
TEST_F(TemplateTest, TemplateThatContainsItselfStopsInsteadOfRecursingForever) {
    TemplateLibrary library("/nonexistent-content-root", registry);
    auto loop = JsonTemplate::parse(R"({"root": {"name": "Loop", "children": [{"name": "Again", "template": "loop"}]}})",
                                    "loop.json", registry);
    library.add("loop", loop);
    // The template must exist before it can be added under the name it refers to, so it is parsed
    // without a library and given one afterwards. The circle is then met while building, not while
    // parsing.
    loop->set_library(&library);
    std::vector<std::string> errors;
    // The sink writes into a local vector by reference, so it has to be replaced before the test
    // ends.
    Log::set_sink([&](std::string_view line) { errors.emplace_back(line); });
    GameObject& root = engine.scene().instantiate(*loop);
    Log::set_sink({});
    EXPECT_EQ(root.name(), "Loop");
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("nested too deeply"), std::string::npos);
}

// Valid names are made of parts joined by single slashes. Empty parts, "." and "..", a leading or
// trailing slash, backslashes and spaces are all refused, which keeps a name from leading out of
// the content root.
TEST(TemplateNames, OnlyNamesInsideTheContentRootAreAccepted) {
    struct Case {
        const char* name;
        bool valid;
    };
    const Case cases[] = {
        {"hazards/laser_arm", true}, {"worlds/world_1", true}, {"skin-2", true},    {"", false},
        {"../secrets", false},       {"/etc/passwd", false},   {"a//b", false},     {"a/../../b", false},
        {"a/./b", false},            {"a\\b", false},          {"name with space", false}, {"a/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(TemplateLibrary::valid_name(c.name), c.valid) << c.name;
}

// Bad data gives a located problem and never crashes; building what is left still works.
TEST_F(TemplateTest, BadDataIsReportedWithItsLineAndBuildsSafely) {
    struct Case {
        const char* text;
        int line;
        const char* expected;  // the formatted problem after "bad.json:"
    };
    // Some rows turn on limits. 99999999999 is a valid JSON number but above the int maximum of
    // 2147483647, so the field refuses it, while 1e999 is beyond a double and already fails in the
    // JSON parser. A name with a slash would clash with link paths, and the object is shown as
    // "R/?" because it has no usable name. Two children named "A" make the link "A" ambiguous, so
    // it is reported and not settled by taking the first.
    const Case cases[] = {
        {"{\"root\": {\"name\": \"R\",\n \"children\": [ {\"name\": \"C\"}, ] }}", 2, "2: (file): invalid JSON: syntax error"},
        {"", 1, "1: (file): invalid JSON"},
        {"[1, 2]", 1, "1: (file): expected an object with a \"root\" object"},
        {"{\"name\": \"x\"}", 1, "1: (file): root: missing root object"},
        {"{\"root\": {\"name\": \"R\",\n \"colour\": 3}}", 2, "2: R: colour: unknown property"},
        {"{\"root\": {\"name\": \"R\", \"components\": [\n{\"type\": \"Nope\"}]}}", 2, "2: R: Nope: unknown component type"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\n\"speeed\": 1}}]}}", 2,
         "2: R: Probe.speeed: unknown field"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"count\": 1.5}}]}}", 1,
         "1: R: Probe.count: expected an integer"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"count\": 99999999999}}]}}", 1,
         "1: R: Probe.count: integer out of range"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"speed\": \"fast\"}}]}}", 1,
         "1: R: Probe.speed: expected a number"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"offset\": [1, 2]}}]}}", 1,
         "1: R: Probe.offset: expected an array of 3 numbers"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"tint\": \"#12345\"}}]}}", 1,
         "1: R: Probe.tint: expected a colour"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"mood\": \"Happy\"}}]}}", 1,
         "1: R: Probe.mood: unknown Mood value \"Happy\""},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"mood\": 3}}]}}", 1,
         "1: R: Probe.mood: no Mood value 3"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"numbers\": [1, \"2\"]}}]}}", 1,
         "1: R: Probe.numbers[1]: expected an integer"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"points\": [null]}}]}}", 1,
         "1: R: Probe.points[0]: empty entry in the list"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"point\": \"A/Z\"}}],\n"
         "\"children\": [{\"name\": \"A\"}]}}",
         1, "1: R: Probe.point: broken link \"A/Z\": no object at that path"},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"point\": \"A\"}}],\n"
         "\"children\": [{\"name\": \"A\"}, {\"name\": \"A\"}]}}",
         1, "1: R: Probe.point: ambiguous link \"A\": two objects named \"A\""},
        {"{\"root\": {\"name\": \"R\", \"components\": [{\"type\": \"Probe\", \"fields\": {\"spawn\": \"../../etc/passwd\"}}]}}", 1,
         "1: R: Probe.spawn: invalid template name \"../../etc/passwd\""},
        {"{\"root\": {\"name\": \"R\", \"layer\": \"Nowhere\"}}", 1, "1: R: layer: unknown layer \"Nowhere\""},
        {"{\"root\": {\"name\": \"R\", \"children\": [{\"name\": \"a/b\"}]}}", 1, "1: R/?: name: expected a non-empty name"},
        {"{\"root\": {\"name\": \"R\", \"position\": [0, 1e999, 0]}}", 1, "1: (file): invalid JSON: number overflow"},
    };
    for (const Case& c : cases) {
        auto t = JsonTemplate::parse(c.text, "bad.json", registry);
        ASSERT_FALSE(t->ok()) << c.text;
        const std::string got = t->problems().front().format();
        // rfind with position 0 can only match at the start, so this is a prefix test. The rest of
        // the message, such as the JSON library's own details, is left open.
        EXPECT_EQ(got.rfind(std::string("bad.json:") + c.expected, 0), 0u) << "got: " << got;
        EXPECT_EQ(t->problems().front().line, c.line) << got;
        Log::set_sink([](std::string_view) {});
        // Even a template with no usable root, as from empty text, must give an object with a
        // name. Log output is muted just for the build.
        GameObject& built = engine.scene().instantiate(*t);
        Log::set_sink({});
        EXPECT_FALSE(built.name().empty());
    }
}

// Opens 300 objects inside one another, puts a leaf in the innermost and closes them all. The JSON
// is well formed, so the depth is the only thing to refuse, and it must be the first problem.
TEST_F(TemplateTest, DeepNestingIsRefusedNotOverflowed) {
    std::string text = "{\"root\": ";
    const int depth = 300;
    for (int i = 0; i < depth; ++i) text += "{\"name\": \"n\", \"children\": [";
    text += "{\"name\": \"leaf\"}";
    for (int i = 0; i < depth; ++i) text += "]}";
    text += "}";
    auto t = JsonTemplate::parse(text, "deep.json", registry);
    ASSERT_FALSE(t->ok());
    EXPECT_EQ(t->problems().front().message, "objects nested too deeply");
}

TEST_F(TemplateTest, NodeMatrixFollowsParentsLikeTheBuiltTransforms) {
    auto t = JsonTemplate::parse(kSample, "sample.json", registry);
    // node_position works from the template's own root position, so the copy is placed at that
    // same (1, 2, 3) to make the two comparable.
    GameObject& root = engine.scene().instantiate(*t, nullptr, glm::vec3(1, 2, 3));
    const int b = t->find_node("A/B");
    ASSERT_GE(b, 0);
    const glm::vec3 expected = root.transform().find("A/B")->position();
    // B sits at (0, 0, 1) under A. A's scale makes that (0, 0, 2), its 90 degree turn about y
    // makes it (2, 0, 0), and the root moves it to (3, 2, 3). Skipping a parent's scale or turn
    // would give another point.
    const glm::vec3 got = t->node_position(b);
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
    // find_node gives -1 for a path that leads nowhere, and 0 for the root.
    EXPECT_EQ(t->find_node("A/Missing"), -1);
    EXPECT_EQ(t->find_node("."), 0);
}

// Every registered component can be put in a template bare, with none of its fields or links
// set, and the game keeps running.
TEST(Registry, EveryRegisteredComponentBuildsBareAndRuns) {
    // This is the game's own registry, not the small one above, so a newly registered component is
    // covered without a change here.
    const ComponentRegistry& registry = Content_Registration::Types();
    for (const ComponentType* type : registry.types()) {
        // Adds the type's name to any failure inside the loop, which would otherwise not say which
        // component broke.
        SCOPED_TRACE(type->name());
        Engine engine;
        engine.add<PhysicsWorld>();
        const std::string text = "{\"root\": {\"name\": \"Bare\", \"components\": [{\"type\": \"" + type->name() + "\"}]}}";
        auto t = JsonTemplate::parse(text, "bare.json", registry);
        ASSERT_TRUE(t->ok()) << t->problems().front().format();
        // Set only after the assertion above, which leaves the test at once on failure and would
        // have left the log muted for later tests.
        Log::set_sink([](std::string_view) {});
        GameObject& go = engine.scene().instantiate(*t);
        bool found = false;
        // The object may hold other components as well, so the list is searched for the registered
        // name.
        for (const auto& c : go.components()) found = found || registry.name_of(*c) == type->name();
        EXPECT_TRUE(found);
        engine.run_frames(3, 1.0f / 60.0f);
        Log::set_sink({});
    }
}

TEST(Library, FilesAreParsedOnceAndBadOnesRefusedWithOneReport) {
    namespace fs = std::filesystem;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("or_library_" + std::to_string(::getpid()));
    fs::create_directories(root / "props");
    std::ofstream(root / "props" / "good.json") << R"({"root": {"name": "Good"}})";
    std::ofstream(root / "props" / "bad.json") << R"({"root": {"name": "Bad", "layer": "Nowhere"}})";
    ComponentRegistry registry = make_registry();
    TemplateLibrary library(root.string(), registry);
    std::vector<std::string> errors;
    Log::set_sink([&](std::string_view line) { errors.emplace_back(line); });
    TemplateRef first = library.get("props/good");
    TemplateRef again = library.get("props/good");
    // Three rounds ask for each bad name again. With nine failed calls and only three log lines
    // expected, the library has to remember a failure and not report it twice.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(library.get("props/bad"), nullptr);
        EXPECT_EQ(library.get("props/none"), nullptr);
        EXPECT_EQ(library.get("../props/good"), nullptr);
    }
    // The sink is removed and the folder deleted before the assertions, so a failure can't leave
    // either behind.
    Log::set_sink({});
    fs::remove_all(root);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first.get(), again.get());
    // The name is the last part of the library name; the root object is called "Good" with a
    // capital.
    EXPECT_EQ(first->name(), "good");
    // The folder is already deleted, so this answer has to come from what the library kept. It is
    // true although get refused the file: exists tells whether there is such a template, not
    // whether it is sound.
    EXPECT_TRUE(library.exists("props/bad"));
    EXPECT_FALSE(library.exists("../props/good"));
    // One line for the bad file's problem, one for the missing name, one for the unusable name.
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("bad.json:1: Bad: layer: unknown layer \"Nowhere\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"props/none\" not found"), std::string::npos) << errors[1];
}
