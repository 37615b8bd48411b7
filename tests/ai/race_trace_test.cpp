// In the real race scene: the course is traced at every world start, and the place on the
// gameplay screen follows the runners as they pass one another.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/ui/UI_Race_Place.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

TEST_F(Race, TheCourseIsTracedAtEveryWorldStart) {
    Build(2);
    auto courses = Events("course");
    ASSERT_EQ(courses.size(), 1u);
    const auto& c = courses[0].fields;
    EXPECT_EQ(c.value("world", -1), 0);
    ASSERT_EQ(c["checkpoints_z"].size(), static_cast<std::size_t>(course.checkpoints));
    for (int i = 0; i < course.checkpoints; ++i)
        EXPECT_NEAR(c["checkpoints_z"][static_cast<std::size_t>(i)].get<double>(), test_course::gate_z(course, i), 1e-3) << i;
    ASSERT_EQ(c["portal"].size(), 3u);
    EXPECT_GT(c["portal"][2].get<double>(), test_course::gate_z(course, course.checkpoints - 1));
    // The next world is traced when it is loaded.
    h.game->Load_New_Map();
    Step(2);
    courses = Events("course");
    ASSERT_EQ(courses.size(), 2u);
    EXPECT_EQ(courses[1].fields.value("world", -1), 1);
}

TEST_F(Race, ThePlaceFollowsTheRunnersAsTheyPassOneAnother) {
    Build(3);
    h.canvas->Close_UI_Home();
    h.canvas->Open_UI_Gameplay();
    h.game->On_Start_Play_Game();
    Seconds(0.5f);
    auto* place = h.canvas->game_object().get_component_in_children<UI_Race_Place>();
    ASSERT_NE(place, nullptr);
    // The rivals start 2 behind the player.
    EXPECT_EQ(place->Get_Place(), 1);
    EXPECT_EQ(place->Get_Of(), 4);
    EXPECT_EQ(place->m_Txt_Place->text, "1st / 4");
    const float z = h.player->transform().position().z;
    for (int i = 0; i < 2; ++i) h.ais[static_cast<std::size_t>(i)]->transform().set_position({3.0f * static_cast<float>(i), 0.05f, z + 3.0f});
    Step(2);
    EXPECT_EQ(place->m_Txt_Place->text, "3rd / 4");
    const auto places = Events("place");
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back().fields.value("place", 0), 3);
    EXPECT_EQ(places.back().fields.value("of", 0), 4);
    // No event while the place stays.
    const std::size_t n = places.size();
    Step(10);
    EXPECT_EQ(Events("place").size(), n);
}

}  // namespace
}  // namespace race_test
