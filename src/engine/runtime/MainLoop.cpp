/*
 * Turns clock readings into frame durations in one shared tick, driven natively by a blocking loop
 * on the stack and in the browser by a callback that owns a heap copy of the same state. Both
 * drivers stop at the first false from the frame callback, then call the done callback if one was
 * given.
 */
#include "engine/runtime/MainLoop.h"

#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "engine/core/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
constexpr float kFirstFrame = 1.0f / 60.0f;

struct Loop {
    MainLoop::Frame frame;
    std::function<void()> done;
    Clock::time_point previous{};
    bool first = true;

    // One frame; false once the loop is over.
    bool tick(Clock::time_point begin) {
        // On the first tick previous still holds the clock's epoch, so a difference would be
        // meaningless.
        const float dt = first ? kFirstFrame : std::chrono::duration<float>(begin - previous).count();
        first = false;
        previous = begin;
        return frame(dt);
    }
};

#ifdef __EMSCRIPTEN__
void browser_frame(void* arg) {
    auto* loop = static_cast<Loop*>(arg);
    if (loop->tick(Clock::now())) return;
    emscripten_cancel_main_loop();
    if (loop->done) loop->done();
    // run() gave up the pointer when it registered this callback, so the last frame frees it,
    // after done, which is stored inside it.
    delete loop;
}
#endif
}  // namespace

void MainLoop::run(Frame frame, std::function<void()> done) {
#ifdef __EMSCRIPTEN__
    // Frame rate 0: the browser's animation frames; no simulated infinite loop, so run() returns.
    emscripten_set_main_loop_arg(&browser_frame, new Loop{std::move(frame), std::move(done)}, 0, false);
#else
    Loop loop{std::move(frame), std::move(done)};
    for (;;) {
        // Read before the tick so that the frame's own work counts towards the interval: at 50 fps
        // a 5 ms frame sleeps about 15 ms, and one longer than 20 ms does not sleep.
        const auto begin = Clock::now();
        if (!loop.tick(begin)) break;
        if (const int fps = Time::target_frame_rate(); fps > 0)
            std::this_thread::sleep_until(begin + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)));
    }
    if (loop.done) loop.done();
#endif
}

}  // namespace engine
