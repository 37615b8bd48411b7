#pragma once
// Older standard libraries (the browser build's) have coroutines only under std::experimental.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, GameSeconds, UnscaledSeconds, NextFrame, Until };
    Kind kind = Kind::None;
    float remaining = 0.0f;
    long since_frame = 0;
    std::function<bool()> until;
};

// A timed routine: a C++20 coroutine run by the Scheduler.
//   co_await seconds(1.5f);          game clock (frozen by a time scale of 0)
//   co_await unscaled_seconds(1.0f); unscaled clock
//   co_await next_frame();
//   co_await until([&] { return done; });
// When a condition captures something with a destructor (a shared pointer), hold the awaiter in
// a named variable (auto w = until(...); co_await w;): GCC 12 destroys a temporary one twice.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

long routine_frame_now();

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept {
        return (wait.kind == RoutineWait::Kind::GameSeconds || wait.kind == RoutineWait::Kind::UnscaledSeconds) &&
               wait.remaining <= 0.0f;
    }
    void await_suspend(Routine::Handle h) {
        wait.since_frame = routine_frame_now();
        h.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};

inline RoutineAwaiter seconds(float s) { return {{RoutineWait::Kind::GameSeconds, s, 0, {}}}; }
inline RoutineAwaiter unscaled_seconds(float s) { return {{RoutineWait::Kind::UnscaledSeconds, s, 0, {}}}; }
inline RoutineAwaiter next_frame() { return {{RoutineWait::Kind::NextFrame, 0.0f, 0, {}}}; }
inline RoutineAwaiter until(std::function<bool()> pred) { return {{RoutineWait::Kind::Until, 0.0f, 0, std::move(pred)}}; }

}  // namespace engine
