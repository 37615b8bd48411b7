#include "engine/core/Trace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/PrivateFile.h"
#include "engine/core/RunContext.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// The run's piece: where its lines go and whether they all got there.
struct TraceState {
    std::FILE* file = nullptr;
    std::string path;
    std::string failure;  // why the file is incomplete; "" while every line landed
    std::function<void(const std::string&)> sink;
    int every = Trace::kDefaultEvery;

    TraceState() = default;
    TraceState(const TraceState&) = delete;
    TraceState& operator=(const TraceState&) = delete;
    // An engine that goes with its trace open keeps every line it wrote: each was flushed already.
    ~TraceState() {
        if (file) std::fclose(file);
    }
    bool on() const { return file || sink; }
};

TraceState* run_trace() { return RunContext::current_part<TraceState>("the trace (Trace)"); }
}  // namespace

bool Trace::open(const std::string& path) {
    TraceState* s = run_trace();
    if (!s) return false;
    close();
    s->failure.clear();
    std::string why;
    s->file = PrivateFile::open(path, PrivateFile::Mode::Truncate, &why);
    if (!s->file) {
        s->failure = "cannot write " + why;
        Log::error("trace: " + s->failure);
        return false;
    }
    s->path = path;
    return true;
}

void Trace::set_sink(std::function<void(const std::string& line)> sink) {
    TraceState* s = run_trace();
    if (!s) return;
    close();
    s->failure.clear();
    s->sink = std::move(sink);
}

void Trace::fail(const std::string& why) {
    TraceState* s = run_trace();
    if (s && s->failure.empty()) {
        s->failure = "writing " + s->path + " failed: " + why;
        Log::error("trace: " + s->failure + "; the trace stops here");
    }
}

bool Trace::close() {
    TraceState* s = run_trace();
    if (!s) return true;  // no run, no trace to lose
    if (s->file) {
        // A full disk may only show when the last bytes leave the buffer.
        if (std::fflush(s->file) != 0) fail(std::strerror(errno));
        if (std::fclose(s->file) != 0) fail(std::strerror(errno));
    }
    s->file = nullptr;
    s->sink = nullptr;
    return s->failure.empty();
}

std::string Trace::failure() {
    const TraceState* s = run_trace();
    return s ? s->failure : std::string();
}

bool Trace::enabled() {
    const TraceState* s = run_trace();
    return s && s->on();
}

void Trace::event(std::string_view name, const nlohmann::json& fields) {
    TraceState* s = run_trace();
    if (!s || !s->on()) return;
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
    if (s->sink) s->sink(text);
    if (s->file) {
        // Each line reaches the file at once, so a crash loses nothing before it.
        if (std::fwrite(text.data(), 1, text.size(), s->file) != text.size() || std::fputc('\n', s->file) == EOF ||
            std::fflush(s->file) != 0) {
            fail(std::strerror(errno));
            std::fclose(s->file);
            s->file = nullptr;
        }
    }
}

void Trace::set_every(int frames) {
    if (TraceState* s = run_trace()) s->every = frames < 1 ? 1 : frames;
}
int Trace::every() {
    const TraceState* s = run_trace();
    return s ? s->every : kDefaultEvery;
}

bool Trace::positions_due() {
    const TraceState* s = run_trace();
    return s && s->on() && Time::frame_count() % s->every == 0;
}

}  // namespace engine
