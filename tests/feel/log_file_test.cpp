// The debug log's file: every line flushed as it is written, errors included, and a size cap
// that keeps a long run from filling the disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"

namespace {

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct Log_File : ::testing::Test {
    // One folder per test and process: CTest runs the cases of this file side by side.
    std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                                ("feel_log_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                                 "_" + std::to_string(::getpid()));
    void SetUp() override {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Log::set_console(false);
    }
    void TearDown() override {
        engine::Log::close_file();
        std::filesystem::remove_all(dir);
        engine::Log::set_file_limit(engine::Log::kDefaultFileLimit);
        engine::Log::set_console(true);
        engine::Log::set_enabled(true);
    }
};

TEST_F(Log_File, LinesAndErrorsLandAtOnceAndTheSwitchStopsOnlyTheLines) {
    ASSERT_TRUE(engine::Log::open_file((dir / "debug.log").string()));
    engine::Log::info("race: ", 3, " runners");
    engine::Log::set_enabled(false);
    engine::Log::info("hidden");
    engine::Log::error("store: disk full");
    // Read while the file is still open: nothing waits in a buffer for a crash to lose.
    EXPECT_EQ(Read(dir / "debug.log"), "race: 3 runners\nstore: disk full\n");
}

TEST_F(Log_File, AFullFileSaysSoOnceAndTakesNoMore) {
    engine::Log::set_file_limit(64);
    ASSERT_TRUE(engine::Log::open_file((dir / "debug.log").string()));
    for (int i = 0; i < 50; ++i) engine::Log::info("line ", i);
    const std::string text = Read(dir / "debug.log");
    EXPECT_LT(text.size(), 64u + 80u);
    EXPECT_EQ(text.find("line 0\n"), 0u);
    EXPECT_NE(text.find("the file is full"), std::string::npos);
    EXPECT_EQ(text.find("line 49"), std::string::npos);
}

TEST_F(Log_File, TheLastRunsFileIsKeptAndAnUnwritablePathIsReported) {
    ASSERT_TRUE(engine::Log::open_file((dir / "debug.log").string()));
    engine::Log::info("first run");
    ASSERT_TRUE(engine::Log::open_file((dir / "debug.log").string()));
    engine::Log::info("second run");
    EXPECT_EQ(Read(dir / "debug.log.1"), "first run\n");
    EXPECT_EQ(Read(dir / "debug.log"), "second run\n");
    std::string why;
    EXPECT_FALSE(engine::Log::open_file((dir / "missing" / "debug.log").string(), &why));
    EXPECT_NE(why.find("missing"), std::string::npos);
    EXPECT_TRUE(engine::Log::file_path().empty());
}

}  // namespace
