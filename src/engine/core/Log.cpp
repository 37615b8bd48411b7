/*
 * Routes log text to its destination through one shared state. Debug lines pass the switch first
 * and errors skip it, then both meet in emit, which hands the text to the sink alone or else to
 * the file and the console. The file side counts its own bytes and goes quiet at the limit until a
 * file is opened again. No lock guards the state, so callers on several threads must take turns.
 */
#include "engine/core/Log.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/PrivateFile.h"

namespace engine {
namespace {
struct State {
    bool enabled = true;
    bool console = true;
    Log::Sink sink;
    std::FILE* file = nullptr;
    std::string path;
    std::size_t written = 0;
    std::size_t limit = Log::kDefaultFileLimit;
    bool full = false;
};
// Process-wide on purpose: tools that run without an engine (the validator, start-up before the
// engine exists) log too, and the log file spans the whole program.
State& state() {
    static State s;
    return s;
}

void to_file(State& s, std::string_view text) {
    if (!s.file || s.full) return;
    // The 1 is the newline. The closing notice is not counted, so the file can end slightly above
    // the limit.
    if (s.written + text.size() + 1 > s.limit) {
        static constexpr std::string_view kFull = "log: the file is full; the rest of this run is not logged\n";
        std::fwrite(kFull.data(), 1, kFull.size(), s.file);
        std::fflush(s.file);
        s.full = true;
        return;
    }
    std::fwrite(text.data(), 1, text.size(), s.file);
    std::fputc('\n', s.file);
    // Flushing each line keeps it out of the stdio buffer, where a crash would lose it.
    std::fflush(s.file);
    s.written += text.size() + 1;
}

void to_console(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}

void emit(std::string_view text, bool always_on_console) {
    State& s = state();
    if (s.sink) {
        s.sink(text);
        return;
    }
    to_file(s, text);
    if (s.console || always_on_console) to_console(text);
}
}  // namespace

void Log::set_enabled(bool enabled) { state().enabled = enabled; }
bool Log::enabled() { return state().enabled; }
void Log::line(std::string_view text) {
    if (state().enabled) emit(text, false);
}
void Log::error(std::string_view text) { emit(text, true); }
void Log::set_sink(Sink s) { state().sink = std::move(s); }

bool Log::open_file(const std::string& path, std::string* error) {
    // Closing first means a failed open leaves no log file at all, and lines then go to the
    // console only.
    close_file();
    std::error_code ec;
    // An older ".1" is replaced. If the rename fails, the truncating open below discards the
    // previous run's lines.
    if (std::filesystem::exists(path, ec)) std::filesystem::rename(path, path + ".1", ec);  // best effort
    std::FILE* f = PrivateFile::open(path, PrivateFile::Mode::Truncate, error);
    if (!f) return false;
    State& s = state();
    s.file = f;
    s.path = path;
    s.written = 0;
    s.full = false;
    return true;
}

void Log::close_file() {
    State& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.path.clear();
}

std::string Log::file_path() { return state().path; }
// Takes effect from the next line, but a file already marked full stays so even if the limit is
// raised.
void Log::set_file_limit(std::size_t bytes) { state().limit = bytes; }
void Log::set_console(bool mirror) { state().console = mirror; }
bool Log::console() { return state().console; }

}  // namespace engine
