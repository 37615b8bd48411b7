/*
 * Checks the saved game state from both sides: values go in and out through DataSaved's static
 * calls, while UtilGame and the store show the keys, the slot text and the commit count beneath
 * them. The fixture gives each test a new engine and a store built without a directory, so nothing
 * passes from one test to the next. Change notifications also need a DataSaved object in the
 * scene, which the test that wants one creates. The last test stands apart from the fixture: it
 * runs several engines over one directory to see what a later start finds.
 */
#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/UtilGame.h"
#include "Storage_Support.h"

using engine::PreferenceStore;

namespace {

// The engine must be declared before the store: members are initialised in order of declaration,
// and the store is a reference to something the engine holds.
struct DataSavedTest : ::testing::Test {
    engine::Engine engine;
    PreferenceStore& store = engine.add<PreferenceStore>();

    // The fallback text makes a slot that was never written differ from one that holds anything,
    // even an empty string.
    std::string slot(const char* name) { return UtilGame::GetString(name, "<absent>"); }

    // The saved-state object as the scene creates it, with its three notification assets.
    DataSaved& make_instance() {
        // The scope stays open until the function returns, so the three assets are in place before
        // it ends.
        engine::Scene::BuildScope scope(engine.scene());
        auto& d = engine.scene().create("DataSaved").add_component<DataSaved>();
        d.m_Live_Data_Coin_Change = std::make_shared<Bool_Global_Variable>();
        d.m_Live_Data_Gem_Change = std::make_shared<Bool_Global_Variable>();
        d.m_Live_Data_Energy_Change = std::make_shared<Bool_Global_Variable>();
        return d;
    }
};

}  // namespace

TEST_F(DataSavedTest, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);
    for (Type_Map w : {Type_Map::Map_1, Type_Map::Map_2, Type_Map::Map_3, Type_Map::Map_4}) {
        // -1 is the answer for a world in which no level has been stored; 0 would be a real
        // number.
        EXPECT_EQ(DataSaved::Get_Current_Level(w), -1);
        EXPECT_FALSE(DataSaved::Get_Unlock_World(w));
    }
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), 0);
    EXPECT_EQ(DataSaved::Get_Curr_Index_World(), 0);
    EXPECT_EQ(DataSaved::Get_Time_Break(), 60);
    EXPECT_EQ(DataSaved::Get_Current_Language(), "English");
    EXPECT_FALSE(DataSaved::Get_Is_Complete_Tutorial());
    EXPECT_EQ(DataSaved::Get_Key_Main_Data(Key_Main_Data::Money, "none yet"), "none yet");
    // None of these plain reads stored anything.
    EXPECT_TRUE(store.entries().empty());
}

TEST_F(DataSavedTest, FirstReadsOfTheSettingsStoreTheirDefaultsInOrder) {
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Music));
    EXPECT_FALSE(DataSaved::Get_Status_Setting(Type_Setting::Vibration));
    // Members are named by the number of the setting, in the order in which the reads above added
    // them.
    EXPECT_EQ(slot("Settings"), R"({"0":true,"1":true,"2":false})");
    // Once stored, a read changes nothing.
    const auto commits = store.commits();
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
    // An unchanged commit count shows that the second read wrote nothing, which the slot text
    // alone could not tell.
    EXPECT_EQ(store.commits(), commits);

    DataSaved::Set_Status_Setting(Type_Setting::Music, false);
    EXPECT_EQ(slot("Settings"), R"({"0":true,"1":false,"2":false})");
    EXPECT_FALSE(DataSaved::Get_Status_Setting(Type_Setting::Music));
}

TEST_F(DataSavedTest, SlotMembersKeepTheOrderOfFirstAddition) {
    DataSaved::Set_Status_Setting(Type_Setting::Vibration, true);
    EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
    // Vibration was written first and Sound was added by the read that stored its default, so "2"
    // comes before "0". A container sorted by key would turn them round.
    EXPECT_EQ(slot("Settings"), R"({"2":true,"0":true})");
    DataSaved::Set_Sum_Money(Type_Money::Energy, 5);
    DataSaved::Set_Sum_Money(Type_Money::Coin, 10000);
    EXPECT_EQ(slot("Money"), R"({"2":5,"0":10000})");
}

