#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

// Debug log with one global switch. Lines go to stderr unless a sink is installed (tests).
class Log {
public:
    static void set_enabled(bool enabled);
    static bool enabled();
    static void line(std::string_view text);
    // Always printed, even with the switch off: failures the player or operator must see.
    static void error(std::string_view text);

    using Sink = std::function<void(std::string_view)>;
    // Replaces stderr as the destination; an empty sink restores stderr.
    static void set_sink(Sink sink);

    template <class... Args>
    static void info(const Args&... args) {
        if (!enabled()) return;
        std::ostringstream out;
        (out << ... << args);
        line(out.str());
    }
};

}  // namespace engine
