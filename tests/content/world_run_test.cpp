// The shipped worlds are playable: on every level a player holding forward and jumping at the AI's
// jump orders reaches the next checkpoint on foot, in the real game scene. The hazards' stretches
// are stepped over (set down past them): the hazards' own tests ride and dodge them.
#include <sstream>

#include "engine/input/InputSystem.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/content/World_Loader.h"
#include "support/Race_Fixture.h"

namespace {

class World_Run : public race_test::Race {
protected:
    void Build_Worlds() {
        // Parsed once for every case: the templates are only read when a copy is built.
        static std::ostringstream err;
        static const auto set = World_Loader::Load(*test_content::Library(), err);
        ASSERT_TRUE(set.has_value()) << err.str();
        app::GameScene::Config config;
        config.worlds = set->worlds;
        config.max_levels = set->max_levels;
        config.ai_count = 0;
        app::add_foundation_objects(engine.scene(), options);
        h = app::GameScene::Build(engine, config);
        Step();
    }
    Map_Controller* Map() const { return Map_Manager::Instance->Get_Map_Controller(); }
};

struct Level_Case {
    Type_Map world;
    int level;
};

class Level_Run : public World_Run, public ::testing::WithParamInterface<Level_Case> {};

struct Span {
    float from, to;
};

// The stretches of course the hazards take.
std::vector<Span> hazard_spans(Map_Controller& map) {
    std::vector<Span> out;
    if (engine::Transform* spans = map.transform().find("Hazard_Spans"))
        for (engine::Transform* s : spans->children()) {
            const float z = s->position().z, half = s->local_scale().z / 2.0f;
            out.push_back({z - half, z + half});
        }
    return out;
}

}  // namespace

TEST_P(Level_Run, EveryLevelCanBeRunOnFoot) {
    const Level_Case c = GetParam();
    DataSaved::Set_Curr_Type_Map(c.world);
    DataSaved::Set_Current_Level(c.world, c.level - 1);
    Build_Worlds();
    ASSERT_LT(c.level, Map()->Get_Check_Point_Manager()->Get_Max_Check_Point());
    const std::vector<Span> spans = hazard_spans(*Map());
    h.game->On_Start_Play_Game();
    Seconds(2.1f);  // the checkpoints' readiness
    // Jump orders leading onto a hazard belong to the hazard; the runner is set down past it.
    auto before_span = [&](float z) {
        for (const Span& s : spans)
            if (z > s.from - 2.0f && z < s.to) return true;
        return false;
    };
    std::vector<float> take_offs;
    for (const auto& p : Map()->Get_Map_Point_AI_Manager()->m_All_Point_AI_In_Maps)
        if (p->m_Type_Action_AI == Type_Action_AI::Jump && !before_span(p->transform().position().z))
            take_offs.push_back(p->transform().position().z - 0.25f);
    engine::InputSystem& input = *engine::InputSystem::current();
    input.script_move({0.0f, 1.0f});
    int stepped_over = 0;
    const bool reached = Until(
        [&] {
            const glm::vec3 p = h.player->transform().position();
            for (const Span& s : spans)
                if (p.z > s.from - 0.6f && p.z < s.from && h.player->Get_Is_Ground()) {
                    h.player->transform().set_position({0.0f, p.y + 0.05f, s.to + 0.6f});
                    ++stepped_over;
                }
            bool jump = false;
            for (float t : take_offs) jump = jump || (p.z >= t && p.z < t + 0.5f);
            input.script_jump(jump);
            return Level() == c.level || h.player->Get_Is_Died();
        },
        30.0f);
    input.script_move({0.0f, 0.0f});
    EXPECT_TRUE(reached) << "stuck at " << h.player->transform().position().x << ", " << h.player->transform().position().y << ", " << h.player->transform().position().z << " after stepping over " << stepped_over;
    EXPECT_FALSE(h.player->Get_Is_Died()) << "died at z " << h.player->transform().position().z << " after stepping over "
                                          << stepped_over << " hazards";
    EXPECT_EQ(Level(), c.level);

    // Past the end gate the portal takes the runners on to the next world, at its start.
    if (c.level + 1 == Map()->Get_Check_Point_Manager()->Get_Max_Check_Point()) {
        const Type_Map next = static_cast<Type_Map>((static_cast<int>(c.world) + 1) % 4);
        ASSERT_TRUE(Until([&] { return DataSaved::Get_Curr_Type_Map() == next; }, 10.0f));
        Seconds(2.0f);
        Check_Point_Manager* points = Map()->Get_Check_Point_Manager();
        EXPECT_EQ(Level(), -1);
        EXPECT_FALSE(h.player->Get_Is_Died());
        EXPECT_LT(glm::distance(h.player->transform().position(), points->m_Pos_Start), 1.0f);
    }
}

std::vector<Level_Case> all_levels() {
    std::vector<Level_Case> out;
    const int counts[] = {5, 6, 7, 8};
    for (int w = 0; w < 4; ++w)
        for (int l = 0; l < counts[w]; ++l) out.push_back({static_cast<Type_Map>(w), l});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Worlds, Level_Run, ::testing::ValuesIn(all_levels()), [](const auto& info) {
    return "World_" + std::to_string(static_cast<int>(info.param.world) + 1) + "_Level_" + std::to_string(info.param.level);
});