TEST_F(DataSavedTest, WorldNumbersAndTheMoveToTheNextWorld) {
    // Stored numbers wrap around the four worlds: 5 becomes 1, which is Map_2, and -1 becomes 3,
    // which is Map_4. In C++ -1 % 4 is -1, so a plain remainder would not be enough for negatives.
    UtilGame::SetDataInt("KEY_Curr_Type_Map", 5);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);
    UtilGame::SetDataInt("KEY_Curr_Type_Map", -1);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_4);

    DataSaved::Set_Curr_Type_Map(Type_Map::Map_4);
    DataSaved::Set_Curr_Index_World(6);
    // Unlocks the world being left and then moves on. The world number wraps from 3 to 0, while
    // the separate index keeps counting from 6 to 7.
    DataSaved::Increase_Type_Map();
    EXPECT_TRUE(DataSaved::Get_Unlock_World(Type_Map::Map_4));
    // The key ends in the world's number with no underscore before it, unlike the level keys.
    // Changing either form would lose what players have already saved.
    EXPECT_TRUE(UtilGame::GetDataBool("KEY_Unlock_World3", false));
    EXPECT_FALSE(DataSaved::Get_Unlock_World(Type_Map::Map_1));
    EXPECT_EQ(DataSaved::Get_Curr_Index_World(), 7);
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_1);

    DataSaved::Increase_Type_Map();
    EXPECT_EQ(DataSaved::Get_Curr_Type_Map(), Type_Map::Map_2);
    EXPECT_EQ(DataSaved::Get_Curr_Index_World(), 8);
}

TEST_F(DataSavedTest, EveryLevelChangeAdvancesThePacingCounter) {
    DataSaved::Set_Current_Level(Type_Map::Map_3, 4);
    DataSaved::Set_Current_Level(Type_Map::Map_3, 5);
    // The counter goes up on each write of a level, so two writes to the same world give 2.
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), 2);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_3), 5);
    EXPECT_EQ(UtilGame::GetDataInt("KEY_Current_Level_2", 0), 5);
    EXPECT_EQ(DataSaved::Get_Current_Level(Type_Map::Map_1), -1);
    DataSaved::Increase_Total_Level_And_Die();
    EXPECT_EQ(DataSaved::Get_Total_Level_And_Die(), 3);
}

TEST_F(DataSavedTest, MoneyArithmetic) {
    struct Case {
        const char* name;
        int start;
        bool increase;
        int value;
        int expected;
    };
    // The last two cases go past the int range: INT_MAX - 1 plus 10, and 10 minus INT_MIN, which
    // is 10 + 2147483648. Both must stop at INT_MAX instead of wrapping to a negative sum.
    const Case cases[] = {
        {"increase", 30, true, 20, 50},
        {"increase by zero changes nothing", 30, true, 0, 30},
        {"increase by a negative changes nothing", 30, true, -5, 30},
        {"decrease", 30, false, 20, 10},
        {"decrease floors at zero", 30, false, 50, 0},
        {"decrease by a negative adds", 30, false, -5, 35},
        {"increase saturates", INT_MAX - 1, true, 10, INT_MAX},
        {"decrease by a huge negative saturates", 10, false, INT_MIN, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the starting sum afresh, so no case depends on the result of the one before.
        DataSaved::Set_Sum_Money(Type_Money::Coin, c.start);
        if (c.increase) DataSaved::Increase_Money(Type_Money::Coin, c.value, false);
        else DataSaved::Decrease_Money(Type_Money::Coin, c.value, false);
        EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Coin), c.expected);
    }
    // This read also stores the missing Gem sum as 0, which is why the slot below has a second
    // member.
    EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Gem), 0);
    EXPECT_EQ(slot("Money"), R"({"0":2147483647,"1":0})");
}

TEST_F(DataSavedTest, MoneyChangesNotifyOnlyWhenAskedAndTheInstanceExists) {
    DataSaved::Increase_Money(Type_Money::Coin, 5, true);  // no instance yet: nothing to raise
    DataSaved& saved = make_instance();
    int coin = 0, gem = 0;
    saved.m_Live_Data_Coin_Change->Add_Listener([&] { ++coin; });
    saved.m_Live_Data_Gem_Change->Add_Listener([&] { ++gem; });

    // A zero increase changes nothing, so it raises nothing even though a notification is asked
    // for.
    DataSaved::Increase_Money(Type_Money::Coin, 0, true);
    DataSaved::Increase_Money(Type_Money::Coin, 5, false);
    EXPECT_EQ(coin, 0);
    DataSaved::Increase_Money(Type_Money::Coin, 5, true);
    // The sum is 15 by now: 5 before the object existed, then 5 and 5. Taking 100 leaves 0.
    DataSaved::Decrease_Money(Type_Money::Coin, 100, true);  // floors, still announced
    EXPECT_EQ(coin, 2);
    EXPECT_EQ(gem, 0);
    EXPECT_TRUE(saved.m_Live_Data_Coin_Change->Value());
    // Energy has its own asset; a missing asset is skipped quietly.
    saved.m_Live_Data_Energy_Change.reset();
    // The sum must still be saved when there is nobody to tell.
    DataSaved::Increase_Money(Type_Money::Energy, 1, true);
    EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Energy), 1);
}

