#pragma once
#include <string>
#include <string_view>

// Invariants at an API boundary: loud in debug, defined in release.
//
//     if (!OR_EXPECT(engine != nullptr, "no engine is running; build an engine::Engine first"))
//         return nullptr;  // the defined fallback
//
// A debug build stops at a broken invariant, printing the condition, the place and the message
// (say how to fix the fault, not only what went wrong). A release build logs the same line as an
// error every time it happens and OR_EXPECT yields false, so the caller takes its fallback.
// Use it for faults of the program (a call in the wrong state, a missing engine), never for bad
// input or an absent optional piece: those have their own clear messages and fallbacks.
#define OR_EXPECT(cond, message) \
    (static_cast<bool>(cond) ? true : ::engine::detail::expect_failed(#cond, (message), __FILE__, __LINE__))

namespace engine {

// Inside a catch block: what the exception in flight says, or "an unknown exception" when it is
// not a std::exception. One catch (...) then reports every kind of failure the same way.
std::string current_exception_text();

}  // namespace engine

namespace engine::detail {
// Reports the broken invariant; aborts in debug builds, returns false in release builds.
bool expect_failed(const char* condition, std::string_view message, const char* file, int line);
}  // namespace engine::detail
