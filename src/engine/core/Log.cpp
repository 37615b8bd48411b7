#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
bool g_enabled = true;
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
void emit(std::string_view text) {
    if (sink()) {
        sink()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fputc('\n', stderr);
}
}  // namespace

void Log::set_enabled(bool enabled) { g_enabled = enabled; }
bool Log::enabled() { return g_enabled; }
void Log::line(std::string_view text) {
    if (g_enabled) emit(text);
}
void Log::error(std::string_view text) { emit(text); }
void Log::set_sink(Sink s) { sink() = std::move(s); }

}  // namespace engine
