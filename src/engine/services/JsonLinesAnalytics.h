#pragma once
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/services/Analytics.h"

namespace engine {

// Appends each record as one JSON line to "analytics.jsonl" in the data directory, with the UTC
// time ("utc") and the game time ("t") of the moment, flushed line by line so a crash loses at
// most the line being written. A directory or file that cannot be written gives one log line and
// the readiness UnavailableOther; the game goes on and the records are dropped.
class JsonLinesAnalytics final : public Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    explicit JsonLinesAnalytics(const std::filesystem::path& dir);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    const std::filesystem::path& file_path() const { return path_; }
    bool writable() const { return file_ != nullptr; }
    void release() override;

protected:
    Readiness readiness() const override { return file_ ? Readiness::Available : Readiness::UnavailableOther; }
    void write(const nlohmann::json& record) override;

private:
    void fail(const std::string& why);

    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

}  // namespace engine
