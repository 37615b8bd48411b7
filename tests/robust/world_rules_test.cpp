// World checks on worlds damaged the way a designer's slip or a hostile file damages them: each
// is refused with its file, object and field, and none brings the checker down.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"

namespace {

using ojson = nlohmann::ordered_json;

ojson sound_world() {
    std::ifstream in(std::string(OR_TEST_FIXTURES) + "/templates/sound_world.json");
    return ojson::parse(in);
}

std::vector<std::string> check(const ojson& doc) {
    auto t = engine::JsonTemplate::parse(doc.dump(1), "world.json", Content_Registration::Types());
    Design_Rules::Check(*t, nullptr);
    std::vector<std::string> out;
    for (const auto& p : t->problems()) out.push_back(p.path + ": " + p.field + ": " + p.message);
    return out;
}

std::string joined(const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += x + "\n";
    return s;
}

}  // namespace

TEST(WorldRules, TheSoundFixtureHasNoProblems) { EXPECT_EQ(joined(check(sound_world())), ""); }

// The root's links were read through a null field once the loader had refused them.
TEST(WorldRules, RootLinksOfAnyWrongShapeAreReportedOnce) {
    const ojson values[] = {5, ojson::array({1}), ojson::object(), true, "", 1.5};
    for (const auto& v : values) {
        ojson doc = sound_world();
        doc["root"]["components"][0]["fields"]["m_Check_Point_Manager"] = v;
        const auto problems = check(doc);
        ASSERT_EQ(problems.size(), 1u) << v.dump() << "\n" << joined(problems);
        EXPECT_EQ(problems[0].rfind("Mini: Map_Controller.m_Check_Point_Manager: ", 0), 0u) << problems[0];
    }
    // A misspelt name leaves the real link unset: both are said.
    ojson doc = sound_world();
    auto& fields = doc["root"]["components"][0]["fields"];
    fields["m_Check_Point_Manger"] = fields["m_Check_Point_Manager"];
    fields.erase("m_Check_Point_Manager");
    EXPECT_EQ(joined(check(doc)),
              "Mini: Map_Controller.m_Check_Point_Manger: unknown field\n"
              "Mini: Map_Controller.m_Check_Point_Manager: missing link\n");
}
