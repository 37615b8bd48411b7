/*
 * Gives the tests a log they can question, by pointing the log's sink at a vector for as long as
 * the capture lives.
 */
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace structure_test {

// Collects every log line (debug and error) while alive.
struct Log_Capture {
    std::vector<std::string> lines;
    Log_Capture() {
        engine::Log::set_sink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~Log_Capture() { engine::Log::set_sink({}); }
    // The sink holds this object's address, and a copy's destructor would clear the sink while the
    // first capture still needs it.
    Log_Capture(const Log_Capture&) = delete;
    Log_Capture& operator=(const Log_Capture&) = delete;
    int count(const std::string& part) const {
        int n = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        for (const auto& l : lines) n += l.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
};

}  // namespace structure_test
