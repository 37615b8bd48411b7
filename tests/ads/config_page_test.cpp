// Reading the configuration out of its page, and the rate list out of its text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/Config_Page.h"

namespace {

using Outcome = Config_Page::Outcome;

// Two text readers are checked without an engine. Config_Page::Parse cuts out what lies between
// the first and the last marker of four bars, reads it as a JSON object and returns an outcome, a
// model and warnings; AdManager::Convert_String_To_ListInt splits a text such as level_show_rate
// into whole numbers. Both go on after a bad value, Parse with a warning and the list with a log
// line. The log sink is shared by the whole process and here refers to a local list, so it is
// taken out again before the test ends.
TEST(Config_Page, TheObjectBetweenTheFirstAndLastMarkerIsRead) {
    struct Case {
        const char* what;
        std::string body;
        Outcome outcome;
    };
    // No_Marker means that none was found. Error covers a single marker and text that is not a
    // JSON object, while blank text or null counts as No_Record. In five bars the first and last
    // possible markers overlap, so there is no pair to read between.
    const std::vector<Case> cases{
        {"prose around the markers", "<h1>Hi</h1> ||||{\"is_show_android_admob_ads\":1}|||| bye", Outcome::Ok},
        {"markers inside belong to the text", "a||||{\"level_show_rate\":\"||||\"}||||b", Outcome::Ok},
        {"no marker", "<html>nothing here</html>", Outcome::No_Marker},
        {"one marker", "text |||| {\"a\":1}", Outcome::Error},
        {"five bars are one marker", "x|||||y", Outcome::Error},
        {"junk between the markers", "||||not json at all||||", Outcome::Error},
        {"an array is not a record", "||||[1,2]||||", Outcome::Error},
        {"empty between the markers", "|||| \n||||", Outcome::No_Record},
        {"null between the markers", "||||null||||", Outcome::No_Record},
        {"empty body", "", Outcome::No_Marker},
    };
    for (const auto& c : cases) EXPECT_EQ(Config_Page::Parse(c.body).outcome, c.outcome) << c.what;

    // The text holds three markers. The outer two bound the record, and the middle one survives as
    // the value of the key.
    const auto three = Config_Page::Parse("a||||{\"level_show_rate\":\"||||\"}||||b");
    EXPECT_EQ(three.model.level_show_rate, "||||");
}

TEST(Config_Page, KeysLeftOutStayZeroAndOnlyTheAdsSwitchIsSet) {
    // An unknown key is ignored without a warning, unlike a known key with a value of the wrong
    // type.
    const auto r = Config_Page::Parse("Before ||||{\"is_show_android_admob_ads\": 1, \"unknown\": 9}|||| after");
    ASSERT_EQ(r.outcome, Outcome::Ok);
    const ModelAdmob& m = r.model;
    EXPECT_EQ(m.is_show_android_admob_ads, 1);
    // Keys left out are zero and do not take the built-in values: time_break is 0 here, while
    // ModelAdmob::Default() has 60.
    for (int v : {m.is_show_banner_admob, m.is_show_native_admob, m.each_level_show_ads_xen_ke, m.type_banner,
                  m.start_ads_inter, m.time_show_next_inter_ads, m.level_start_show_no_connection,
                  m.is_Show_No_Connection, m.is_show_inter_ads_by_time, m.type_ads, m.time_break})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(m.level_show_rate, "");
    EXPECT_TRUE(r.warnings.empty());
}

TEST(Config_Page, ValuesOfTheWrongTypeAreDroppedAndNamed) {
    // Of these seven values two are kept, 3.0 and -3. The other five are a number in quotes, a
    // fraction, a number too large for a 32-bit int, a number where text belongs and a boolean,
    // which makes the five warnings below.
    const auto r = Config_Page::Parse(
        "||||{\"time_break\":\"30\",\"type_banner\":2.5,\"start_ads_inter\":3.0,\"type_ads\":99999999999,"
        "\"level_show_rate\":4,\"is_show_banner_admob\":true,\"each_level_show_ads_xen_ke\":-3}||||");
    // Wrong values cost only their own keys; the page as a whole still counts as read.
    ASSERT_EQ(r.outcome, Outcome::Ok);
    EXPECT_EQ(r.model.time_break, 0);
    EXPECT_EQ(r.model.type_banner, 0);
    EXPECT_EQ(r.model.start_ads_inter, 3) << "a whole number written with a point is whole";
    EXPECT_EQ(r.model.type_ads, 0);
    EXPECT_EQ(r.model.level_show_rate, "");
    EXPECT_EQ(r.model.is_show_banner_admob, 0);
    // Negative numbers pass, so the reader checks the type and not whether a value makes sense.
    EXPECT_EQ(r.model.each_level_show_ads_xen_ke, -3);
    EXPECT_EQ(r.warnings.size(), 5u);
}

TEST(Config_Page, TheDefaultsAreTheBuiltInPacing) {
    // A page that was read does not fall back on these values, so they matter only where Default()
    // itself is used.
    const ModelAdmob d = ModelAdmob::Default();
    EXPECT_EQ(d.start_ads_inter, 2);
    EXPECT_EQ(d.each_level_show_ads_xen_ke, 2);
    EXPECT_EQ(d.time_show_next_inter_ads, 45);
    EXPECT_EQ(d.time_break, 60);
    EXPECT_EQ(d.level_show_rate, "4,10,26,56,100,186");
}

TEST(Rate_List, PiecesThatAreNotWholeNumbersAreSkippedWithOneLineEach) {
    std::vector<std::string> lines;
    engine::Log::set_sink([&](std::string_view l) { lines.emplace_back(l); });
    struct Case {
        std::string text;
        std::vector<int> list;
        int log_lines;
    };
    // An empty piece is skipped silently and any other bad piece logs one line, so "4, 10,x,,26"
    // logs once, for x. Blanks, tabs and a leading plus are accepted. 2147483648 is one above the
    // largest int and is dropped, while the smallest int still fits.
    const std::vector<Case> cases{
        {"4, 10,x,,26", {4, 10, 26}, 1},
        {"7", {7}, 0},
        {"", {}, 0},
        {"4,10,26,56,100,186", {4, 10, 26, 56, 100, 186}, 0},
        {" +5 ,-2,\t8\t", {5, -2, 8}, 0},
        {"2147483647,2147483648,-2147483648", {2147483647, -2147483648}, 1},
        {"1.5,abc", {}, 2},
    };
    for (const auto& c : cases) {
        // Emptied for each case, so the line count belongs to this text alone.
        lines.clear();
        EXPECT_EQ(AdManager::Convert_String_To_ListInt(c.text, ","), c.list) << c.text;
        EXPECT_EQ(static_cast<int>(lines.size()), c.log_lines) << c.text;
    }
    engine::Log::set_sink({});
    lines.clear();
    engine::Log::set_sink([&](std::string_view l) { lines.emplace_back(l); });
    AdManager::Convert_String_To_ListInt("x", ",");
    engine::Log::set_sink({});
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 is a prefix test: the start of the line is fixed and the
    // rest may vary.
    EXPECT_EQ(lines[0].rfind("value = x | ", 0), 0u) << lines[0];
}

}  // namespace
