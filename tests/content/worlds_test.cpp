/*
 * Checks the shipped worlds from three sides: validation, both in process and through the game
 * binary; the loader's choice of worlds when files are broken or gone; and the measured geometry
 * of each built course. The cases that break content work on a scratch copy of the content tree,
 * so the shipped files stay as they are. The measuring case instantiates each world with physics
 * and samples it with downward rays and point tests along the centre line x = 0, then compares
 * floor, death zone, waypoints and camera zones with each other.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/content/Content_Registration.h"
#include "game/content/Template_Validator.h"
#include "game/content/World_Loader.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Collision_Change_Cam.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Stage_End_Controller.h"

namespace fs = std::filesystem;

namespace {

const std::string kContent = OR_CONTENT_DIR;

// A scratch copy of the content's world folder that a test may break.
struct Scratch_Content {
    // The tag and the process id keep test processes running side by side out of each other's
    // copy.
    fs::path root;
    explicit Scratch_Content(const std::string& tag) {
        root = fs::temp_directory_path() / ("or_content_" + tag + "_" + std::to_string(::getpid()));
        // A folder left behind under the same name must go first: fs::copy without an overwrite
        // option fails on files that already exist.
        fs::remove_all(root);
        fs::copy(kContent, root, fs::copy_options::recursive);
    }
    ~Scratch_Content() { fs::remove_all(root); }
    // The name is relative to root and its folder must already exist, since ofstream creates no
    // directories. An existing file is replaced whole.
    void write(const std::string& name, const std::string& text) const { std::ofstream(root / name) << text; }
};

// One world built headless with physics, for measuring what a runner would meet.
struct Built_World {
    // Declared first, so it is destroyed last; root and physics are plain pointers into it and are
    // valid only while this object lives.
    engine::Engine engine;
    std::shared_ptr<engine::JsonTemplate> t;
    engine::GameObject* root = nullptr;
    engine::PhysicsWorld* physics = nullptr;

    explicit Built_World(const std::string& name) {
        physics = &engine.add<engine::PhysicsWorld>();
        engine.set_templates(Content_Registration::Make_Library(kContent));
        t = Template_Validator::Check_File(kContent + "/worlds/" + name + ".json", engine.templates());
        root = &engine.scene().instantiate(*t);
        // One frame passes before anything is measured, so the rays and point tests query a scene
        // that has been through an update.
        engine.step(1.0f / 60.0f);
    }

    // Height of the walkable surface under (x, z), if any.
    std::optional<float> ground(float x, float z) {
        // The ray runs from y 40 down to y -40, so a floor outside that band reads as a gap. The
        // mask keeps colliders on other layers, such as triggers above the course, from being
        // taken for floor.
        engine::RaycastHit hit;
        if (!physics->raycast({x, 40.0f, z}, {0, -1, 0}, 80.0f, &hit, engine::Layers::mask({"Ground"}))) return std::nullopt;
        return hit.point.y;
    }
};

// Base names without folder or extension: the callers add "worlds/" and ".json" themselves.
const char* const kWorlds[] = {"world_1", "world_2", "world_3", "world_4"};

}  // namespace

TEST(Worlds, TheShippedWorldsValidate) {
    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(fs::path(kContent) / "worlds"))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Four worlds plus worlds.json, the list that names them. A new file in the folder needs this
    // count and the number in the message below changed together.
    ASSERT_EQ(files.size(), 5u);
    std::ostringstream out, err;
    EXPECT_EQ(Template_Validator::Validate(files, kContent, out, err), 0) << out.str();
    EXPECT_EQ(out.str(), "obstacle-rush: 5 templates checked, no problems\n");
}

TEST(Worlds, CommandLineExitStatusFollowsTheResult) {
    const std::string bin = std::string(OR_BINARY_DIR) + "/obstacle-rush";
    if (!fs::exists(bin)) GTEST_SKIP() << "the game binary is not built";
    const std::string quiet = " > /dev/null 2>&1";
    // The command goes through the shell, which expands *.json before the game sees its arguments.
    EXPECT_EQ(std::system((bin + " --validate " + kContent + "/worlds/*.json" + quiet).c_str()), 0);
    const int bad = std::system((bin + " --validate " + std::string(OR_TEST_FIXTURES) + "/templates/unknown_field.json" + quiet).c_str());
    // std::system returns a wait status, not the exit code: on Linux an exit with 1 comes back as
    // 256. WEXITSTATUS unpacks it and means something only once WIFEXITED holds.
    ASSERT_TRUE(WIFEXITED(bad));
    EXPECT_EQ(WEXITSTATUS(bad), 1);
}

TEST(Worlds, LoaderGivesFourWorldsWithTheirLevelCounts) {
    std::ostringstream err;
    auto set = World_Loader::Load(*Content_Registration::Make_Library(kContent), err);
    ASSERT_TRUE(set.has_value()) << err.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
    // The level runs in world_run_test.cpp list the same counts in all_levels(), so a world that
    // gains a level needs both places changed.
    EXPECT_EQ(set->max_levels, (std::vector<int>{5, 6, 7, 8}));
    EXPECT_EQ(set->names, (std::vector<std::string>{"worlds/world_1", "worlds/world_2", "worlds/world_3", "worlds/world_4"}));
    for (const auto& w : set->worlds) EXPECT_NE(w, nullptr);
}

// A refused slot takes the first sound world in list order, not its neighbour: with worlds 1 and 3
// broken, slots 1 to 3 all play world_2. The level count follows the world actually played, hence
// 6, 6, 6, 8, and the set keeps four entries.
TEST(Worlds, BrokenWorldsAreRefusedAndTheFirstSoundOnePlaysInstead) {
    struct Case {
        std::vector<const char*> broken;  // world files overwritten with bad data
        std::vector<std::string> expected_names;
        std::vector<int> expected_levels;
        const char* expected_message;
    };
    // Cut off in the middle of an object, so it already fails as JSON, before any check of what a
    // world must contain.
    const std::string garbage = "{\"root\": {\"name\": \"W\",";
    const Case cases[] = {
        {{"world_2"},
         {"worlds/world_1", "worlds/world_1", "worlds/world_3", "worlds/world_4"},
         {5, 5, 7, 8},
         "world 2 refused; it plays worlds/world_1 instead"},
        {{"world_1", "world_3"},
         {"worlds/world_2", "worlds/world_2", "worlds/world_2", "worlds/world_4"},
         {6, 6, 6, 8},
         "world 1 refused; it plays worlds/world_2 instead"},
    };
    for (const Case& c : cases) {
        // Built anew for each case and removed at the end of the pass; otherwise world_2, broken
        // by the first case, would still be broken in the second, which needs it sound.
        Scratch_Content content("fallback");
        for (const char* w : c.broken) content.write(std::string("worlds/") + w + ".json", garbage);
        std::ostringstream err;
        auto library = Content_Registration::Make_Library(content.root.string());
        auto set = World_Loader::Load(*library, err);
        ASSERT_TRUE(set.has_value()) << err.str();
        EXPECT_EQ(set->names, c.expected_names);
        EXPECT_EQ(set->max_levels, c.expected_levels);
        EXPECT_NE(err.str().find(c.expected_message), std::string::npos) << err.str();
        // The refusal carries the loader's located message for the broken file.
        EXPECT_NE(err.str().find(std::string(c.broken[0]) + ".json:1: (file): invalid JSON"), std::string::npos) << err.str();
    }
}

TEST(Worlds, NoSoundWorldMeansNoStart) {
    Scratch_Content content("none");
    // Well-formed JSON this time, with a root but no Map_Controller, so the refusal comes from the
    // check for a world template rather than from the parser.
    for (const char* w : kWorlds) content.write(std::string("worlds/") + w + ".json", "{\"root\": {\"name\": \"Empty\"}}");
    std::ostringstream err;
    EXPECT_FALSE(World_Loader::Load(*Content_Registration::Make_Library(content.root.string()), err).has_value());
    EXPECT_NE(err.str().find("world_1.json:1: Empty: Map_Controller: not a world template"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("no sound world template"), std::string::npos) << err.str();
}

TEST(Worlds, BrokenOrMissingWorldListFallsBackToTheFourWorldFiles) {
    // The written list names one world and claims 9 levels for it where its file has 5
    // checkpoints. The loader sets the whole list aside instead of correcting the number, so four
    // worlds come back with their own counts, not one world with 5.
    for (const char* list : {"", "{\"root\": {\"name\": \"Map_Manager\", \"components\": [{\"type\": \"Map_Manager\", "
                                 "\"fields\": {\"m_All_Prefap_Maps\": [\"worlds/world_1\"], \"m_Max_Level_In_Maps\": [9]}}]}}"}) {
        Scratch_Content content("list");
        if (*list)
            content.write("worlds/worlds.json", list);
        else
            fs::remove(content.root / "worlds" / "worlds.json");
        std::ostringstream err;
        auto library = Content_Registration::Make_Library(content.root.string());
        auto set = World_Loader::Load(*library, err);
        ASSERT_TRUE(set.has_value());
        EXPECT_EQ(set->max_levels, (std::vector<int>{5, 6, 7, 8}));
        EXPECT_NE(err.str().find("playing world_1 to world_4"), std::string::npos) << err.str();
        if (*list) {
            EXPECT_NE(err.str().find("is 9 but worlds/world_1 has 5 checkpoints"), std::string::npos) << err.str();
        }
    }
}

// The measures of the world design: where a runner stands there is floor, under every gap a
// death zone, before every gap and ledge an AI jump order.
TEST(Worlds, CourseMeasuresHoldInEveryWorld) {
    for (const char* name : kWorlds) {
        // Puts the world's name into every failure below. A failed ASSERT leaves the whole test,
        // so the worlds after it go unmeasured, while failed EXPECTs add up.
        SCOPED_TRACE(name);
        Built_World w(name);
        auto* map = w.root->get_component<Map_Controller>();
        ASSERT_NE(map, nullptr);
        Check_Point_Manager* points = map->Get_Check_Point_Manager();
        ASSERT_NE(points, nullptr);
        ASSERT_NE(map->Get_Stage_End_Controller(), nullptr);
        Map_Point_AI_Manager* ai = map->Get_Map_Point_AI_Manager();
        ASSERT_NE(ai, nullptr);

        // Spawn points: floor under the runners scattered 4 sideways and 2 back.
        std::vector<glm::vec3> spawns{points->m_Pos_Start};
        // Each entry is a holder; the checkpoint itself is its first child, and the spawn position
        // comes from there.
        for (const auto& holder : points->m_All_Check_Point) {
            ASSERT_TRUE(holder && holder->child_count() > 0);
            auto* c = holder->get_child(0)->game_object().get_component<Check_Point_Controller>();
            ASSERT_NE(c, nullptr);
            spawns.push_back(c->Get_Pos_Spawn());
        }
        // Six rays per spawn, at x -4, 0 and 4 and at z -2 and 0. The floor must also lie within
        // 0.05 of the spawn height, so that runners are set neither into it nor above it.
        for (const glm::vec3& s : spawns)
            for (float dx : {-4.0f, 0.0f, 4.0f})
                for (float dz : {-2.0f, 0.0f}) {
                    auto g = w.ground(s.x + dx, s.z + dz);
                    ASSERT_TRUE(g.has_value()) << "no floor at " << s.x + dx << ", " << s.z + dz;
                    EXPECT_NEAR(*g, s.y, 0.05f);
                }

        // Walk the centre line from the start to the portal.
        auto* zone = w.root->get_component_in_children<Detect_Died>();
        ASSERT_NE(zone, nullptr);
        auto* zone_collider = zone->game_object().get_component<engine::Collider>();
        const float end_z = map->Get_Stage_End_Controller()->Get_Pos_Postal().z;
        std::vector<Point_AI*> jumps;
        for (const auto& p : ai->m_All_Point_AI_In_Maps)
            if (p && p->m_Type_Action_AI == Type_Action_AI::Jump) jumps.push_back(p.get());
        // The jump order 1 to 2 units before the edge: a runner taking off there clears a gap
        // of 3 and lands well on a ledge.
        auto jump_before = [&](float edge_z) {
            for (Point_AI* p : jumps) {
                const float z = p->transform().position().z;
                // For an edge at z 20 this accepts a waypoint from 18 to 19.01; the 0.01 absorbs
                // float rounding at the near end.
                if (z <= edge_z - 1.0f + 0.01f && z >= edge_z - 2.0f) return true;
            }
            return false;
        };
        // One sample every 0.25 units of z; an empty height means no floor there. Edges are
        // therefore known only to within one sample.
        std::vector<std::pair<float, std::optional<float>>> line;
        // Starts at 0, so a course that stays above that height is still measured against 0.
        float lowest = 0.0f;
        for (float z = points->m_Pos_Start.z; z <= end_z; z += 0.25f) {
            line.emplace_back(z, w.ground(0.0f, z));
            if (line.back().second) lowest = std::min(lowest, *line.back().second);
        }
        // Hazards bring their own moving floors (shuttles over pits, lifts): their stretch is
        // measured by the hazards' own checks.
        // Each hazard's stretch: Hazard_Spans holds one box per slot (z scale = its length).
        std::vector<std::pair<float, float>> stretches;
        if (engine::Transform* spans = w.root->transform().find("Hazard_Spans"))
            for (engine::Transform* span : spans->children()) {
                const float half = span->local_scale().z / 2.0f;
                // A span centred at z 50 with a z scale of 12 covers 44 to 56.
                stretches.emplace_back(span->position().z - half, span->position().z + half);
            }
        // Without this, a missing or empty Hazard_Spans would exempt nothing, and the hazards'
        // pits would show up as faulty gaps further down.
        ASSERT_FALSE(stretches.empty());
        auto in_hazard = [&](float z) {
            // Half a unit, or two samples, is added at each end, so the span 44 to 56 exempts 43.5
            // to 56.5 and the jump in height at its border is not judged.
            for (auto [from, to] : stretches)
                if (z >= from - 0.5f && z <= to + 0.5f) return true;
            return false;
        };
        float gap_start = 0.0f;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const auto& [z, g] = line[i];
            const auto& prev = line[i - 1].second;
            if (in_hazard(z)) {
                // Carried along through the hazard, so a gap still open on leaving it is measured
                // from the hazard's last sample and not from some earlier gap.
                gap_start = z;
                continue;
            }
            if (prev && !g) {
                gap_start = z;
                EXPECT_TRUE(jump_before(z)) << "no jump waypoint before the gap at z " << z;
            }
            if (!prev && g) {
                // With the first empty sample at 20.25 and floor again at 23.25 the width reads
                // 3.0; the true gap lies between 2.75 and 3.25.
                EXPECT_LE(z - gap_start, 4.5f) << "gap ending at z " << z << " is too wide";
            }
            // A rise of up to 0.3 within one sample passes as a slope. Only rises between two
            // floored samples count: drops need no jump, and a landing after a gap has no height
            // before it to compare.
            if (prev && g && *g - *prev > 0.3f) {
                EXPECT_LE(*g - *prev, 1.5f) << "ledge at z " << z;
                EXPECT_TRUE(jump_before(z)) << "no jump waypoint before the ledge at z " << z;
            }
            // Whatever is above, the death zone waits below.
            for (float x : {-4.5f, 0.0f, 4.5f})
                EXPECT_TRUE(w.physics->point_inside(*zone_collider, {x, lowest - 7.0f, z})) << "no death zone under " << x << ", " << z;
        }
        // Where the course climbs or drops by more than 3 units, a camera zone lifts the view.
        std::vector<engine::Collider*> camera_zones;
        for (auto* c : w.root->get_components_in_children<Collision_Change_Cam>())
            camera_zones.push_back(c->game_object().get_component<engine::Collider>());
        // j trails i by at most 20 units: at z 50 it has moved up to the sample at 30. It cannot
        // overtake i, because the distance is 0 when they meet.
        for (std::size_t i = 0, j = 0; i < line.size(); ++i) {
            while (line[i].first - line[j].first > 20.0f) ++j;
            const auto& [z, g] = line[i];
            if (!g || !line[j].second || std::abs(*g - *line[j].second) <= 3.0f) continue;
            bool covered = false;
            // Tested 1 unit above the floor on the centre line; one zone holding that point is
            // enough.
            for (auto* c : camera_zones) covered = covered || w.physics->point_inside(*c, {0.0f, *g + 1.0f, z});
            EXPECT_TRUE(covered) << "no camera zone where the course changes height at z " << z;
        }

        // Taken as the zone's upper face, which assumes a box 4 high. The point test at lowest - 7
        // also binds it, so for a level box the top has to lie between about 6 and 7 under the
        // lowest floor.
        const float top = zone_collider->world_center().y + 2.0f;
        EXPECT_GE(lowest - top, 5.99f);
        EXPECT_LE(lowest - top, 10.0f);

        // Waypoints guide the AI along the whole course.
        ASSERT_FALSE(ai->m_All_Point_AI_In_Maps.empty());
        // The list is walked in its stored order, so the spacing means something only when the
        // waypoints are listed by rising z.
        float last_z = ai->m_All_Point_AI_In_Maps.front()->transform().position().z;
        EXPECT_LT(last_z - points->m_Pos_Start.z, 8.0f);
        // Over pits and hazards too: at most 8 units apart.
        for (const auto& p : ai->m_All_Point_AI_In_Maps) {
            const float z = p->transform().position().z;
            EXPECT_LE(z - last_z, 8.0f) << "waypoints too far apart before z " << z;
            last_z = z;
        }
        EXPECT_GT(last_z, end_z - 30.0f);
    }
}
