/*
 * Collects analytics records in a vector instead of sending them, so that a test can read back
 * what was logged and whether release was called.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/services/Analytics.h"

namespace engine {

// Keeps every record in memory, for tests.
class MemoryAnalytics final : public Analytics {
public:
    explicit MemoryAnalytics(Readiness readiness = Readiness::Available) : readiness_(readiness) {}

    const std::vector<nlohmann::json>& records() const { return records_; }
    // The names of the logged events, in order.
    std::vector<std::string> events() const {
        // Records without an "event" key are skipped, so the result can be shorter than records().
        std::vector<std::string> out;
        for (const auto& r : records_)
            if (r.contains("event")) out.push_back(r["event"].get<std::string>());
        return out;
    }
    void clear() { records_.clear(); }
    bool released() const { return released_; }
    // Only sets the flag: the records stay readable afterwards, and clear() does not reset it.
    void release() override { released_ = true; }

protected:
    Readiness readiness() const override { return readiness_; }
    void write(const nlohmann::json& record) override { records_.push_back(record); }

private:
    Readiness readiness_;
    std::vector<nlohmann::json> records_;
    bool released_ = false;
};

}  // namespace engine
