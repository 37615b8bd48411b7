/*
 * Turns failures into text: one function rethrows the exception in flight to read its message, the
 * other logs a broken invariant before it aborts or, under NDEBUG, returns false.
 */
#include "engine/core/Check.h"

#include <cstdlib>
#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace engine {

std::string current_exception_text() {
    try {
        // A bare throw with no exception in flight calls std::terminate, so call this only from a
        // handler.
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown exception";
    }
}

}  // namespace engine

namespace engine::detail {

bool expect_failed(const char* condition, std::string_view message, const char* file, int line) {
    std::string text = std::string(file) + ":" + std::to_string(line) + ": expected " + condition + ": ";
    text += message;
    Log::error(text);
#ifndef NDEBUG
    std::abort();
#else
    return false;
#endif
}

}  // namespace engine::detail