TEST_F(DataSavedTest, BoolVariableRaisesOnEveryWrite) {
    Bool_Global_Variable v;
    v.m_InitialValue = true;
    int raised = 0;
    const auto id = v.Add_Listener([&] { ++raised; });
    v.Value(false);
    v.Value(false);
    // Both writes store the same value, so listeners hear of writes, not of changes.
    EXPECT_EQ(raised, 2);
    // Puts the initial value back without telling the listeners: the value is true again and the
    // count stays at 2.
    v.On_Before_Serialize();
    EXPECT_TRUE(v.Value());
    EXPECT_EQ(raised, 2);
    v.Remove_Listener(id);
    v.Value(true);
    EXPECT_EQ(raised, 2);
}

TEST_F(DataSavedTest, MalformedSlotReadsAsEmptyIsLoggedOnceAndWrittenOnlyWhereTheGetterWrites) {
    struct Case {
        const char* slot;
        const char* text;
    };
    // The texts cover broken JSON, the wrong outer type, the wrong value type, keys that are not
    // plain numbers, such as "00", and 99999999999, which is too large for an int.
    const Case cases[] = {
        {"Settings", "not json"},          {"Settings", "[true,true]"},
        {"Settings", R"({"0":"yes"})"},    {"Settings", R"({"sound":true})"},
        {"Settings", R"({"0":1})"},        {"Settings", R"({"00":true})"},
        {"Settings", "{\"0\":true"},       {"Money", R"({"0":1.5})"},
        {"Money", R"({"0":true})"},        {"Money", R"({"0":99999999999})"},
        {"Money", R"("10000")"},           {"Money", "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.slot) + " " + c.text);
        const bool settings = std::string(c.slot) == "Settings";
        UtilGame::SetString(c.slot, c.text);
        storage_test::LogCapture log;
        // Taken after the damaged text is stored, so the test's own write is not counted.
        const auto commits = store.commits();
        // Twice: the damaged text is reported once.
        for (int i = 0; i < 2; ++i) {
            if (settings) {
                EXPECT_TRUE(DataSaved::Get_Status_Setting(Type_Setting::Sound));
            } else {
                EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Coin), 0);
            }
            if (i == 0) {
                // The first read finds no usable member, so it stores the default in one commit.
                // That replaces the damaged text, and the second read finds a good slot with
                // nothing to report.
                EXPECT_EQ(store.commits(), commits + 1);  // the default of a missing member, as always
            }
        }
        // The log line quotes the damaged text itself, so searching for that text finds the
        // report.
        EXPECT_EQ(log.count_containing(c.text), 1);
        EXPECT_EQ(slot(c.slot), settings ? R"({"0":true})" : R"({"0":0})");
    }

    // A setter on a damaged slot keeps only what it writes.
    UtilGame::SetString("Settings", "garbage");
    DataSaved::Set_Status_Setting(Type_Setting::Music, false);
    // Sound is missing here because the setter fills in no defaults for other members.
    EXPECT_EQ(slot("Settings"), R"({"1":false})");
    // A getter whose member is present never rewrites the slot.
    UtilGame::SetString("Money", R"({"0":7,"9":1})");
    const auto commits = store.commits();
    // The unknown member "9" does not spoil the slot, and with no commit made it also stays in the
    // stored text.
    EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Coin), 7);
    EXPECT_EQ(store.commits(), commits);
}

TEST(DataSavedStart, FirstInstallIsMarkedOnceAndLeftAloneOnLaterStarts) {
    storage_test::TempDir dir;
    // The key is composed under a short-lived engine that is gone before the first start, so it
    // does not overlap with the engines below.
    const std::string key = [] {
        engine::Engine engine;  // keys carry the engine's application id
        return UtilGame::Compose_Key_Data("First_Install_All", "none");
    }();
    // Each call builds an engine and a store on the same directory and destroys both at the end,
    // like one start and exit of the game. Only what reached the disk passes to the next call.
    auto start_game = [&](auto&& check) {
        engine::Engine engine;
        auto& store = engine.add<PreferenceStore>(dir.path());
        engine.scene().create("DataSaved").add_component<DataSaved>();
        // The marker is written while the frames run, so the check has to come after them.
        engine.run_frames(2);
        check(store);
    };
    start_game([&](PreferenceStore& s) {
        EXPECT_TRUE(s.get_bool(key, false));
        // The marker is the only thing a first start writes.
        EXPECT_EQ(s.commits(), 1u);
        // Existence is what counts: a later start must not rewrite it, whatever it holds.
        s.set_bool(key, false);
    });
    start_game([&](PreferenceStore& s) {
        // The count belongs to the store object and starts at zero, so 0 means that this start
        // wrote nothing.
        EXPECT_EQ(s.commits(), 0u);
        // The fallback is true, so a false can only be the value stored by the first start.
        EXPECT_FALSE(s.get_bool(key, true));
        EXPECT_EQ(s.entries().size(), 1u);
    });
}
