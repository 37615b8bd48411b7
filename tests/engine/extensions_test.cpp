/*
 * Pins down the edge cases of the MyExtensions helpers: time labels, null or destroyed targets,
 * deferred destruction, animations, list moves, text parsing, colours and time stamps. The cases
 * that touch a scene create their own Engine and step it, because destruction and animations
 * finish only as frames pass. The others call the helpers on plain values; the one that reads log
 * lines also swaps the log sink and has to put it back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Ref.h"
#include "game/foundation/MyExtensions.h"

using engine::DateTime;
using engine::Engine;

namespace {
// The smallest text target the setters can be pointed at, held through a Ref so that it can
// outlive its object.
struct Label : engine::Component {
    std::string text = "old";
    void set_text(std::string t) { text = std::move(t); }
};
}  // namespace

TEST(Extensions, TimeTexts) {
    const struct {
        int seconds;
        // Hours appear from 3600 seconds on, and whole days are dropped: 90000 is 25 hours, 90000
        // - 86400 leaves 3600, hence "01:00:00".
        const char* text;
    } cases[] = {{0, "00:00"}, {65, "01:05"}, {3599, "59:59"}, {3600, "01:00:00"}, {90000, "01:00:00"}, {3661, "01:01:01"}};
    for (const auto& c : cases) EXPECT_EQ(MyExtensions::Time_Text(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(MyExtensions::Time_Text_Minutes(3661), "01:01") << "the older label loses the hours";
}

TEST(Extensions, NullSafeTargets) {
    Engine e;
    auto& go = e.scene().create("label");
    engine::Ref<Label> label(go.add_component<Label>());
    MyExtensions::Set_Text_To_Time(label, 65);
    EXPECT_EQ(label->text, "01:05");
    MyExtensions::Set_Text_World(label, std::string());
    EXPECT_EQ(label->text, "01:05") << "an empty world-space text keeps the old one";
    e.scene().destroy(&go);
    e.step(1.0f / 60);
    // The label's object was destroyed and a frame has passed, so the Ref now points at nothing.
    // From here on returning without a crash is the whole check, as no target is left to look at.
    MyExtensions::Set_Text(label, 3);
    MyExtensions::Set_Active(nullptr, true);
    MyExtensions::Destroy_All_Children(nullptr);
    engine::Tween none;
    MyExtensions::Do_Kill(none);
    MyExtensions::Do_Kill(static_cast<std::vector<engine::Tween>*>(nullptr));
    SUCCEED();
}

TEST(Extensions, DestroyAllChildrenCompletesAtEndOfFrame) {
    Engine e;
    auto& p = e.scene().create("p");
    for (int i = 0; i < 3; ++i) e.scene().create("c", &p.transform());
    MyExtensions::Destroy_All_Children(&p.transform());
    // Destruction is only queued, so the children still count until the frame ends; code that
    // refills a parent straight after this call sees old and new children together.
    EXPECT_EQ(p.transform().child_count(), 3);
    e.step(1.0f / 60);
    EXPECT_EQ(p.transform().child_count(), 0);
}

TEST(Extensions, AnimationsEndWhereTheyShould) {
    Engine e;
    auto& card = e.scene().create("card");
    MyExtensions::Play_Anim_Click(&card.transform());
    float peak = 0;
    for (int i = 0; i < 16; ++i) {  // 0.25 s + a frame
        e.step(1.0f / 60);
        // The scale is back at 1 when the loop ends, so the swell to 1.1 can only be caught by
        // keeping the largest value seen on the way.
        peak = std::max(peak, card.transform().local_scale().x);
    }
    EXPECT_NEAR(peak, 1.1f, 0.01f);
    EXPECT_NEAR(card.transform().local_scale().x, 1.0f, 1e-4f);

    auto& coin = e.scene().create("coin");
    bool done = false;
    MyExtensions::Play_Anim_Collect(&coin.transform(), [&] { done = true; });
    e.run_seconds(1.1f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(coin.transform().local_position().y, 0.65f, 1e-4f);
    EXPECT_NEAR(coin.transform().local_scale().x, 0.0f, 1e-3f);

    auto& gone = e.scene().create("gone");
    bool gone_done = false;
    MyExtensions::Play_Anim_Collect(&gone.transform(), [&] { gone_done = true; });
    // Stops partway: the coin above shows that 1.1 seconds complete the animation. The 1.0 second
    // after the destroy brings the total to 1.6, so a chain that had survived would have called
    // back by then.
    e.run_seconds(0.6f);
    e.scene().destroy(&gone);
    e.run_seconds(1.0f);
    EXPECT_FALSE(gone_done) << "the chain stops when its object is destroyed";
}

TEST(Extensions, PointInRectangleIsStrict) {
    const glm::vec2 a(0, 0), b(10, 5);
    EXPECT_TRUE(MyExtensions::Find_Point_In_Rectangle(a, b, {5, 2}));
    // One point on each of the four edges and one outside: a point on the border does not count as
    // inside.
    for (glm::vec2 p : {glm::vec2(0, 2), glm::vec2(10, 2), glm::vec2(5, 0), glm::vec2(5, 5), glm::vec2(11, 2)})
        EXPECT_FALSE(MyExtensions::Find_Point_In_Rectangle(a, b, p)) << p.x << "," << p.y;
}

TEST(Extensions, ListMoves) {
    std::vector<std::string> list{"a", "b", "c", "d"};
    // The target index refers to the list before the removal. Moving "a" from 0 to 3 puts it in
    // front of "d", at index 2; moving backwards, as in the next call, lands exactly on the index
    // given.
    MyExtensions::Move(list, 0, 3);
    EXPECT_EQ(list, (std::vector<std::string>{"b", "c", "a", "d"}));
    MyExtensions::Move(list, 3, 0);
    EXPECT_EQ(list, (std::vector<std::string>{"d", "b", "c", "a"}));
    MyExtensions::Move_Item(list, std::string("c"), 0);
    EXPECT_EQ(list, (std::vector<std::string>{"c", "d", "b", "a"}));
    // An item that is not in the list leaves it alone, whereas an index out of range throws.
    MyExtensions::Move_Item(list, std::string("zz"), 0);
    EXPECT_EQ(list.size(), 4u);
    EXPECT_THROW(MyExtensions::Move(list, 7, 0), std::out_of_range);
}

TEST(Extensions, ShuffleKeepsTheElements) {
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    MyExtensions::Shuffle(v);
    // Only the elements are compared, through a sorted copy, since any order is a valid shuffle,
    // the starting one included.
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> one{9};
    MyExtensions::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{9});
}

TEST(Extensions, ListTextConversions) {
    EXPECT_EQ(MyExtensions::Convert_ListInt_To_String(std::vector<int>{1, 2, 3}, ","), "1,2,3");
    EXPECT_EQ(MyExtensions::Convert_ListInt_To_String(std::vector<int>{}, ","), "");
    // Pieces that are not numbers are dropped, so four pieces give two values.
    EXPECT_EQ(MyExtensions::Convert_String_To_ListInt_V2("4,x,,7", ","), (std::vector<int>{4, 7}));
    // Unlike the V2 form this returns the pieces as strings, unparsed, and "a,,b" keeps its blank
    // middle piece.
    EXPECT_EQ(MyExtensions::Convert_String_To_ListInt("12", ","), std::vector<std::string>{"12"});
    EXPECT_EQ(MyExtensions::Convert_String_To_ListInt("a,,b", ","), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_TRUE(MyExtensions::Convert_String_To_ListInt("", ",").empty());
    std::vector<int> list;
    std::vector<std::string> lines;
    engine::Log::set_sink([&](std::string_view l) { lines.emplace_back(l); });
    MyExtensions::Add_String_To_ListInt(list, "12");
    MyExtensions::Add_String_To_ListInt(list, "x1");
    MyExtensions::Add_String_To_ListInt(list, "");
    // The sink holds references to locals of this test, so it is taken off before the assertions,
    // one of which can leave the function early.
    engine::Log::set_sink({});
    EXPECT_EQ(list, std::vector<int>{12});
    ASSERT_EQ(lines.size(), 1u);
    // rfind with position 0 is a starts-with test; the text after the bar is left open.
    EXPECT_EQ(lines[0].rfind("value = x1 | ", 0), 0u);
}

TEST(Extensions, Colours) {
    EXPECT_EQ(MyExtensions::ToHex({1, 0, 0, 1}), "FF0000FF");
    // Channels are clamped to 0..1 before scaling: 2 becomes FF and -1 becomes 00. Half gives
    // 127.5, rounded up to 128, which is 80 in hex.
    EXPECT_EQ(MyExtensions::ToHex({2, -1, 0.5f, 0}), "FF008000");
    const glm::vec4 red = MyExtensions::hexToColor("#FF0000");
    EXPECT_EQ(red, glm::vec4(1, 0, 0, 1));
    // Eight digits carry alpha last, here 80 hex or 128; with six digits, as above, alpha is 1.
    EXPECT_FLOAT_EQ(MyExtensions::hexToColor("0x00FF0080").a, 128.0f / 255.0f);
    EXPECT_THROW(MyExtensions::hexToColor("#FFF"), std::invalid_argument);
    EXPECT_THROW(MyExtensions::hexToColor("GG0000"), std::invalid_argument);
}

TEST(Extensions, TimeStamps) {
    const DateTime day2{1970, 1, 2, 0, 0, 0, true};
    const DateTime day2_late{1970, 1, 2, 23, 59, 59, true};
    EXPECT_EQ(MyExtensions::Get_TimeStamp(day2), 86400);
    // 86400 + 86399 = 172799 seconds, and dividing by 86400 leaves whole day 1; the next check
    // gives the start of that same day in seconds.
    EXPECT_EQ(MyExtensions::Get_TimeStamp_Day(day2_late), 1);
    EXPECT_EQ(MyExtensions::Get_TimeStamp_Not_Second(day2_late), 86400);
    EXPECT_EQ(MyExtensions::Get_Sub_Second(day2_late, day2), 86399);
    // Only 36 hours lie between the two, yet the answer is 2: calendar dates are subtracted and
    // the time of day is ignored. 2024 is a leap year, so 29 February lies in between.
    EXPECT_EQ(MyExtensions::Get_Sub_Day(DateTime{2024, 3, 1, 0, 0, 0, true}, DateTime{2024, 2, 28, 12, 0, 0, true}), 2);
    const DateTime back = MyExtensions::TimeStamp_To_Date(1700000000);
    EXPECT_EQ(back.year, 2023);
    EXPECT_EQ(back.month, 11);
    EXPECT_EQ(back.day, 14);
    // The round trip also covers the time of day, 22:13:20, which the field checks above leave
    // out.
    EXPECT_EQ(MyExtensions::Get_TimeStamp(back), 1700000000);
}
