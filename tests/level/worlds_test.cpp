// The hazards as the four worlds carry them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "Hazard_World.h"
#include "engine/core/Log.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Tile_Bridge.h"

using namespace level_test;

namespace {

const std::vector<std::string> kWorlds = {"worlds/world_1", "worlds/world_2", "worlds/world_3", "worlds/world_4"};

// Collects the distinct hazard templates that a world's nodes refer to. The prefix "hazards/" is 8
// characters long, so substr(8) turns "hazards/bridge" into "bridge". Repeated use of one kind
// counts once, and nodes with other template names are ignored.
std::set<std::string> hazard_kinds(const engine::JsonTemplate& t) {
    std::set<std::string> kinds;
    for (const auto& n : t.nodes())
        if (n.template_name.rfind("hazards/", 0) == 0) kinds.insert(n.template_name.substr(8));
    return kinds;
}

TEST(WorldHazards, EveryWorldHasThreeKindsAndTwoHaveTheBridge) {
    engine::TemplateLibrary library(OR_CONTENT_DIR, Content_Registration::Types());
    int with_bridge = 0;
    for (const std::string& name : kWorlds) {
        SCOPED_TRACE(name);
        auto world = library.load(name);
        ASSERT_NE(world, nullptr);
        EXPECT_TRUE(world->ok());
        const std::set<std::string> kinds = hazard_kinds(*world);
        EXPECT_GE(kinds.size(), 3u);
        // Each kind is looked up under its full name again, so a world can't refer to a hazard the
        // library doesn't have.
        for (const std::string& k : kinds) EXPECT_TRUE(library.exists("hazards/" + k)) << k;
        // Counts worlds, not bridges: a set holds a kind at most once.
        with_bridge += kinds.count("bridge") ? 1 : 0;
    }
    EXPECT_GE(with_bridge, 2);
}

TEST(WorldHazards, TheWorldsBuildTheirHazardsAndRunThemQuietly) {
    for (const std::string& name : kWorlds) {
        SCOPED_TRACE(name);
        Hazard_World w;
        engine::TemplateLibrary& library = w.use_content();
        std::vector<std::string> errors;
        // Installed before the world is fetched, so messages from loading, building and the two
        // seconds of running all reach the list. Only lines that mention hazards or one of the
        // three named components are kept.
        engine::Log::set_sink([&](std::string_view line) {
            if (line.find("hazards") != std::string_view::npos || line.find("Ball_Rolling") != std::string_view::npos ||
                line.find("Laser_Move_Up_Down") != std::string_view::npos || line.find("Bridge_Controller") != std::string_view::npos)
                errors.emplace_back(line);
        });
        auto world = library.get(name);
        ASSERT_TRUE(world);
        engine::GameObject& root = w.scene().instantiate(*world, nullptr);
        w.seconds(2.0f);
        // The sink writes to errors by reference, so it is removed before the list is read and
        // before the asserts below can leave the test.
        engine::Log::set_sink({});
        EXPECT_TRUE(errors.empty()) << errors.front();
        // Every hazard slot holds its built hazard.
        engine::Transform* slots = root.transform().find("Hazards");
        ASSERT_NE(slots, nullptr);
        ASSERT_GE(slots->child_count(), 3);
        // A slot whose hazard was not built would have no child, and one built twice would have
        // two.
        for (engine::Transform* slot : slots->children()) EXPECT_EQ(slot->child_count(), 1) << slot->game_object().name();
        for (auto* bridge : root.get_components_in_children<Bridge_Controller>(true)) {
            ASSERT_EQ(bridge->m_Map_Bridge.size(), 35u);
            int safe = 0;
            // A null tile counts as not correct. Of the 35 tiles exactly 13 must be correct;
            // worlds without a bridge skip this loop.
            for (auto& t : bridge->m_Map_Bridge) safe += t && t->Get_Is_Correct() ? 1 : 0;
            EXPECT_EQ(safe, 13);
        }
    }
}

}  // namespace
