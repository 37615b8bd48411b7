#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/Routine.h"

namespace engine {

class Object;
class Scheduler;

enum class Clock { Game, Unscaled };
enum class LoopType { Restart, Yoyo, Incremental };

// Handle of a tween or delayed call. Stale handles (finished, killed, other scheduler) are inert.
class Tween {
public:
    Tween() = default;
    bool is_active() const;
    explicit operator bool() const { return is_active(); }
    // Stops at once; the completion callback runs only when complete is true.
    void kill(bool complete = false);
    void pause();
    void play();
    bool is_paused() const;

    Tween& set_ease(Ease ease);
    Tween& set_delay(float seconds);
    Tween& set_unscaled(bool unscaled = true);
    Tween& set_loops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& on_update(std::function<void()> fn);
    Tween& on_complete(std::function<void()> fn);
    // The tween is dropped (without completing) once owner is destroyed.
    Tween& set_owner(const Object& owner);

    float duration() const;
    float elapsed() const;  // within the current loop
    int completed_loops() const;

private:
    friend class Scheduler;
    Tween(std::uint32_t sched, std::uint32_t slot, std::uint32_t gen) : sched_(sched), slot_(slot), gen_(gen) {}
    struct TweenEntry* entry() const;
    std::uint32_t sched_ = 0;
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// What a scheduler entry drives.
enum class TweenKind : std::uint8_t {
    Call,   // a delayed or repeating call: no value, the callback is the work
    Float,  // a float tween (from.x to to.x)
    Vec3,   // a vector tween (from to to)
};

struct TweenEntry {
    std::uint32_t gen = 0;
    bool used = false;
    bool started = false;
    bool paused = false;
    bool has_owner = false;
    TweenKind kind = TweenKind::Call;
    Clock clock = Clock::Game;
    Ease ease = Ease::OutQuad;
    LoopType loop_type = LoopType::Restart;
    int loops = 1;
    int loop_index = 0;
    long born_frame = 0;
    float delay = 0.0f;
    float duration = 0.0f;
    float elapsed = 0.0f;
    float period = -1.0f;  // repeating call period; < 0 for one-shot
    glm::vec3 from{0.0f};
    glm::vec3 to{0.0f};
    std::weak_ptr<int> owner;
    int owner_id = 0;
    std::string name;
    std::function<void(float)> set_f;
    std::function<void(const glm::vec3&)> set_v;
    std::function<float()> get_f;
    std::function<glm::vec3()> get_v;
    std::function<void()> on_update;
    std::function<void()> on_complete;
};

// The one scheduler of tweens, delayed calls, repeating calls by name and routines.
// Game-clock entries advance by the scaled delta (a time scale of 0 freezes them), unscaled ones
// by the real delta. Anything created in a frame first advances in the next frame's tick.
class Scheduler {
public:
    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // The running engine's scheduler; null when no engine runs.
    static Scheduler* current();

    Tween to(float from, float to, float duration, std::function<void(float)> setter);
    Tween to(glm::vec3 from, glm::vec3 to, float duration, std::function<void(const glm::vec3&)> setter);
    // The start value is read when the tween starts (after its delay).
    Tween to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween to(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
             float duration);
    Tween delayed_call(float delay, std::function<void()> fn, bool unscaled = false);

    // Calls by name on an owner, on the game clock.
    void invoke(const Object& owner, std::string name, float delay, std::function<void()> fn);
    void invoke_repeating(const Object& owner, std::string name, float first_delay, float period,
                          std::function<void()> fn);
    void cancel_invoke(const Object& owner, std::string_view name);
    void cancel_invoke(const Object& owner);
    bool is_invoking(const Object& owner, std::string_view name) const;

    // Runs the routine until its first wait right away; it is dropped when owner is destroyed.
    RoutineHandle start_routine(const Object* owner, Routine routine);
    void stop_routine(RoutineHandle h);
    void stop_routines(const Object& owner);
    bool routine_running(RoutineHandle h) const;

    // Drops every tween, call and routine linked to the owner, without completing them.
    void kill_all(const Object& owner);

    void tick(float game_delta, float unscaled_delta);
    std::size_t active_tweens() const { return active_; }
    std::size_t active_routines() const { return routines_.size(); }

private:
    friend class Tween;
    struct RoutineRecord {
        std::uint64_t id;
        Routine::Handle handle;
        std::weak_ptr<int> owner;
        bool has_owner;
        int owner_id;
    };

    Tween add(TweenEntry&& e);
    void free_slot(std::uint32_t slot);
    void apply(TweenEntry& e, float t);
    bool resume(std::size_t index);
    void tick_routines(float game_delta, float unscaled_delta);

    std::uint32_t id_;
    std::deque<TweenEntry> entries_;
    std::vector<std::uint32_t> free_;
    std::size_t active_ = 0;
    std::vector<RoutineRecord> routines_;
    std::uint64_t next_routine_ = 1;
};

}  // namespace engine
