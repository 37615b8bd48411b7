#include "engine/core/Trace.h"

#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct TraceState {
    std::unique_ptr<std::ofstream> file;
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
    auto f = std::make_unique<std::ofstream>(path, std::ios::out | std::ios::trunc);
    if (!*f) {
        Log::error("trace: cannot write " + path + "; the run goes on without a trace");
        return false;
    }
    state().file = std::move(f);
    return true;
}

void Trace::set_sink(std::function<void(const std::string& line)> sink) {
    close();
    state().sink = std::move(sink);
}

void Trace::close() {
    auto& s = state();
    if (s.file) s.file->flush();
    s.file.reset();
    s.sink = nullptr;
}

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
        *s.file << text << '\n';
        s.file->flush();
    }
}

void Trace::set_every(int frames) { state().every = frames < 1 ? 1 : frames; }
int Trace::every() { return state().every; }

bool Trace::positions_due() { return enabled() && Time::frame_count() % state().every == 0; }

}  // namespace engine
