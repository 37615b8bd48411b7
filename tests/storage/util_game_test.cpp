/*
 * Checks that the static calls of UtilGame work on the PreferenceStore of the running engine,
 * under keys composed from a name, a child and the application identifier. The fixture gives each
 * case a new engine with its own store. A case writes through UtilGame, then reads back through it
 * or looks straight into the store, where the composed keys and the commit count show. The last
 * case leaves storage and checks that the connection answer follows the engine's Reachability
 * service.
 */
#include <gtest/gtest.h>

#include "engine/platform/AppInfo.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/UtilGame.h"

using engine::PreferenceStore;

namespace {
struct UtilGameTest : ::testing::Test {
    engine::Engine engine;
    // Members are initialised in the order they are declared, so engine has to stay above this
    // reference into it.
    PreferenceStore& store = engine.add<PreferenceStore>();
};
}  // namespace

TEST_F(UtilGameTest, StoredKeysCarryTheChildAndTheApplicationIdentifier) {
    const std::string id = engine::build_info::kApplicationId;
    UtilGame::SetDataInt("KEY_Index_World", 3, "none");
    UtilGame::SetDataString("Name", "x", "slot2");
    UtilGame::SetString("Money", "{}");
    std::vector<std::string> keys;
    for (const auto& e : store.entries()) keys.push_back(e.key);
    // The listing follows the keys and not the writes: Money is written last but comes before
    // Name. SetString takes no child, yet its key still carries none.
    EXPECT_EQ(keys, (std::vector<std::string>{"KEY_Index_World_none_" + id, "Money_none_" + id, "Name_slot2_" + id}));
}

TEST_F(UtilGameTest, ChildFamilyWithNoneAndPlainFamilyAddressTheSameEntry) {
    UtilGame::SetDataInt("KEY_Index_World", 3, "none");
    EXPECT_EQ(UtilGame::GetInt("KEY_Index_World", 0), 3);
    UtilGame::SetBool("Flag", true);
    EXPECT_TRUE(UtilGame::GetDataBool("Flag", false, "none"));
    EXPECT_TRUE(UtilGame::isHashkeyData("Flag", "none"));
    // Another child is another entry.
    EXPECT_FALSE(UtilGame::isHashkeyData("Flag", "other"));
    // The stored value is true, so false can only be the caller's default.
    EXPECT_FALSE(UtilGame::GetDataBool("Flag", false, "other"));
}

TEST_F(UtilGameTest, TypedReadsDefaultsExistenceAndDeletion) {
    EXPECT_TRUE(UtilGame::GetDataBool("Never", true));
    EXPECT_FALSE(UtilGame::GetDataBool("Never", false));
    EXPECT_EQ(UtilGame::GetDataString("Never", "d"), "d");
    EXPECT_EQ(UtilGame::GetFloat("Never", 1.5f), 1.5f);
    EXPECT_EQ(UtilGame::GetDoubleU("Never", 2.5), 2.5);

    UtilGame::SetFloat("F", 0.25f);
    // 1e300 is far beyond the range of a float, so it comes back intact only if it is kept as a
    // double.
    UtilGame::SetDouble("D", 1e300);
    UtilGame::SetDataString("S", "text");
    EXPECT_EQ(UtilGame::GetFloat("F", 0.0f), 0.25f);
    EXPECT_EQ(UtilGame::GetDoubleU("D", 0.0), 1e300);
    // An entry keeps its type: a text entry read as an int gives the caller's default.
    EXPECT_EQ(UtilGame::GetDataInt("S", 9), 9);

    UtilGame::DeleteKeyData("S", "none");
    EXPECT_FALSE(UtilGame::isHashkeyData("S", "none"));
    EXPECT_EQ(UtilGame::GetDataString("S", "gone"), "gone");
    UtilGame::DeleteKey("F");
    EXPECT_FALSE(UtilGame::isHashkey("F"));
    EXPECT_EQ(UtilGame::GetFloat("F", -1.0f), -1.0f);
}

TEST_F(UtilGameTest, EveryWriteIsItsOwnCommit) {
    const auto before = store.commits();
    UtilGame::SetDataInt("A", 1);
    UtilGame::SetInt("B", 2);
    UtilGame::SetString("C", "3");
    EXPECT_EQ(store.commits(), before + 3);
    (void)UtilGame::GetInt("A", 0);
    (void)UtilGame::isHashkey("B");
    // Reading and asking for a key commit nothing.
    EXPECT_EQ(store.commits(), before + 3);
}

TEST_F(UtilGameTest, TwoApplicationIdentifiersNeverSeeEachOthersEntries) {
    auto& info = engine::AppInfo::current();
    info.set_application_id("com.first.game");
    // The key is composed on each call, so a changed identifier counts from the next call on.
    UtilGame::SetDataInt("KEY_Curr_Type_Map", 2);
    UtilGame::SetString("Settings", "{\"0\":false}");
    info.set_application_id("com.second.game");
    EXPECT_EQ(UtilGame::GetDataInt("KEY_Curr_Type_Map", 0), 0);
    EXPECT_FALSE(UtilGame::isHashkey("Settings"));
    UtilGame::SetDataInt("KEY_Curr_Type_Map", 3);
    info.set_application_id("com.first.game");
    EXPECT_EQ(UtilGame::GetDataInt("KEY_Curr_Type_Map", 0), 2);
    EXPECT_EQ(UtilGame::GetString("Settings", ""), "{\"0\":false}");
    // The map type under both identifiers, and Settings under the first alone.
    EXPECT_EQ(store.entries().size(), 3u);
}

TEST_F(UtilGameTest, StoreAndAppInfoAreFoundOnTheRunningEngine) {
    // Without an added store, a clean in-memory one serves each engine.
    {
        // While it lives, this inner engine is the one the static calls reach; afterwards they
        // reach the fixture's engine again, whose store never got the key.
        engine::Engine other;
        EXPECT_EQ(UtilGame::GetDataInt("KEY_Index_World", -1), -1);
        UtilGame::SetDataInt("KEY_Index_World", 5);
        EXPECT_EQ(other.get<PreferenceStore>()->get_int(UtilGame::Compose_Key("KEY_Index_World"), 0), 5);
    }
    EXPECT_FALSE(UtilGame::isHashkey("KEY_Index_World"));
}

TEST_F(UtilGameTest, ConnectionFollowsTheReachabilityService) {
    auto& reach = engine.add<engine::Reachability>(true);  // --offline
    EXPECT_FALSE(UtilGame::IsConnectionNetwork());
    reach.set_forced(true);
    EXPECT_TRUE(UtilGame::IsConnectionNetwork());
    // With nothing forced the answer depends on the machine, so it is compared with the live check
    // and not with a fixed value.
    reach.set_forced(std::nullopt);
    EXPECT_EQ(UtilGame::IsConnectionNetwork(), engine::Reachability::any_interface_up());
}
