/*
 * Writes analytics records to a file opened for appending, one stamped JSON object per line. The
 * constructor opens the file, write() adds to it and release() closes it. A null file pointer
 * means that nothing can be recorded, and the readiness answer follows from it.
 */
#include "engine/services/JsonLinesAnalytics.h"

#include <cstdio>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"

namespace engine {

namespace {
std::string utc_stamp() {
    const DateTime d = DateTime::now_utc();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
}
}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(const std::filesystem::path& dir) {
    if (dir.empty()) {
        fail("no data directory");
        return;
    }
    std::string why;
    if (!DataDirectory::prepare(dir, &why)) {
        fail(why);
        return;
    }
    path_ = dir / kFileName;
    file_ = PrivateFile::open(path_.string(), PrivateFile::Mode::Append);
    if (!file_) fail("cannot open " + path_.string());
}

JsonLinesAnalytics::~JsonLinesAnalytics() { release(); }

void JsonLinesAnalytics::release() {
    // Clearing the pointer makes a second call harmless, as when the destructor runs after an
    // explicit release.
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

void JsonLinesAnalytics::fail(const std::string& why) {
    Log::error("analytics: events are not recorded: " + why);
}

void JsonLinesAnalytics::write(const nlohmann::json& record) {
    if (!file_) return;
    nlohmann::json line = record;
    line["utc"] = utc_stamp();
    line["t"] = Time::time();
    // Names are the game's own, but a stray byte must not cost the line.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0) {
        // Closing the file after a failed write makes later calls return early, so the error is
        // logged once and not per record.
        fail("writing " + path_.string() + " failed");
        release();
    }
}

}  // namespace engine
