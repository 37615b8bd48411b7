#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace engine {

// The game trace: one JSON object per line, {"frame":F,"t":T,"event":NAME, ...fields}, with the
// frame count and the game time of the moment. Off (every call cheap and silent) until a file or
// a sink is given. The trace belongs to the running engine: the app or a test opens it in its
// engine and closes it before the engine goes (an engine that goes first closes its file, every
// line written); another engine has a trace of its own. With no engine a debug build stops; a
// release build traces nothing (open answers false, close true).
class Trace {
public:
    static constexpr int kDefaultEvery = 10;

    // Opens (truncates) the file, mode 0600; false with a logged error when it cannot be written.
    static bool open(const std::string& path);
    // Lines go to the sink instead of a file (tests).
    static void set_sink(std::function<void(const std::string& line)> sink);
    // Ends the trace. False when the file is incomplete: it could not be opened, or a write or
    // the close failed (a full disk); the first failure is logged once and the lines after it
    // are dropped while the run goes on.
    static bool close();
    // Why the last trace file is incomplete, "" when it is whole.
    static std::string failure();
    static bool enabled();

    static void event(std::string_view name, const nlohmann::json& fields = nlohmann::json::object());

    // Positions are sampled every N frames (N >= 1).
    static void set_every(int frames);
    static int every();
    static bool positions_due();

private:
    static void fail(const std::string& why);
};

}  // namespace engine
