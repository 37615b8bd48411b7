#include "engine/core/RunContext.h"

#include <string>

#include "engine/core/Check.h"

namespace engine {
namespace {
// The one lookup root of the static calls: the running engine. Process-wide by nature, since a
// static call carries no engine of its own.
RunContext* g_current = nullptr;
}  // namespace

RunContext::RunContext() : previous_(g_current) { g_current = this; }

RunContext::~RunContext() {
    // The last made first: a piece may still use the ones made before it while it goes.
    while (!parts_.empty()) {
        auto piece = std::move(parts_.back().piece);
        parts_.pop_back();
    }
    g_current = previous_;
}

RunContext* RunContext::current() { return g_current; }

void RunContext::report_no_run(std::string_view what) {
    OR_EXPECT(current() != nullptr,
              "no engine is running; " + std::string(what) + " belong to one: build an engine::Engine before calling game code");
}

}  // namespace engine
