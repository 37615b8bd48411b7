// The game trace and the input script.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Runner_World.h"
#include "app/InputScript.h"
#include "engine/core/Trace.h"

using namespace runner_test;

namespace {
// The parser throws on malformed text, so a broken trace line fails the test here instead of being
// skipped.
std::vector<nlohmann::json> Capture_Lines(std::vector<std::string>& raw) {
    std::vector<nlohmann::json> out;
    for (auto& l : raw) out.push_back(nlohmann::json::parse(l));
    return out;
}
}  // namespace

TEST(GameTrace, LinesCarryFrameTimeAndEventAndTheFieldsCannotOverrideThem) {
    World w;
    std::vector<std::string> raw;
    EXPECT_FALSE(engine::Trace::enabled());
    engine::Trace::event("ignored");  // off: nothing happens
    // The sink writes into the local raw, so the trace has to be closed before that vector goes
    // away.
    engine::Trace::set_sink([&](const std::string& l) { raw.push_back(l); });
    w.frames(3);
    // Two of these fields carry names that the trace fills in itself. Its own values must win: the
    // line reads frame 3 and event "death", not 99 and "x".
    engine::Trace::event("death", {{"runner", "Player"}, {"frame", 99}, {"event", "x"}});
    engine::Trace::event("plain");
    engine::Trace::close();
    engine::Trace::event("after close");
    const auto lines = Capture_Lines(raw);
    // Four events are sent, but the first comes before the sink is set and the last after the
    // close.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "death");
    EXPECT_EQ(lines[0]["frame"], 3);
    // Three frames at 60 per second put the game clock at 0.05 seconds.
    EXPECT_NEAR(lines[0]["t"].get<double>(), 3.0 / 60.0, 1e-6);
    EXPECT_EQ(lines[0]["runner"], "Player");
    EXPECT_EQ(lines[1]["event"], "plain");
    for (auto& l : raw) EXPECT_EQ(l.find('\n'), std::string::npos) << "one object per line";
}

TEST(GameTrace, AnUnwritableFileIsReportedAndTheTraceStaysOff) {
    World w;  // the trace belongs to the running engine
    // The directory does not exist, so the file cannot be created.
    EXPECT_FALSE(engine::Trace::open("/nonexistent-dir/for/sure/t.jsonl"));
    EXPECT_FALSE(engine::Trace::enabled());
}

TEST(GameTrace, PositionsOfEveryRunnerEveryNFrames) {
    World w;
    flat_floor(w);
    w.player();
    w.ai({3.0f, 0.0f, 0.0f}, "AI_1");
    auto& hidden = w.ai({-3.0f, 0.0f, 0.0f}, "AI_2");
    // The hidden runner stays in the scene, so its absence from the trace shows that inactive
    // runners are passed over.
    hidden.game_object().set_active(false);
    const std::string path = testing::TempDir() + "runner_trace_positions.jsonl";
    ASSERT_TRUE(engine::Trace::open(path));
    engine::Trace::set_every(5);
    w.frames(20);
    // Closed before the file is read back, so that no sample is still waiting to be written.
    engine::Trace::close();
    // The interval is set through a static call, so it goes back to 10 instead of staying at 5 for
    // later tests.
    engine::Trace::set_every(10);

    std::ifstream in(path);
    std::string line;
    std::vector<long> frames_player, frames_ai;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line);
        // Other events may share the file; only the position samples matter here.
        if (j["event"] != "pos") continue;
        ASSERT_EQ(j["p"].size(), 3u);
        if (j["runner"] == "Player") frames_player.push_back(j["frame"]);
        if (j["runner"] == "AI_1") frames_ai.push_back(j["frame"]);
        EXPECT_NE(j["runner"], "AI_2") << "hidden runners are not sampled";
    }
    EXPECT_EQ(frames_player, (std::vector<long>{5, 10, 15, 20}));
    // Equal lists mean that both runners are sampled in the same frames.
    EXPECT_EQ(frames_ai, frames_player);
    std::remove(path.c_str());
}

