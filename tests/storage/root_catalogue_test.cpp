/*
 * Tests the game's root object, the opening of web addresses, the loading of settings and
 * catalogues, and a few small components, inside a real engine::Engine. Components are created in
 * the engine's scene and several are then reached through static Instance pointers, so an engine
 * has to exist first and its frames are run by hand where a test needs start or clean-up work to
 * happen. The log switch is shared by the whole process, so tests that change it hold a guard.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "app/AppOptions.h"
#include "app/FoundationObjects.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/BuildInfo.h"
#include "engine/platform/OpenAddress.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/Catalogue_Loader.h"
#include "engine/ui/Text.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Global_Canvas.h"
#include "game/foundation/Log_Txt.h"
#include "game/foundation/Map_Data_Global_Manager.h"
#include "game/foundation/My_Utils.h"
#include "game/foundation/Recycle_Bin.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/UtilGame.h"
#include "Storage_Support.h"

using storage_test::LogCapture;
using storage_test::TempDir;

namespace {

// Remembers the log switch when constructed and puts it back when destroyed, even if an assertion
// leaves the test early.
struct LogSwitchGuard {
    bool was = engine::Log::enabled();
    ~LogSwitchGuard() { engine::Log::set_enabled(was); }
};

struct RootTest : ::testing::Test {
    // Declared first, so it is destroyed last: the switch is restored after the engine and its
    // objects are gone.
    LogSwitchGuard log_switch;
    engine::Engine engine;
    engine::PreferenceStore& store = engine.add<engine::PreferenceStore>();
    std::vector<std::vector<std::string>> launched;
    // Records the arguments instead of starting a program, and reports success. The launched list
    // is declared above it, so it exists before the callback can run and outlives this reference.
    engine::OpenAddress& opener = engine.add<engine::OpenAddress>([this](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });

    // The fields are assigned after add_component but while the build scope is open. Callers rely
    // on them having taken effect on return: the first test finds the log switched off without
    // running a frame.
    RootManager& make_root(bool no_log, bool full_coin, const std::string& address = "https://store.example/app?id=") {
        engine::Scene::BuildScope scope(engine.scene());
        auto& root = engine.scene().create("RootManager").add_component<RootManager>();
        root.DisEnableLog = no_log;
        root.is_Full_Coin = full_coin;
        root.m_Store_Page_Address = address;
        return root;
    }
};

// The temporary stream closes at the end of the statement, so the file is complete when this
// returns.
void write_file(const std::filesystem::path& f, const std::string& text) { std::ofstream(f) << text; }

}  // namespace

TEST_F(RootTest, CreationSwitchesTheLogAndRecordsTheVersionCode) {
    RootManager& root = make_root(true, false);
    EXPECT_FALSE(engine::Log::enabled());
    EXPECT_EQ(root.VERSION, std::to_string(engine::build_info::kVersionCode));
    {
        LogCapture log;
        My_Utils::Log({"a", "b"});
        // With the switch off the message is dropped before it reaches the capture, so the
        // comparison below sees just what was logged after switching on.
        EXPECT_TRUE(log.lines.empty());
        engine::Log::set_enabled(true);
        My_Utils::Log({"=====> ", "Skip Level"});
        // An empty list of pieces logs nothing, not an empty line; the single expected entry
        // depends on that.
        My_Utils::Log({});
        EXPECT_EQ(log.lines, (std::vector<std::string>{"=====> Skip Level"}));
    }
    EXPECT_EQ(My_Utils::String_Builder({"V_", "100", "_"}), "V_100_");
}

TEST_F(RootTest, FirstFrameFixesTheFrameRateAndFullCoinResetsCoinsOnEveryStart) {
    // Set to something other than 60, so that the value checked later must come from the first
    // frame.
    engine::Time::set_target_frame_rate(30);
    make_root(false, true);
    engine.run_frames(1);
    EXPECT_EQ(engine::Time::target_frame_rate(), 60);
    EXPECT_EQ(UtilGame::GetString("Money", ""), R"({"0":10000})");
    // Spending 400 leaves 9600. The final 10000 can then come just from the second start resetting
    // the coins, not from the first amount having survived.
    DataSaved::Decrease_Money(Type_Money::Coin, 400, false);
    // A second start of the game (a new root over the same store).
    RootManager::Instance->game_object().scene().destroy(&RootManager::Instance->game_object());
    engine.run_frames(1);
    make_root(false, true);
    engine.run_frames(1);
    EXPECT_EQ(DataSaved::Get_Sum_Money(Type_Money::Coin), 10000);
}

TEST_F(RootTest, WithoutFullCoinTheMoneyIsLeftAlone) {
    make_root(false, false);
    engine.run_frames(2);
    // The key must be absent altogether; a stored zero would fail. Two frames give the start code
    // time to run.
    EXPECT_FALSE(UtilGame::isHashkey("Money"));
}

TEST_F(RootTest, RateLinkOpensTheStorePageForTheApplicationIdentifier) {
    RootManager& root = make_root(false, false);
    root.OpenLinkRate();
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{
                               "xdg-open", "https://store.example/app?id=" + std::string(engine::build_info::kApplicationId)}));
    // The address is one argument, however it looks; a shell never sees it.
    root.m_Store_Page_Address = "https://a.example/?q=$(touch x); echo ";
    root.OpenLinkRate();
    ASSERT_EQ(launched.size(), 2u);
    EXPECT_EQ(launched[1].size(), 2u);
    // A search fixed at position 0 works as a starts-with test; the application identifier follows
    // the address.
    EXPECT_EQ(launched[1][1].rfind("https://a.example/?q=$(touch x); echo ", 0), 0u);
}

TEST(OpenAddress, RefusesAnythingButWebAddresses) {
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.org/x?id=1", true}, {"http://example.org", true},   {"--help", false},
        {"-https://x", false},                {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
        {"https://x\n--version", false},      {"", false},
    };
    engine::Engine e;
    int launches = 0;
    auto& opener = e.add<engine::OpenAddress>([&](const std::vector<std::string>&) {
        ++launches;
        return true;
    });
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        // The counter runs on across the cases, so each one is judged by its difference: one
        // launch if opened, none if refused.
        const int before = launches;
        EXPECT_EQ(opener.open(c.address), c.opened);
        EXPECT_EQ(launches - before, c.opened ? 1 : 0);
    }
}

TEST(OpenAddress, SpawnRunsTheProgramWithoutAShell) {
    TempDir dir;
    // touch gets the whole text as one file name; through a shell it would make "a" and "b".
    const std::string name = "a; touch b";
    ASSERT_TRUE(engine::OpenAddress::spawn({"touch", (dir / name).string()}));
    // A successful spawn does not mean the program has finished, so this polls for up to 300 times
    // 10 ms, about three seconds, and ends as soon as the file appears.
    for (int i = 0; i < 300 && !std::filesystem::exists(dir / name); ++i) ::usleep(10000);
    EXPECT_TRUE(std::filesystem::exists(dir / name));
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
    // A program that cannot be found is reported to the caller as false, not lost in the child
    // process.
    EXPECT_FALSE(engine::OpenAddress::spawn({"no-such-program-here"}));
}

TEST(RootSettings, FileValuesAndCommandLineOverrides) {
    TempDir content;
    std::filesystem::create_directories(content / "settings");
    write_file(content / "settings" / "root.json",
               R"({"DisEnableLog": false, "m_Is_Build_V001": true, "is_Full_Coin": false, "m_Store_Page_Address": "https://s/?id="})");
    struct Case {
        bool ad_free, full_coin, no_log;
        bool expect_ad_free, expect_full_coin, expect_no_log;
    };
    // Three command-line flags, then the three results. The file turns ad_free on, so row one
    // expects true although the flag is off: a flag can switch a setting on, but leaving it out
    // does not switch it off.
    const Case cases[] = {
        {false, false, false, true, false, false},
        {true, true, true, true, true, true},
        {false, true, false, true, true, false},
    };
    // Row two switches the log off for the whole process; the guard restores the earlier state
    // once the loop is over.
    LogSwitchGuard guard;
    for (const Case& c : cases) {
        engine::Engine e;
        e.add<engine::PreferenceStore>();
        app::AppOptions o;
        o.ad_free = c.ad_free;
        o.full_coin = c.full_coin;
        o.no_log = c.no_log;
        LogCapture log;
        app::add_foundation_objects(e.scene(), o, content.path().string());
        // ASSERT, because the lines below go through this pointer.
        ASSERT_TRUE(RootManager::Instance);
        EXPECT_EQ(RootManager::Instance->m_Is_Build_V001, c.expect_ad_free);
        EXPECT_EQ(RootManager::Instance->is_Full_Coin, c.expect_full_coin);
        EXPECT_EQ(RootManager::Instance->DisEnableLog, c.expect_no_log);
        EXPECT_EQ(RootManager::Instance->m_Store_Page_Address, "https://s/?id=");
        EXPECT_TRUE(DataSaved::Instance);
        EXPECT_TRUE(Data_Manager::Instance);
        // Undoes what a no_log case did, so the next case starts with the log on.
        engine::Log::set_enabled(true);
    }
}

TEST(RootSettings, BrokenSettingsKeepTheDefaultsAndSayWhy) {
    TempDir dir;
    struct Case {
        const char* text;  // nullptr: no file
        const char* said;
    };
    // Each row gives a file text and the reason that must be logged once. A value of the wrong
    // type is refused, not converted: "yes" does not count as true.
    const Case cases[] = {
        {nullptr, "missing"},
        {"{not json", "not a JSON object"},
        {R"({"m_Is_Build_V001": "yes", "is_Full_Coin": true})", "m_Is_Build_V001 must be true or false"},
        {R"({"m_Store_Page_Address": 5})", "m_Store_Page_Address must be text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.said);
        const auto file = dir / "root.json";
        // The directory is shared by the cases, so the previous file is cleared first. Removing a
        // file that does not exist is no error here.
        std::filesystem::remove(file);
        if (c.text) write_file(file, c.text);
        engine::Engine e;
        auto& root = e.scene().create("R").add_component<RootManager>();
        LogCapture log;
        EXPECT_FALSE(root.Load_Settings(file.string()));
        EXPECT_EQ(log.count_containing(c.said), 1);
        EXPECT_FALSE(root.m_Is_Build_V001);
    }
}

TEST(Catalogues, ShippedContentLoadsCompleteAndLookupsWrap) {
    engine::Engine e;
    auto& data = e.scene().create("Data").add_component<Data_Manager>();
    const auto problems = Catalogue_Loader::Load(data, std::string(OR_CONTENT_DIR) + "/catalogues");
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    EXPECT_EQ(data.Get_Data_Effect()->m_Pref_All_Effect_Refereces.size(), 3u);
    // Total comes after the last real skin and so serves as the number of skins.
    EXPECT_EQ(data.Get_Data_Prefaps()->m_Prefap_Skin_Character.size(), static_cast<std::size_t>(Type_Skin_Character::Total));
    ASSERT_EQ(data.m_Mat_Tile_Bridge.size(), 3u);
    EXPECT_EQ(data.Get_Mat_Tile_Bridge(Status_Button::Lock), data.m_Mat_Tile_Bridge[2]);
    EXPECT_NE(data.Get_Mat_Tile_Bridge(Status_Button::Lock)->color(), data.Get_Mat_Tile_Bridge(Status_Button::Select)->color());

    Data_Sprites icons;
    icons.m_Icons = {"a", "b", "c"};
    // Indexes wrap around the list: with three icons, 5 gives 5 % 3 = 2, which is "c", and 3 gives
    // 0, which is "a". For -1 the C++ remainder is negative, so it needs correcting to reach the
    // last entry. An empty list gives an empty name instead of dividing by zero.
    EXPECT_EQ(icons.Get_Icon(5), "c");
    EXPECT_EQ(icons.Get_Icon(3), "a");
    EXPECT_EQ(icons.Get_Icon(-1), "c");
    EXPECT_EQ(Data_Sprites().Get_Icon(0), "");

    Data_Emoji emoji;
    emoji.m_Icon_Emoji_Happy = {"h0", "h1", "h2"};
    emoji.m_Icon_Emoji_Sad = {"s0"};
    emoji.m_Effect_Emoji_Happy = {"eh"};
    EXPECT_EQ(emoji.Get_Total_Emoji(Type_Emotion::Happy), 3);
    EXPECT_EQ(emoji.Get_Total_Emoji(Type_Emotion::Sad), 1);
    EXPECT_EQ(emoji.Get_Total_Emoji(static_cast<Type_Emotion>(7)), 1);  // anything but happy is sad
    // Each lookup wraps by the length of its own list: 4 % 3 = 1 gives "h1", while the one-entry
    // sad list gives "s0" for the same index.
    EXPECT_EQ(emoji.Get_Icon_Emoji(Type_Emotion::Happy, 4), "h1");
    EXPECT_EQ(emoji.Get_Icon_Emoji(Type_Emotion::Sad, 4), "s0");
    EXPECT_EQ(emoji.Get_Effect_Emoji(Type_Emotion::Happy, 9), "eh");
    // No sad effects were set, so the result is empty and does not fall back to the happy list.
    EXPECT_EQ(emoji.Get_Effect_Emoji(Type_Emotion::Sad, 0), "");

    Data_Effect effects;
    effects.m_Pref_All_Effect_Refereces = {"e0", "e1"};
    EXPECT_EQ(effects.Get_Pref_Effect(Type_Effect::Check_Point), "e0");
    // No template library in this test: names resolve to nothing rather than failing.
    EXPECT_EQ(data.Get_Effect(Type_Effect::PLayer_Die), nullptr);
    // A manager without loaded materials returns null, so callers must be ready for that.
    Data_Manager* empty = &e.scene().create("Empty").add_component<Data_Manager>();
    EXPECT_EQ(empty->Get_Mat_Tile_Bridge(Status_Button::Normal), nullptr);
}

TEST(Catalogues, BrokenFilesNameTheFileAndFieldAndKeepIndexes) {
    TempDir dir;
    // Valid JSON, but an array where an object is required, so the message is about the shape and
    // not about parsing.
    write_file(dir / "effects.json", "[1, 2]");
    write_file(dir / "skins.json", R"({"m_Prefap_Skin_Character": ["a", 3, "c"]})");
    write_file(dir / "emoji.json", R"({"m_Icon_Emoji_Happy": "x"})");
    write_file(dir / "tile_materials.json",
               R"({"m_Mat_Tile_Bridge": [{"name": "N", "color": [1, 1, 1]}, {"name": "S", "color": [2, 0, 0, 1]}, {"name": "L", "color": [1, 0, 0, 1]}]})");
    engine::Engine e;
    auto& data = e.scene().create("Data").add_component<Data_Manager>();
    LogCapture log;
    const auto problems = Catalogue_Loader::Load(data, dir.path().string());
    // Counts the problems containing a text, so a check for 1 catches both a missing report and a
    // repeated one.
    auto said = [&](const std::string& text) {
        return std::count_if(problems.begin(), problems.end(), [&](const std::string& p) { return p.find(text) != std::string::npos; });
    };
    EXPECT_EQ(said("effects.json: not a JSON object"), 1);
    EXPECT_EQ(said("skins.json: m_Prefap_Skin_Character[1]: must be a name"), 1);
    EXPECT_EQ(said("emoji.json: m_Icon_Emoji_Happy: must be an array"), 1);
    // This field is absent from the file and is reported besides the wrongly typed one, so loading
    // does not stop at a file's first problem.
    EXPECT_EQ(said("emoji.json: m_Pref_Canvas_Emoji"), 1);
    EXPECT_EQ(said("sprites.json: file missing"), 1);
    EXPECT_EQ(said("tile_materials.json: m_Mat_Tile_Bridge[1].color"), 1);
    // Each returned problem has one log line, and nothing else is logged during the load.
    EXPECT_EQ(log.lines.size(), problems.size());

    // A bad skin name is dropped, so "c" moves from index 2 to 1. The material list below behaves
    // differently and keeps its length.
    EXPECT_EQ(data.m_Data_Prefaps->m_Prefap_Skin_Character, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(data.m_Mat_Tile_Bridge.size(), 3u);
    EXPECT_EQ(data.Get_Mat_Tile_Bridge(Status_Button::Lock)->name(), "L");
    // The rejected material at index 1 is replaced by a placeholder. Dropping it would move "L"
    // from index 2 to 1, and looking up Lock would no longer find it.
    EXPECT_EQ(data.Get_Mat_Tile_Bridge(Status_Button::Select)->name(), "Missing_Material");
}

TEST(My_Utils, RandomSkinCoversEverySkinAndNeverTotal) {
    engine::Engine e(12345);  // the random source belongs to the running engine
    std::set<int> seen;
    // The fixed seed makes the draws repeatable. With eight skins, 2000 draws leave practically no
    // chance of missing one, so a gap points to a wrong range.
    for (int i = 0; i < 2000; ++i) {
        const int s = static_cast<int>(My_Utils::Get_Random_Skin_Character());
        ASSERT_GE(s, 0);
        ASSERT_LT(s, static_cast<int>(Type_Skin_Character::Total));
        seen.insert(s);
    }
    // The number is written out, so adding a skin means changing it here.
    EXPECT_EQ(seen.size(), 8u);
}

TEST(SmallObjects, RecycleBinClearsItsChildrenAndGlobalObjectsOutliveASceneLoad) {
    engine::Engine e;
    auto& scene = e.scene();
    auto& bin = scene.create("Recycle_Bin").add_component<Recycle_Bin>();
    for (int i = 0; i < 3; ++i) scene.create("junk", &bin.transform());
    auto& canvas = scene.create("Global_Canvas").add_component<Global_Canvas>();
    auto& marker = scene.create("Map_Data_Global_Manager").add_component<Map_Data_Global_Manager>();
    auto& label_object = scene.create("Log");
    auto& log_txt = label_object.add_component<Log_Txt>();
    // The component writes to the text object it is given, so this must be set before Print_Log
    // can show anything.
    log_txt.m_Txt = &label_object.add_component<engine::ui::Text>();

    bin.On_Restart();
    // The children are checked after a frame has run, not straight after the restart call.
    e.run_frames(1);
    EXPECT_TRUE(bin.transform().children().empty());
    EXPECT_EQ(Recycle_Bin::Instance.get(), &bin);

    log_txt.Print_Log("ads ready");
    EXPECT_EQ(log_txt.m_Content, "ads ready");
    EXPECT_EQ(log_txt.m_Txt->text, "ads ready");

    // Loads an empty scene. The canvas and the marker must remain the same objects, so their
    // references stay usable, while bin and log_txt must not be touched after this point.
    scene.load([](engine::Scene&) {});
    e.run_frames(1);
    EXPECT_EQ(Global_Canvas::Instance.get(), &canvas);
    EXPECT_EQ(Map_Data_Global_Manager::Instance.get(), &marker);
    // The pointers of destroyed components become empty instead of dangling, so code can test
    // Instance before using it.
    EXPECT_FALSE(Recycle_Bin::Instance);
    EXPECT_FALSE(Log_Txt::Instance);
}
