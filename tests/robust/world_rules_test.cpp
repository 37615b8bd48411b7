// World checks on worlds damaged the way a designer's slip or a hostile file damages them: each
// is refused with its file, object and field, and none brings the checker down.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"
#include "game/content/World_Loader.h"
#include "storage/Storage_Support.h"
#include "engine/scene/template/TemplateLibrary.h"

namespace {

using ojson = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Reads the fixture afresh on each call, so a test can damage its copy without touching another's.
// The ordered type keeps the keys in file order when the document is dumped again. A file that
// cannot be read makes the parse throw, which fails the test.
ojson sound_world() {
    std::ifstream in(std::string(OR_TEST_FIXTURES) + "/templates/sound_world.json");
    return ojson::parse(in);
}

// Templates placed by name resolve among the fixtures, as in the validator's own tests.
engine::TemplateLibrary& fixtures() {
    // Built on the first call and shared by every later check in the process; the static keeps it
    // alive, so the returned reference stays valid.
    static const auto library = Content_Registration::Make_Library(OR_TEST_FIXTURES);
    return *library;
}

// Runs the loader and then the rules over one text, and returns what both left in the template's
// problem list. "world.json" is only a label, as the text comes from memory. A caller that passes
// its own library never builds the fixtures' one.
std::vector<std::string> check_text(const std::string& text, engine::TemplateLibrary* library = &fixtures()) {
    auto t = engine::JsonTemplate::parse(text, "world.json", Content_Registration::Types(), library);
    // The rules run even when the parse has already recorded problems. The tests with refused
    // links depend on this: the rules must cope with a field the loader left unset.
    Design_Rules::Check(*t, library);
    std::vector<std::string> out;
    // The line number is left out, so the expected strings do not depend on how the document was
    // laid out by the dump.
    for (const auto& p : t->problems()) out.push_back(p.path + ": " + p.field + ": " + p.message);
    return out;
}

// The damaged document goes back through text, so the real parser reads it, not just the tree the
// test edited.
std::vector<std::string> check(const ojson& doc) { return check_text(doc.dump(1)); }

// An empty list gives an empty string, so comparing with "" both proves there are no problems and
// prints them when there are some.
std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

// The baseline for the tests below: they expect an exact number of problems after one change,
// which means something only if the untouched fixture gives none.
TEST(WorldRules, TheSoundFixtureHasNoProblems) { EXPECT_EQ(joined(check(sound_world())), ""); }

// The root's links were read through a null field once the loader had refused them.
TEST(WorldRules, RootLinksOfAnyWrongShapeAreReportedOnce) {
    const ojson values[] = {5, ojson::array({1}), ojson::object(), true, "", 1.5};
    for (const auto& v : values) {
        ojson doc = sound_world();
        doc["root"]["components"][0]["fields"]["m_Check_Point_Manager"] = v;
        const auto problems = check(doc);
        // Exactly one problem: a link refused for its shape must not be reported a second time as
        // missing. The count is asserted because the next line reads the first entry.
        ASSERT_EQ(problems.size(), 1u) << v.dump() << "\n" << joined(problems);
        // rfind from position 0 is a "starts with" test. The rest of the message is left open.
        EXPECT_EQ(problems[0].rfind("Mini: Map_Controller.m_Check_Point_Manager: ", 0), 0u) << problems[0];
    }
    // A misspelt name leaves the real link unset: both are said.
    ojson doc = sound_world();
    auto& fields = doc["root"]["components"][0]["fields"];
    fields["m_Check_Point_Manger"] = fields["m_Check_Point_Manager"];
    // The value has already been copied to the misspelt key. If the right key stayed, the link
    // would still be set and the second expected problem would not appear.
    fields.erase("m_Check_Point_Manager");
    // The whole text is compared, so the order counts as well: the unknown name first, then the
    // missing link.
    EXPECT_EQ(joined(check(doc)),
              "Mini: Map_Controller.m_Check_Point_Manger: unknown field\n"
              "Mini: Map_Controller.m_Check_Point_Manager: missing link\n");
}

namespace {

using ptr = ojson::json_pointer;

// A bridge of two rows of five over the fixture's floor, its links and first row set as the
// shipped bridge sets them.
void add_bridge(ojson& doc) {
    ojson tiles = ojson::array(), list = ojson::array(), first = ojson::array();
    for (int i = 0; i < 10; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "Tile_%02d", i);
        const std::string path = std::string("Bridge/") + name;
        ojson fields = {{"m_Rigidbody", path}};
        // Links name a tile by its path below the root object, such as "Bridge/Tile_03", not by
        // its bare name.
        auto tile = [](int k) {
            char n[32];
            std::snprintf(n, sizeof n, "Bridge/Tile_%02d", k);
            return std::string(n);
        };
        // Only neighbours that exist are linked. Tile 4 ends the first row, so it gets left 3 and
        // top 9 but no right; tile 9 gets only left 8.
        if (i % 5 > 0) fields["m_Tile_Connect_Left"] = tile(i - 1);
        if (i % 5 < 4) fields["m_Tile_Connect_Right"] = tile(i + 1);
        if (i < 5) fields["m_Tile_Connect_Top"] = tile(i + 5);
        // Column is i % 5 and row is i / 5, two units apart. Tile 7 is column 2 of row 1, so it
        // sits at x 0, z 2, which is z 24 in the world once the bridge's own z of 22 is added.
        // Tile_Bridge must stay the third component, because the pointers made by tile() address
        // it by index.
        tiles.push_back({{"name", name},
                         {"position", {(i % 5) * 2 - 4, 0, (i / 5) * 2}},
                         {"components", {{{"type", "BoxCollider"}}, {{"type", "RigidBody"}}, {{"type", "Tile_Bridge"}, {"fields", fields}}}}});
        // The list runs left to right, near row first, which is the order the rules demand.
        list.push_back(path);
        if (i < 5) first.push_back(path);
    }
    // Added after the ten tiles, so it is child 10, and the near-edge case addresses it by that
    // index. Its world z is 21, just before the first row at 22.
    tiles.push_back({{"name", "Row_0"}, {"position", {0, 0, -1}}});
    // The bridge must land as the root's child 5 for kBridge and tile() to find it, so this is
    // called once, on a document that still has the fixture's five children.
    doc["root"]["children"].push_back(
        {{"name", "Bridge"},
         {"position", {0, 0, 22}},
         {"components", {{{"type", "Bridge_Controller"}, {"fields", {{"m_Map_Bridge", list}, {"m_Row_0", "Bridge/Row_0"}, {"m_Tile_Bridge_Row_0", first}}}}}},
         {"children", tiles}});
}

// The fixture's objects by name: children of the root in order Floor, Check_Points, Waypoints,
// Death_Zone, End (then Bridge when added).
const ptr kFloor{"/root/children/0"};
// These pointers go by position, not by name. On a document that can be changed, a pointer to a
// missing member creates it instead of failing, so reordering the fixture's children would make a
// case damage the wrong object without a word.
const ptr kStart{"/root/children/1/components/0/fields/m_Pos_Start"};
const ptr kCp0{"/root/children/1/children/0"};
const ptr kCp1{"/root/children/1/children/1"};
const ptr kDeathZone{"/root/children/3"};
// The collider's fields, for its size and centre; kDeathZone is the object itself, for its scale.
const ptr kDeathBox{"/root/children/3/components/0/fields"};
const ptr kEnd{"/root/children/4"};
const ptr kBridge{"/root/children/5/components/0/fields"};
// Valid for tiles 0 to 9 and only after add_bridge; child 10 is the row marker, which has no
// components.
ptr tile(int i) { return ptr("/root/children/5/children/" + std::to_string(i) + "/components/2/fields"); }

// Appending leaves the indexes of the existing children as they were, so the pointers above still
// hold.
void add_child(ojson& doc, ojson child) { doc["root"]["children"].push_back(std::move(child)); }

}  // namespace