TEST(InputScript, ParsesGoodLinesAndReportsEachBadOneWithItsNumber) {
    app::InputScript s;
    s.load_text(
        "{\"t\":1.5,\"move\":[0,1]}\n"
        "\n"
        "# a comment\n"
        "{\"t\":2,\"jump\":true}\n"
        "not json\n"
        "{\"move\":[0,1]}\n"
        "{\"t\":-1,\"jump\":true}\n"
        "{\"t\":3,\"move\":[1]}\n"
        "{\"t\":3,\"jump\":\"yes\"}\n"
        "{\"t\":3}\n"
        "[1,2]\n"
        "{\"t\":0.5,\"click\":\"Btn_Play\"}\n"
        "{\"t\":4,\"move\":[5,-5],\"jump\":false}",
        "s.jsonl");
    // Of the 13 lines, 1, 4, 12 and 13 are good. The blank line and the comment are skipped
    // without an error, and the last line needs no line break.
    ASSERT_EQ(s.entries().size(), 4u);
    EXPECT_EQ(s.entries()[0].click, "Btn_Play") << "entries are ordered by time";
    EXPECT_EQ(s.entries()[1].move, glm::vec2(0, 1));
    // has_jump tells an entry that says nothing about jumping from one that sets it to false, as
    // the last entry does.
    EXPECT_TRUE(s.entries()[2].has_jump && s.entries()[2].jump);
    EXPECT_EQ(s.entries()[3].move, glm::vec2(1, -1)) << "clamped to [-1, 1]";
    EXPECT_TRUE(s.entries()[3].has_jump && !s.entries()[3].jump);
    const std::vector<int> bad_lines{5, 6, 7, 8, 9, 10, 11};
    ASSERT_EQ(s.errors().size(), bad_lines.size());
    // Searching back from position 0 matches only at the very start, so each message must begin
    // like "s.jsonl:5:". Blank and comment lines count in the numbering.
    for (std::size_t i = 0; i < bad_lines.size(); ++i)
        EXPECT_EQ(s.errors()[i].rfind("s.jsonl:" + std::to_string(bad_lines[i]) + ":", 0), 0u) << s.errors()[i];
}

TEST(InputScript, AMissingFileIsReportedAndPlaysNothing) {
    app::InputScript s;
    EXPECT_FALSE(s.load_file("/nonexistent-dir/input.jsonl"));
    // With no entries there is nothing left to play, so the script counts as finished from the
    // start.
    EXPECT_TRUE(s.finished());
}

TEST(InputScript, PlaysOnTheGameClockIntoTheRunner) {
    World w;
    flat_floor(w);
    // Added to the engine, the script advances with the frames that the world runs.
    auto& script = w.engine.add<app::InputScript>();
    std::vector<std::string> clicks;
    script.set_click_handler([&](const std::string& name) { clicks.push_back(name); });
    script.load_text(
        "{\"t\":0.5,\"move\":[0,1]}\n"
        "{\"t\":1.5,\"move\":[0,0]}\n"
        "{\"t\":2,\"jump\":true}\n"
        "{\"t\":2.2,\"jump\":false}\n"
        "{\"t\":3,\"click\":\"Btn_Play\"}\n");
    auto& cc = w.player();
    // Stops just short of the first entry at 0.5 seconds, so the input must still be zero.
    w.seconds(0.49f);
    EXPECT_EQ(cc.m_Player_Input_Manager->m_Move, glm::vec2(0.0f));
    // The clock reaches 1.5. The input was held from 0.5 to 1.5, and one second at 4 units per
    // second gives z = 4.
    w.seconds(1.01f);
    EXPECT_NEAR(cc.transform().position().z, 4.0f, 0.1f) << "one second of (0, 1)";
    const float y0 = cc.transform().position().y;
    // The clock is at 2.2, still early in the flight that began at 2 and ahead of the click at 3.
    w.seconds(0.7f);
    EXPECT_GT(cc.transform().position().y, y0 + 1.0f) << "the jump at t = 2";
    EXPECT_TRUE(clicks.empty());
    w.seconds(1.0f);
    EXPECT_EQ(clicks, std::vector<std::string>{"Btn_Play"});
    EXPECT_TRUE(script.finished());
}
