// The analytics sinks: JSON lines in the data directory, and what happens when it cannot be
// written.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/MemoryAnalytics.h"

namespace {

namespace fs = std::filesystem;
using engine::Analytics;

// The file-backed sink is run against real directories under the system's temporary path and its
// output is read back as JSON, while the in-memory sink is checked directly. Fresh_Dir puts the
// process id in the name so that parallel runs do not share a directory, and it removes leftovers
// without creating anything, so a test either lets the sink make the path or creates it itself.
// Tests that use a directory delete it at the end.
fs::path Fresh_Dir(const std::string& name) {
    const fs::path dir = fs::temp_directory_path() / ("or_analytics_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    return dir;
}

// A missing file gives an empty list, while a line that is not valid JSON makes the parser throw,
// so a half-written record fails the test.
std::vector<nlohmann::json> Lines(const fs::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics_Sink, EventsAndPropertiesAreAppendedAsJsonLinesAcrossRuns) {
    engine::Engine e;  // records carry the run's game time
    const fs::path dir = Fresh_Dir("lines");
    {
        // Neither the directory nor its parent exists yet, so being writable means the sink has
        // created the whole path.
        engine::JsonLinesAnalytics a(dir / "sub");
        EXPECT_TRUE(a.writable());
        a.log_event("V_12_TOTAL_PLAY_0_001");
        a.log_event(Analytics::kEventLevelStart, Analytics::kParameterLevel, 3);
        a.set_user_property(Analytics::kUserPropertySignUpMethod, "Google");
    }
    {
        // The first sink is gone by now. Opening the same file again has to append: three records
        // from the first run and one from this give the four expected below.
        engine::JsonLinesAnalytics again(dir / "sub");
        again.log_event("SECOND_RUN");
    }
    const auto lines = Lines(dir / "sub" / engine::JsonLinesAnalytics::kFileName);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["event"], "V_12_TOTAL_PLAY_0_001");
    EXPECT_TRUE(lines[0].contains("utc"));
    EXPECT_EQ(lines[1]["params"]["level"], 3);
    EXPECT_EQ(lines[2]["user_property"], "sign_up_method");
    EXPECT_EQ(lines[2]["value"], "Google");
    EXPECT_EQ(lines[3]["event"], "SECOND_RUN");
    fs::remove_all(dir);
}

TEST(Analytics_Sink, AnUnwritableDirectoryIsNotReadyAndDropsEventsQuietly) {
    const fs::path dir = Fresh_Dir("blocked");
    fs::create_directories(dir);
    std::ofstream(dir / "file") << "x";  // a file where the directory should be
    engine::Engine e;
    auto& a = e.add<engine::JsonLinesAnalytics>(dir / "file");
    EXPECT_FALSE(a.writable());
    std::optional<Analytics::Readiness> r;
    a.check_dependencies([&](Analytics::Readiness got) { r = got; });
    EXPECT_FALSE(r) << "the answer comes in a later frame";
    // Stepping the engine delivers the stored answer, which is why the sink was added as a service
    // and not built on its own.
    e.step(1.0f / 60.0f);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, Analytics::Readiness::UnavailableOther);
    // Nothing is left to compare here; the call only has to return without throwing.
    a.log_event("DROPPED");
    fs::remove_all(dir);
}

TEST(Analytics_Sink, CollectionSwitchedOffRecordsNothing) {
    engine::MemoryAnalytics m;
    m.log_event("A");
    m.set_collection_enabled(false);
    m.log_event("B");
    // Switching collection on again does not bring back B, so events logged while it is off are
    // dropped and not queued.
    m.set_collection_enabled(true);
    m.log_event("C");
    EXPECT_EQ(m.events(), (std::vector<std::string>{"A", "C"}));
}

}  // namespace