TEST(WorldRules, UnplayableOrNonsensicalWorldsAreRefusedWithObjectAndField) {
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas capture nothing and reach the pointers above
        // because those are at namespace scope.
        void (*damage)(ojson& doc);
        const char* expected;  // the one problem, "object: field: message" (a prefix of it)
    };
    // Positions in the expected texts are world positions: a spawn point at local z -3 under a
    // gate at z 15 is reported at z 12, and a near edge at local z 8 on the bridge at z 22 is
    // reported at z 30. In the one-line bridge cases the comma makes sure the bridge exists before
    // a pointer into it is followed.
    const Case cases[] = {
        {"no death zone", [](ojson& d) { d["root"]["children"].erase(3); },
         "Mini: Detect_Died: a world needs a death zone (a Detect_Died trigger) under its course"},
        {"death zone of no height", [](ojson& d) { d[kDeathBox]["size"] = {60, 0, 80}; },
         "Mini/Death_Zone: BoxCollider.size: must be above 0 on every axis (y is 0)"},
        {"death zone of negative size", [](ojson& d) { d[kDeathBox]["size"] = {-60, 4, 80}; },
         "Mini/Death_Zone: BoxCollider.size: must be above 0 on every axis (x is -60)"},
        {"death zone flattened by its scale", [](ojson& d) { d[kDeathZone]["scale"] = {1, 0, 1}; },
         "Mini/Death_Zone: scale: y is 0: the object and its colliders are flattened to nothing"},
        {"negative sphere radius",
         [](ojson& d) { add_child(d, {{"name", "Ball"}, {"components", {{{"type", "SphereCollider"}, {"fields", {{"radius", -1}}}}}}}); },
         "Mini/Ball: SphereCollider.radius: must be above 0"},
        {"capsule of no height",
         [](ojson& d) { add_child(d, {{"name", "Post"}, {"components", {{{"type", "CapsuleCollider"}, {"fields", {{"height", 0}}}}}}}); },
         "Mini/Post: CapsuleCollider.height: must be above 0"},
        {"lift sent to 1e30",
         [](ojson& d) { add_child(d, {{"name", "Lift"}, {"components", {{{"type", "Obj_Moving"}, {"fields", {{"m_Pos_Y_End", 1e30}}}}}}}); },
         "Mini/Lift: Obj_Moving.m_Pos_Y_End: is 1e+30, beyond the 10000 units a course can reach"},
        {"floor placed far away", [](ojson& d) { d[kFloor]["position"] = {0, -0.5, 1e7}; },
         "Mini/Floor: position: z is 1e+07, beyond the 10000 units a course can reach"},
        {"collider centre far away", [](ojson& d) { d[kDeathBox]["center"] = {0, 0, 1e6}; },
         "Mini/Death_Zone: BoxCollider.center: holds a number beyond the 10000 units a course can reach"},
        {"checkpoints behind the start", [](ojson& d) { d[kStart] = {0, 0, 20}; },
         "Mini/Check_Points: Check_Point_Manager.m_All_Check_Point[0]: checkpoint 0 (Mini/Check_Points/CP_0/Gate) at z 15 is "
         "not ahead of the start at z 20"},
        {"checkpoints out of course order", [](ojson& d) { d[kCp1]["position"] = {0, 0, 10}; },
         "Mini/Check_Points: Check_Point_Manager.m_All_Check_Point[1]: checkpoint 1 (Mini/Check_Points/CP_1/Gate) at z 10 is "
         "not ahead of checkpoint 0 at z 15"},
        {"spawn point behind its gate", [](ojson& d) { d[kCp0]["children"][0]["children"][0]["position"] = {0, 0, -3}; },
         "Mini/Check_Points/CP_0/Gate: Check_Point_Controller.m_Pos_Spawn: the spawn point at z 12 is behind its own gate at z 15"},
        {"start inside the death zone", [](ojson& d) { d[kStart] = {0, -8, -2}; },
         "Mini/Check_Points: Check_Point_Manager.m_Pos_Start: the spawn point (0, -8, -2) lies inside the death zone Mini/Death_Zone"},
        {"a world placed inside the world", [](ojson& d) { d[kEnd]["template"] = "templates/sound_world"; },
         "Mini/End: template: \"templates/sound_world\" is a world: worlds are listed by the Map_Manager"},
        {"tile linked to itself", [](ojson& d) { add_bridge(d), d[tile(0)]["m_Tile_Connect_Right"] = "Bridge/Tile_00"; },
         "Mini/Bridge/Tile_00: Tile_Bridge.m_Tile_Connect_Right: links the tile to itself"},
        {"tile order reversed",
         [](ojson& d) {
             add_bridge(d);
             auto& l = d[kBridge]["m_Map_Bridge"];
             // Entry 0 becomes tile 9 at x 4 and entry 1 tile 8 at x 2, so the very first step
             // goes left. The tiles and their links stay as they were.
             std::reverse(l.begin(), l.end());
         },
         "Mini/Bridge: Bridge_Controller.m_Map_Bridge: entry 1 (Mini/Bridge/Tile_08) at x 2 is not right of entry 0 at x 4"},
        {"rows in reverse order",
         [](ojson& d) {
             add_bridge(d);
             auto& l = d[kBridge]["m_Map_Bridge"];
             // Swaps the two rows whole: x still rises within each, so only the row order is
             // wrong. Entry 0 is now tile 5 at z 24 and entry 5 is tile 0 at z 22.
             std::rotate(l.begin(), l.begin() + 5, l.end());
         },
         "Mini/Bridge: Bridge_Controller.m_Map_Bridge: entry 5 (Mini/Bridge/Tile_00) at z 22 does not start a row ahead of the row "
         "at z 24"},
        {"a tile listed twice", [](ojson& d) { add_bridge(d), d[kBridge]["m_Map_Bridge"][4] = "Bridge/Tile_03"; },
         "Mini/Bridge: Bridge_Controller.m_Map_Bridge: lists Mini/Bridge/Tile_03 twice (entries 3 and 4)"},
        {"a row cut short", [](ojson& d) { add_bridge(d), d[kBridge]["m_Map_Bridge"].erase(9); },
         "Mini/Bridge: Bridge_Controller.m_Map_Bridge: lists 9 tiles; the safety table reads them in whole rows of 5"},
        {"top link in the same row", [](ojson& d) { add_bridge(d), d[tile(0)]["m_Tile_Connect_Top"] = "Bridge/Tile_01"; },
         "Mini/Bridge/Tile_00: Tile_Bridge.m_Tile_Connect_Top: Mini/Bridge/Tile_01 at (-2, 22) is not one row further along the course"},
        {"left link to the right", [](ojson& d) { add_bridge(d), d[tile(1)]["m_Tile_Connect_Left"] = "Bridge/Tile_02"; },
         "Mini/Bridge/Tile_01: Tile_Bridge.m_Tile_Connect_Left: Mini/Bridge/Tile_02 at (0, 22) is not left of this tile"},
        {"first row naming a tile of the second", [](ojson& d) { add_bridge(d), d[kBridge]["m_Tile_Bridge_Row_0"][0] = "Bridge/Tile_07"; },
         "Mini/Bridge: Bridge_Controller.m_Tile_Bridge_Row_0: entry 0 (Mini/Bridge/Tile_07) is not a tile of the first row"},
        {"near edge past the first row", [](ojson& d) { add_bridge(d), d["/root/children/5/children/10/position"_json_pointer] = {0, 0, 8}; },
         "Mini/Bridge: Bridge_Controller.m_Row_0: the near edge at z 30 lies past the first row at z 22"},
    };
    {
        ojson doc = sound_world();
        add_bridge(doc);
        // Checked before the cases, so a fault in add_bridge is not mistaken for the result of a
        // case's damage.
        ASSERT_EQ(joined(check(doc)), "") << "the bridge fixture itself is sound";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document for each case keeps the damage from adding up and the child indexes true.
        ojson doc = sound_world();
        c.damage(doc);
        const auto problems = check(doc);
        // A wrong count ends the whole test at this case, since the next line needs an entry to
        // read; a wrong text only fails and lets the later cases run.
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_EQ(problems[0].rfind(c.expected, 0), 0u) << problems[0];
    }
}

