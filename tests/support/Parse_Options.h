#pragma once
// The game's command line as a test gives it: the words after the program's name, parsed into
// options with CLI11's help and error text kept off the test's output.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace test_options {

// What parse_options returns: an exit code when the program would stop at once.
inline std::optional<int> Parse(std::vector<std::string> args, app::AppOptions& o) {
    args.insert(args.begin(), "obstacle-rush");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const auto stop = app::parse_options(static_cast<int>(argv.size()), argv.data(), o);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    return stop;
}

}  // namespace test_options
