#pragma once
#include <cstddef>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Debug log with one global switch. Where lines go:
//   - a sink, when one is installed (tests): every line, and nothing else;
//   - otherwise the log file, when one is open (the game keeps it in its data directory), and the
//     console (stderr) while console mirroring is on (the default until the game says otherwise).
// Errors are written whatever the switch says, and always reach the console too: they are what
// the player or operator must see.
class Log {
public:
    static void set_enabled(bool enabled);
    static bool enabled();
    static void line(std::string_view text);
    // Always printed, even with the switch off: failures the player or operator must see.
    static void error(std::string_view text);

    using Sink = std::function<void(std::string_view)>;
    // Replaces the file and the console as the destination; an empty sink restores them.
    static void set_sink(Sink sink);

    // Opens (truncates) the log file; a file left by the previous run is kept beside it as
    // path + ".1", so the lines before a crash survive the next start. Every line is flushed as
    // it is written. False, with the reason in error, when the file cannot be written.
    static bool open_file(const std::string& path, std::string* error = nullptr);
    static void close_file();
    static std::string file_path();  // empty while no file is open
    // A file stops growing at this size (one last line says so), so a long soak cannot fill the disk.
    static constexpr std::size_t kDefaultFileLimit = 8u << 20;
    static void set_file_limit(std::size_t bytes);

    // Debug lines also on stderr.
    static void set_console(bool mirror);
    static bool console();

    template <class... Args>
    static void info(const Args&... args) {
        if (!enabled()) return;
        std::ostringstream out;
        (out << ... << args);
        line(out.str());
    }
};

}  // namespace engine