TEST(WorldRules, ARepeatedKeyAndATemplateThatPlacesItselfAreRefused) {
    // The repeat has to be spliced into the text, because a parsed object cannot hold the same key
    // twice.
    std::string text = sound_world().dump(1);
    const std::string once = "\"m_Is_End_Map\": true";
    // Both values end up side by side in one object. If the dump ever spelled the pair
    // differently, find would give npos and replace would throw, so the test cannot pass without
    // the damage.
    text.replace(text.find(once), once.size(), once + ", \"m_Is_End_Map\": false");
    const auto dup = check_text(text);
    ASSERT_EQ(dup.size(), 1u) << joined(dup);
    EXPECT_NE(dup[0].find("duplicate key \"m_Is_End_Map\""), std::string::npos) << dup[0];

    // Two pieces that place each other: building either would never end.
    storage_test::TempDir dir;
    fs::create_directories(dir / "pieces");
    // The unnamed stream closes at the end of the statement, so the piece is fully on disk before
    // the library reads it.
    std::ofstream(dir / "pieces" / "a.json") << R"({"root": {"name": "A", "children": [{"name": "B", "template": "pieces/b"}]}})";
    std::ofstream(dir / "pieces" / "b.json") << R"({"root": {"name": "B", "children": [{"name": "A", "template": "pieces/a"}]}})";
    auto library = Content_Registration::Make_Library(dir.path().string());
    ojson doc = sound_world();
    doc[kEnd]["template"] = "pieces/a";
    // The library stays owned by this test; the check only borrows the pointer.
    const auto loop = check_text(doc.dump(1), library.get());
    ASSERT_EQ(loop.size(), 1u) << joined(loop);
    // The message must give the whole chain, from the piece the world places to the point where it
    // comes round again.
    EXPECT_NE(loop[0].find("places itself again (pieces/a -> pieces/b -> pieces/a)"), std::string::npos) << loop[0];
}

