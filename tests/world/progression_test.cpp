// The worlds the home screen opens and picks, and the level-count lookup.
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

// Lock state of the four worlds in order, true for locked.
std::vector<bool> Locked() {
    std::vector<bool> out;
    for (int t = 0; t < 4; ++t) out.push_back(Map_Manager::Is_Lock_World(static_cast<Type_Map>(t)));
    return out;
}

// Finishes the current world the way the end portal does, without the animation.
void Finish(Type_Map world) {
    // The current world goes first: the step to the next one takes no argument and starts from
    // whatever is current. Calling this again for an earlier world is therefore a replay.
    DataSaved::Set_Curr_Type_Map(world);
    DataSaved::Increase_Type_Map();
}

TEST_F(Race, FreshInstallOpensOnlyTheFirstWorld) {
    Build();
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    EXPECT_EQ(Level(), -1);
    EXPECT_EQ(DataSaved::Get_Curr_Index_World(), 0);
    // The first world is open without any finish behind it.
    EXPECT_EQ(Locked(), (std::vector<bool>{false, true, true, true}));
}

TEST_F(Race, FinishingWorldsOpensTheNextOnes) {
    Build();
    Finish(Type_Map::Map_1);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);
    EXPECT_EQ(Locked(), (std::vector<bool>{false, false, true, true}));
    // Replaying the first world counts as a finish too: the third opens without the second.
    Finish(Type_Map::Map_1);
    EXPECT_EQ(Locked(), (std::vector<bool>{false, false, false, true}));
    // Being open and being marked as finished are different things: the third world can be picked
    // although the second has never been finished.
    EXPECT_FALSE(DataSaved::Get_Unlock_World(Type_Map::Map_2));
    EXPECT_TRUE(Map_Manager::Can_Pick_World(Type_Map::Map_3));
    EXPECT_FALSE(Map_Manager::Can_Pick_World(Type_Map::Map_4));
}

TEST_F(Race, PickingAWorld) {
    Build();
    Map_Manager& maps = *Map_Manager::Instance;
    EXPECT_FALSE(maps.Pick_World(Type_Map::Map_3)) << "locked";
    // A refused pick must leave the current world as it was.
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);

    Finish(Type_Map::Map_1);
    Finish(Type_Map::Map_2);
    // Finished means that the saved level is the index of the last checkpoint, so with five of
    // them it is 4. Picking such a world resets it to -1, while level 1 in the second world is
    // kept.
    DataSaved::Set_Current_Level(Type_Map::Map_1, course.checkpoints - 1);  // finished
    DataSaved::Set_Current_Level(Type_Map::Map_2, 1);                       // half way
    EXPECT_TRUE(maps.Pick_World(Type_Map::Map_1));
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_1), -1) << "a finished world starts again";
    EXPECT_TRUE(maps.Pick_World(Type_Map::Map_2));
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_2), 1) << "an unfinished one goes on";
}

TEST(Map_Manager_Levels, MaxLevelWrapsAroundTheList) {
    engine::Engine e;
    auto& maps = e.scene().create("Map_Manager").add_component<Map_Manager>();
    // Four different counts, so each result tells which entry was used.
    maps.m_Max_Level_In_Maps = {5, 6, 7, 8};
    struct Case {
        int world;
        int levels;
    };
    // World 5 wraps to 5 mod 4 = 1 and gives 6. World -1 must wrap to entry 3 and give 8; a bare
    // C++ remainder would stay at -1 and index outside the list.
    for (const Case c : {Case{0, 5}, Case{3, 8}, Case{5, 6}, Case{-1, 8}})
        EXPECT_EQ(maps.Get_Max_Level(static_cast<Type_Map>(c.world)), c.levels) << c.world;
    // An empty list has no length to wrap by and answers 0.
    maps.m_Max_Level_In_Maps.clear();
    EXPECT_EQ(maps.Get_Max_Level(Type_Map::Map_2), 0);
}

TEST(Map_Manager_Load, AnEmptyOrBrokenWorldListLoadsNothingAndSaysSo) {
    engine::Engine e;
    e.add<engine::AppInfo>();
    e.add<engine::PreferenceStore>();
    std::vector<std::string> errors;
    // The sink refers to the local vector, so it has to be taken out again before the vector goes
    // away.
    engine::Log::set_sink([&](std::string_view line) { errors.emplace_back(line); });
    auto& maps = e.scene().create("Map_Manager").add_component<Map_Manager>();
    maps.Load_Map();
    EXPECT_EQ(maps.Get_Map_Controller(), nullptr);
    // A list that is not empty but holds no template takes a different path from the empty one.
    // Each of the two loads must log exactly one line.
    maps.m_All_Prefap_Maps = {nullptr};
    maps.Load_Map();
    EXPECT_EQ(maps.Get_Map_Controller(), nullptr);
    engine::Log::set_sink({});
    EXPECT_EQ(errors.size(), 2u);
    // Runs a frame before counting, so a copy created or removed late would have settled.
    e.run_frames(1);
    EXPECT_EQ(maps.transform().child_count(), 0);
}

TEST(Map_Manager_Load, PicksTheTemplateOfTheCurrentWorldModuloTheList) {
    engine::Engine e;
    auto& maps = e.scene().create("Map_Manager").add_component<Map_Manager>();
    test_course::Options a, b;
    // The loaded copy carries its template's name, which is how the checks tell the two apart.
    a.name = "A";
    b.name = "B";
    maps.m_All_Prefap_Maps = {test_course::make(a), test_course::make(b)};
    DataSaved::Set_Curr_Type_Map(Type_Map::Map_3);  // 2 mod 2 = 0
    maps.Load_Map();
    EXPECT_EQ(maps.Get_Map_Controller()->game_object().name(), "A");
    // The fourth world has index 3, and 3 mod 2 = 1 picks the second template.
    DataSaved::Set_Curr_Type_Map(Type_Map::Map_4);
    maps.Load_Map();
    EXPECT_EQ(maps.Get_Map_Controller()->game_object().name(), "B");
}

}  // namespace
}  // namespace race_test
