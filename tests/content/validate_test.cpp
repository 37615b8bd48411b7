/*
 * These tests run the validator on fixture files and check its exit code and the exact text it
 * prints. Broken fixtures hold one fault each, and the line a message must name is found by
 * searching the fixture for a marker text, so fixtures can be edited without renumbering the
 * tests. Problems and the success line go to the first stream, the closing count of problems to
 * the second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/content/Template_Validator.h"

namespace {

const std::string kFixtures = std::string(OR_TEST_FIXTURES) + "/templates";

// The validator prints the path as it was given, so tests also use this string as the start of the
// expected message.
std::string fixture(const std::string& name) { return kFixtures + "/" + name + ".json"; }

// Number (1-based) of the nth line of the file holding `marker`, 0 when absent.
int line_of(const std::string& file, const std::string& marker, int nth) {
    // A file that can't be opened yields no lines and so also gives 0. The counter drops only on
    // lines that match, because && skips it otherwise: with nth 2 the first match leaves 1 and the
    // second reaches 0 and returns.
    std::ifstream in(file);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (line.find(marker) != std::string::npos && --nth == 0) return n;
    return 0;
}

// Result of one run: the exit code and what was written to each stream.
struct Outcome {
    int code;
    std::string out, err;
};

// Template links in the fixtures resolve inside the fixtures folder.
Outcome validate(const std::vector<std::string>& files) {
    std::ostringstream out, err;
    // With this root, a link such as "templates/sound_world" leads to the same file as
    // fixture("sound_world").
    int code = Template_Validator::Validate(files, OR_TEST_FIXTURES, out, err);
    return {code, out.str(), err.str()};
}

}  // namespace

TEST(Validate, SoundFixtureWorldAndItsListPass) {
    Outcome r = validate({fixture("sound_world"), fixture("sound_world_list")});
    EXPECT_EQ(r.code, 0) << r.out;
    // Compares the whole output, so a stray warning fails the test too. Both files count as
    // templates.
    EXPECT_EQ(r.out, "obstacle-rush: 2 templates checked, no problems\n");
}

// Every broken fixture is refused with exactly its own message, at the line holding the fault.
TEST(Validate, BrokenFixturesEachGiveTheirMessage) {
    struct Case {
        const char* file;
        const char* expected;  // "object/path: field: message" after "file:line: "
        const char* marker;    // text on the line the problem must name
        // Needed where the marker also stands on an earlier, sound line: in last_not_end the first
        // "m_Is_End_Map": false belongs to an earlier checkpoint, where false is right.
        int nth = 1;           // which line holding the marker
    };
    // When the fault is something absent, there is no text of its own to mark. The marker is then
    // the line of the component, field or root that lacks it: a missing link is placed at its
    // component, and a missing Map_Controller at the root.
    const Case cases[] = {
        {"syntax_error", "(file): invalid JSON: syntax error while parsing value - unexpected ']'", "    ]"},
        {"unknown_component", "Mini/Floor: Cloud_Maker: unknown component type", "Cloud_Maker"},
        {"unknown_field", "Mini/Check_Points/CP_0/Gate: Check_Point_Controller.m_Is_Ending: unknown field", "m_Is_Ending"},
        {"wrong_type", "Mini/Check_Points/CP_1/Gate: Check_Point_Controller.m_Is_End_Map: expected a boolean", "\"yes\""},
        {"broken_link",
         "Mini/Check_Points: Check_Point_Manager.m_All_Check_Point[1]: broken link \"Check_Points/CP_9\": no object at that path",
         "CP_9"},
        {"link_to_wrong_component",
         "Mini: Map_Controller.m_Stage_End_Controller: broken link \"Floor\": that object has no Stage_End_Controller",
         "\"m_Stage_End_Controller\": \"Floor\""},
        {"missing_link", "Mini: Map_Controller.m_Map_Point_AI_Manager: missing link", "Map_Controller"},
        {"no_map_controller", "Mini: Map_Controller: a world needs a Map_Controller on its root object", "\"root\""},
        {"holder_without_controller",
         "Mini/Check_Points: Check_Point_Manager.m_All_Check_Point[0]: the first child of checkpoint holder "
         "Mini/Check_Points/CP_0 has no Check_Point_Controller",
         "m_All_Check_Point"},
        {"holder_without_child",
         "Mini/Check_Points: Check_Point_Manager.m_All_Check_Point[0]: checkpoint holder Mini/Check_Points/CP_0 has no child",
         "m_All_Check_Point"},
        {"last_not_end",
         "Mini/Check_Points/CP_1/Gate: Check_Point_Controller.m_Is_End_Map: the last checkpoint must be marked as the end of "
         "the world",
         "\"m_Is_End_Map\": false", 2},
        {"early_end",
         "Mini/Check_Points/CP_0/Gate: Check_Point_Controller.m_Is_End_Map: only the last checkpoint may end the world "
         "(checkpoint 0 of 2)",
         "\"m_Is_End_Map\": true"},
        {"missing_spawn", "Mini/Check_Points/CP_0/Gate: Check_Point_Controller.m_Pos_Spawn: missing link", "Check_Point_Controller"},
        {"waypoints_out_of_order",
         "Mini/Waypoints: Map_Point_AI_Manager.m_All_Point_AI_In_Maps[1]: waypoint Mini/Waypoints/WP_1 at z 4 is not ahead of "
         "Mini/Waypoints/WP_0 at z 6 (waypoints go in increasing z)",
         "m_All_Point_AI_In_Maps"},
        {"short_jump_list",
         "Mini/Waypoints/WP_1: Point_AI.m_All_Target_Jump: has 2 jump points for 3 target points (needs at least as many)",
         "m_All_Target_Jump", 2},
        {"waypoint_without_targets", "Mini/Waypoints/WP_0: Point_AI.m_All_Pos_Target: a waypoint needs at least one target point",
         "\"m_All_Pos_Target\": []"},
        {"unknown_layer", "Mini/Floor: layer: unknown layer \"Gound\"", "Gound"},
        {"unknown_enum_value", "Mini/Waypoints/WP_1: Point_AI.m_Type_Action_AI: unknown Type_Action_AI value \"Jmp\"", "Jmp"},
        {"death_zone_not_trigger",
         "Mini/Death_Zone: Detect_Died: needs a trigger collider on its object (a collider with is_trigger true)", "Detect_Died"},
        {"uses_broken_template", "Mini/End: template: template \"templates/broken_piece\" is not sound: ", "templates/broken_piece"},
        {"template_outside_content", "Mini/End: template: invalid template name \"../../../etc/passwd\"", "etc/passwd"},
        {"bridge_too_long",
         "Mini/Bridge: Bridge_Controller.m_Map_Bridge: a bridge holds at most 35 tiles (its safety table has 35 entries); this "
         "one lists 36",
         "\"m_Map_Bridge\""},
        {"level_count_mismatch", "Map_Manager: Map_Manager.m_Max_Level_In_Maps[1]: is 3 but templates/sound_world has 2 checkpoints",
         "m_Max_Level_In_Maps"},
        {"level_count_missing", "Map_Manager: Map_Manager.m_Max_Level_In_Maps: lists 1 level counts for 2 worlds",
         "m_Max_Level_In_Maps"},
    };
    for (const Case& c : cases) {
        const std::string file = fixture(c.file);
        const int line = line_of(file, c.marker, c.nth);
        ASSERT_GT(line, 0) << c.file << " has no line with " << c.marker;
        Outcome r = validate({file});
        EXPECT_EQ(r.code, 1) << c.file;
        // Tests the start of the output only, as messages such as the JSON syntax error go on with
        // further details.
        EXPECT_EQ(r.out.rfind(file + ":" + std::to_string(line) + ": " + c.expected, 0), 0u) << "got: " << r.out;
        // One fault, one message: nothing follows from it.
        EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
        EXPECT_NE(r.err.find("1 problem in 1 of 1 template"), std::string::npos) << r.err;
    }
}

TEST(Validate, OneBadFileAmongGoodOnesFailsTheRunAndNamesOnlyItself) {
    // Mixes a sound world, one with a fault and a path with no file, to show that a bad file
    // doesn't stop the others from being checked.
    Outcome r = validate({fixture("sound_world"), fixture("unknown_layer"), kFixtures + "/nowhere.json"});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out.find(fixture("sound_world") + ":"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(fixture("unknown_layer") + ":"), std::string::npos);
    EXPECT_NE(r.out.find("nowhere.json:0: (file): cannot read the file"), std::string::npos) << r.out;
    // The unreadable file counts both as a problem and as one of the three templates.
    EXPECT_NE(r.err.find("2 problems in 2 of 3 templates"), std::string::npos) << r.err;
}

// An empty list must fail with a message on the second stream, so a script that passes no files by
// mistake doesn't look like a successful check.
TEST(Validate, NoFilesIsAnErrorNotASuccess) {
    Outcome r = validate({});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.out.empty());
    EXPECT_FALSE(r.err.empty());
}