// The game's start reads its worlds through the same rules: a world whose root link is a
// number is refused and the next sound world plays in its slot, where it used to crash the start.
TEST(WorldRules, AGameStartWithABrokenWorldPlaysTheNextSoundOne) {
    storage_test::TempDir dir;
    // Works on a copy, so breaking a world leaves the shipped content alone.
    fs::copy(OR_CONTENT_DIR, dir.path(), fs::copy_options::recursive);
    const fs::path world_1 = dir / "worlds" / "world_1.json";
    std::ifstream in(world_1);
    // The whole file is read before it is opened for writing, which empties it. The extra
    // parentheses keep the line from being taken as a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::string link = "\"m_Check_Point_Manager\": \"Check_Points\"";
    ASSERT_NE(text.find(link), std::string::npos);
    // Edited as text, not parsed and dumped, and with no line break added, so the line number
    // expected below is still that of the shipped file.
    text.replace(text.find(link), link.size(), "\"m_Check_Point_Manager\": 5");
    std::ofstream(world_1) << text;

    auto library = Content_Registration::Make_Library(dir.path().string());
    std::ostringstream err;
    const auto set = World_Loader::Load(*library, err);
    // One refused world must not fail the whole load.
    ASSERT_TRUE(set.has_value()) << err.str();
    // The number of slots does not shrink: the refused world's place is filled, not dropped.
    ASSERT_EQ(set->names.size(), 4u);
    EXPECT_EQ(set->names[0], "worlds/world_2");
    EXPECT_NE(err.str().find("world_1.json:9: World_1: Map_Controller.m_Check_Point_Manager: "), std::string::npos) << err.str();
    // The message counts worlds from 1, so "world 1" is names[0].
    EXPECT_NE(err.str().find("world 1 refused; it plays worlds/world_2 instead"), std::string::npos) << err.str();
}
