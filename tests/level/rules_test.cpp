// The validator's hazard rules: links a hazard cannot work without, motions that must take time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"

namespace {

// Wraps the component JSON in a small template and returns each problem as "field: message", in
// the order the template lists them. A and B exist so that link fields have nodes to name, and a
// component can also link to its own node, Hazard. The argument lands between the brackets of the
// components array, so it must be one object or several joined by commas.
std::vector<std::string> problems_of(const std::string& components) {
    const std::string text = R"({"name": "t", "root": {"name": "Root", "children": [
        {"name": "A"}, {"name": "B"},
        {"name": "Hazard", "components": [)" + components + R"(]}]}})";
    auto t = engine::JsonTemplate::parse(text, "t.json", Content_Registration::Types());
    // The problems are read from the same template after this call, so what parsing recorded and
    // what the rules find come back in one list.
    Design_Rules::Check(*t, nullptr);
    std::vector<std::string> out;
    for (const auto& p : t->problems()) out.push_back(p.field + ": " + p.message);
    return out;
}

struct RuleCase {
    const char* name;
    std::string components;
    // Each entry has the form Type.member, without the colon or the message.
    std::vector<std::string> fields;  // fields reported, in order; empty = sound
};

class HazardRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(HazardRules, ReportExactlyTheBrokenFields) {
    const RuleCase& c = GetParam();
    const std::vector<std::string> got = problems_of(c.components);
    // The sizes must match before the loop, which indexes both lists by the same i. The message
    // checks for an empty list because front() on one is undefined.
    ASSERT_EQ(got.size(), c.fields.size()) << (got.empty() ? std::string("no problems") : got.front());
    // rfind from position 0 compares only the beginning, which leaves the wording of the message
    // free. The added colon makes the field name match in full.
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].rfind(c.fields[i] + ":", 0), 0u) << got[i];
}

// Absent and zero are different cases here: Laser_Rotate passes with no m_Speed but fails with 0,
// while Laser_Move_Up_Down fails when m_Speed is left out. Where a case lists several fields,
// their order matters too.
INSTANTIATE_TEST_SUITE_P(
    Cases, HazardRules,
    ::testing::Values(
        RuleCase{"SoundShuttle",
                 R"({"type": "Laser_Move_Up_Down", "fields": {"m_Pos_1": "A", "m_Pos_2": "B", "m_Model_Move": "Hazard", "m_Speed": 2}})",
                 {}},
        RuleCase{"ShuttleWithoutEndsOrTime",
                 R"({"type": "Laser_Move_Up_Down", "fields": {"m_Model_Move": "Hazard"}})",
                 {"Laser_Move_Up_Down.m_Pos_1", "Laser_Move_Up_Down.m_Pos_2", "Laser_Move_Up_Down.m_Speed"}},
        RuleCase{"TurnerWithoutSpeed", R"({"type": "Laser_Rotate", "fields": {"m_Speed": 0}})", {"Laser_Rotate.m_Speed"}},
        RuleCase{"TurnerWithDefaults", R"({"type": "Laser_Rotate"})", {}},
        RuleCase{"PendulumWithoutModel", R"({"type": "Obstacle_Ball"})", {"Obstacle_Ball.m_Model_Rotate"}},
        RuleCase{"SpawnerWithoutBallEndOrInterval", R"({"type": "Ball_Rolling"})",
                 {"Ball_Rolling.m_Pref_Ball", "Ball_Rolling.m_Pos_End", "Ball_Rolling.m_Time_Delay"}},
        RuleCase{"LiftWithNegativePause", R"({"type": "Obj_Moving", "fields": {"m_Time_Delay": -1}})", {"Obj_Moving.m_Time_Delay"}},
        RuleCase{"RidingTriggerWithoutPlatform", R"({"type": "Collision_Change_Parent"})", {"Collision_Change_Parent.m_New_Parent"}},
        RuleCase{"TileWithoutBody", R"({"type": "Tile_Bridge"})", {"Tile_Bridge.m_Rigidbody"}},
        RuleCase{"BridgeWithoutFirstRowMarker", R"({"type": "Bridge_Controller"})", {"Bridge_Controller.m_Row_0"}},
        RuleCase{"ZoneWithoutBridge", R"({"type": "Bridge_AI_Collision"})", {"Bridge_AI_Collision.bridge_controller"}}),
    [](const auto& info) { return std::string(info.param.name); });

// No node is called Nowhere, so m_Pos_1 names a target that can't be found. The other fields are
// sound, so a second entry could only come from the same fault being reported again as a missing
// link.
TEST(HazardRules, ABrokenLinkIsReportedOnceByTheLoader) {
    const std::vector<std::string> got =
        problems_of(R"({"type": "Laser_Move_Up_Down", "fields": {"m_Pos_1": "Nowhere", "m_Pos_2": "B", "m_Model_Move": "Hazard", "m_Speed": 1}})");
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].rfind("Laser_Move_Up_Down.m_Pos_1", 0), 0u) << got[0];
}

}  // namespace
