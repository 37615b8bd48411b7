#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct TraceState {
    std::FILE* file = nullptr;
    std::string path;
    std::string failure;  // why the file is incomplete; "" while every line landed
    std::function<void(const std::string&)> sink;
    int every = 10;
};
TraceState& state() {
    static TraceState s;
    return s;
}
}  // namespace

bool Trace::open(const std::string& path) {
    close();
    auto& s = state();
    s.failure.clear();
    std::string why;
    s.file = PrivateFile::open(path, PrivateFile::Mode::Truncate, &why);
    if (!s.file) {
        s.failure = "cannot write " + why;
        Log::error("trace: " + s.failure);
        return false;
    }
    s.path = path;
    return true;
}

void Trace::set_sink(std::function<void(const std::string& line)> sink) {
    close();
    state().failure.clear();
    state().sink = std::move(sink);
}

void Trace::fail(const std::string& why) {
    auto& s = state();
    if (s.failure.empty()) {
        s.failure = "writing " + s.path + " failed: " + why;
        Log::error("trace: " + s.failure + "; the trace stops here");
    }
}

bool Trace::close() {
    auto& s = state();
    if (s.file) {
        // A full disk may only show when the last bytes leave the buffer.
        if (std::fflush(s.file) != 0) fail(std::strerror(errno));
        if (std::fclose(s.file) != 0) fail(std::strerror(errno));
    }
    s.file = nullptr;
    s.sink = nullptr;
    return s.failure.empty();
}

const std::string& Trace::failure() { return state().failure; }

bool Trace::enabled() {
    const auto& s = state();
    return s.file || s.sink;
}

void Trace::event(std::string_view name, const nlohmann::json& fields) {
    if (!enabled()) return;
    nlohmann::json line = nlohmann::json::object();
    line["frame"] = Time::frame_count();
    line["t"] = Time::time();
    line["event"] = std::string(name);
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            // The three header keys belong to the trace itself.
            if (it.key() == "frame" || it.key() == "t" || it.key() == "event") continue;
            line[it.key()] = it.value();
        }
    } else if (!fields.is_null()) {
        line["value"] = fields;
    }
    // Text that is not valid UTF-8 (an odd object name) is replaced rather than thrown on.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto& s = state();
    if (s.sink) s.sink(text);
    if (s.file) {
        // Each line reaches the file at once, so a crash loses nothing before it.
        if (std::fwrite(text.data(), 1, text.size(), s.file) != text.size() || std::fputc('\n', s.file) == EOF ||
            std::fflush(s.file) != 0) {
            fail(std::strerror(errno));
            std::fclose(s.file);
            s.file = nullptr;
        }
    }
}

void Trace::set_every(int frames) { state().every = frames < 1 ? 1 : frames; }
int Trace::every() { return state().every; }

bool Trace::positions_due() { return enabled() && Time::frame_count() % state().every == 0; }

}  // namespace engine
