/*
 * Runs tweens, delayed calls and coroutine routines from one tick per frame. Tweens and calls
 * share a table of reusable slots, and a Tween handle finds its entry by scheduler id, slot and
 * generation, so a stale handle does nothing. Each tick advances the table first, then the
 * routines, which are resumed once their wait is over. Work tied to an owner ends when the owner's
 * life token expires, and exceptions from callbacks in the tick are logged instead of leaving it.
 */
#include "engine/tween/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/RunContext.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"

namespace engine {
namespace {
// Sixty frames of 1/60 s add up to a hair under one second in float: count that as one second.
constexpr float kEpsilon = 1e-5f;
// Unique for the process, not per run: a handle kept from one engine never matches another's.
std::uint32_t g_next_id = 1;

// Inside a catch block.
void report(const char* what) { Log::error(std::string("exception in ") + what + ": " + current_exception_text()); }
}  // namespace

long routine_frame_now() { return Time::frame_count(); }

// ---- handle ----

TweenEntry* Tween::entry() const {
    // The handle stores no pointer, because entries_ can move as it grows and the scheduler may be
    // gone. The generation must match as well, since the slot may by now hold another tween.
    Scheduler* s = Scheduler::current();
    if (!s || s->id_ != sched_ || sched_ == 0 || slot_ >= s->entries_.size()) return nullptr;
    TweenEntry& e = s->entries_[slot_];
    return (e.used && e.gen == gen_) ? &e : nullptr;
}

bool Tween::is_active() const { return entry() != nullptr; }

// With complete set, a tween jumps to the end of its current loop and skips the remaining ones,
// then on_complete runs. A repeating call keeps its function in on_update, so that is not run
// here.
void Tween::kill(bool complete) {
    TweenEntry* e = entry();
    if (!e) return;
    // Taken out before free_slot resets the entry, and called last, so the callback already sees
    // this tween as inactive.
    auto cb = complete ? std::move(e->on_complete) : std::function<void()>{};
    if (complete && e->kind != TweenKind::Call) {
        e->elapsed = e->duration;
        Scheduler::current()->apply(*e, 1.0f);
    }
    Scheduler::current()->free_slot(slot_);
    if (cb) cb();
}

void Tween::pause() {
    if (auto* e = entry()) e->paused = true;
}
void Tween::play() {
    if (auto* e = entry()) e->paused = false;
}
bool Tween::is_paused() const {
    auto* e = entry();
    return e && e->paused;
}
Tween& Tween::set_ease(Ease ease) {
    if (auto* e = entry()) e->ease = ease;
    return *this;
}
Tween& Tween::set_delay(float s) {
    if (auto* e = entry()) e->delay = s;
    return *this;
}
Tween& Tween::set_unscaled(bool u) {
    if (auto* e = entry()) e->clock = u ? Clock::Unscaled : Clock::Game;
    return *this;
}
Tween& Tween::set_loops(int loops, LoopType type) {
    if (auto* e = entry()) {
        // Zero counts as one pass; a negative number loops until the tween is killed.
        e->loops = loops == 0 ? 1 : loops;
        e->loop_type = type;
    }
    return *this;
}
Tween& Tween::on_update(std::function<void()> fn) {
    if (auto* e = entry()) e->on_update = std::move(fn);
    return *this;
}
Tween& Tween::on_complete(std::function<void()> fn) {
    if (auto* e = entry()) e->on_complete = std::move(fn);
    return *this;
}
Tween& Tween::set_owner(const Object& owner) {
    if (auto* e = entry()) {
        // The token tells when the owner has died; the id is what cancel_invoke and kill_all match
        // on.
        e->owner = owner.life_token();
        e->has_owner = true;
        e->owner_id = owner.instance_id();
    }
    return *this;
}
float Tween::duration() const {
    auto* e = entry();
    return e ? e->duration : 0.0f;
}
float Tween::elapsed() const {
    auto* e = entry();
    return e ? e->elapsed : 0.0f;
}
int Tween::completed_loops() const {
    auto* e = entry();
    // The final loop is not counted: a tween of three loops reaches 2 at most, and gives 0 once it
    // has finished.
    return e ? e->loop_index : 0;
}

// ---- scheduler ----

Scheduler::Scheduler() : id_(g_next_id++) {}
// The records hold bare coroutine handles, which free nothing by themselves, so each live frame is
// destroyed here, and with it the routine's locals.
Scheduler::~Scheduler() {
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
}

Scheduler* Scheduler::current() {
    const RunContext* run = RunContext::current();
    return run ? run->find<Scheduler>() : nullptr;
}

Tween Scheduler::add(TweenEntry&& e) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
        // The slot's generation must outlive the move, or handles to its earlier tweens could
        // match the new one.
        const std::uint32_t gen = entries_[slot].gen;
        entries_[slot] = std::move(e);
        entries_[slot].gen = gen;
    } else {
        slot = static_cast<std::uint32_t>(entries_.size());
        entries_.push_back(std::move(e));
    }
    TweenEntry& n = entries_[slot];
    n.used = true;
    n.born_frame = Time::frame_count();
    ++active_;
    return Tween(id_, slot, n.gen);
}

void Scheduler::free_slot(std::uint32_t slot) {
    TweenEntry& e = entries_[slot];
    if (!e.used) return;
    // Raising the generation turns every handle to the old tween stale, even before the slot is
    // used again.
    const std::uint32_t gen = e.gen + 1;
    e = TweenEntry{};
    e.gen = gen;
    free_.push_back(slot);
    --active_;
}

Tween Scheduler::to(float from, float to, float duration, std::function<void(float)> setter) {
    TweenEntry e;
    e.kind = TweenKind::Float;
    e.from = glm::vec3(from);
    e.to = glm::vec3(to);
    e.duration = duration;
    e.started = true;
    e.set_f = std::move(setter);
    return add(std::move(e));
}

Tween Scheduler::to(glm::vec3 from, glm::vec3 to, float duration, std::function<void(const glm::vec3&)> setter) {
    TweenEntry e;
    e.kind = TweenKind::Vec3;
    e.from = from;
    e.to = to;
    e.duration = duration;
    e.started = true;
    e.set_v = std::move(setter);
    return add(std::move(e));
}

// Leaves started false, so tick reads the start value through the getter when the tween first
// advances, after any delay, and not at creation.
Tween Scheduler::to(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    TweenEntry e;
    e.kind = TweenKind::Float;
    e.to = glm::vec3(end);
    e.duration = duration;
    e.get_f = std::move(getter);
    e.set_f = std::move(setter);
    return add(std::move(e));
}

Tween Scheduler::to(std::function<glm::vec3()> getter, std::function<void(const glm::vec3&)> setter, glm::vec3 end,
                    float duration) {
    TweenEntry e;
    e.kind = TweenKind::Vec3;
    e.to = end;
    e.duration = duration;
    e.get_v = std::move(getter);
    e.set_v = std::move(setter);
    return add(std::move(e));
}

Tween Scheduler::delayed_call(float delay, std::function<void()> fn, bool unscaled) {
    TweenEntry e;
    e.kind = TweenKind::Call;
    e.duration = delay;
    e.started = true;
    e.clock = unscaled ? Clock::Unscaled : Clock::Game;
    e.on_complete = std::move(fn);
    return add(std::move(e));
}

void Scheduler::invoke(const Object& owner, std::string name, float delay, std::function<void()> fn) {
    Tween t = delayed_call(delay, std::move(fn));
    t.set_owner(owner);
    // entry() and set_owner look through Scheduler::current(), so this must be called on the
    // scheduler of the current run.
    t.entry()->name = std::move(name);
}

void Scheduler::invoke_repeating(const Object& owner, std::string name, float first_delay, float period,
                                 std::function<void()> fn) {
    Tween t = delayed_call(first_delay, {});
    t.set_owner(owner);
    TweenEntry* e = t.entry();
    e->name = std::move(name);
    // A period of zero or more is what marks a call as repeating in tick; a zero or negative
    // argument means once per frame.
    e->period = period > 0.0f ? period : 0.0f;
    e->on_update = std::move(fn);  // repeating calls keep their function in on_update
}

void Scheduler::cancel_invoke(const Object& owner, std::string_view name) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        TweenEntry& e = entries_[i];
        // The name test limits this to calls made by invoke and invoke_repeating; an owned
        // delayed_call has no name and is left alone.
        if (e.used && e.kind == TweenKind::Call && e.has_owner && e.owner_id == owner.instance_id() && !e.name.empty() &&
            e.name == name)
            free_slot(i);
    }
}

void Scheduler::cancel_invoke(const Object& owner) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i) {
        TweenEntry& e = entries_[i];
        if (e.used && e.kind == TweenKind::Call && e.has_owner && e.owner_id == owner.instance_id() && !e.name.empty())
            free_slot(i);
    }
}

bool Scheduler::is_invoking(const Object& owner, std::string_view name) const {
    for (const TweenEntry& e : entries_)
        if (e.used && e.kind == TweenKind::Call && e.has_owner && e.owner_id == owner.instance_id() && e.name == name &&
            !e.owner.expired())
            return true;
    return false;
}

void Scheduler::kill_all(const Object& owner) {
    for (std::uint32_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].used && entries_[i].has_owner && entries_[i].owner_id == owner.instance_id()) free_slot(i);
    stop_routines(owner);
}

// Both kinds interpolate as vec3, a float using x alone. Incremental adds the whole loops already
// done: from 0 to 10, linear, at loop_index 2 and t = 0.5, gives 25. Yoyo runs odd loops
// backwards, so two loops end at the start value.
void Scheduler::apply(TweenEntry& e, float t) {
    float k;
    float offset = 0.0f;
    switch (e.loop_type) {
        case LoopType::Incremental:
            offset = static_cast<float>(e.loop_index);
            k = evaluate_ease(e.ease, t);
            break;
        case LoopType::Yoyo:
            k = evaluate_ease(e.ease, (e.loop_index % 2) ? 1.0f - t : t);
            break;
        default:
            k = evaluate_ease(e.ease, t);
    }
    const glm::vec3 v = e.from + (e.to - e.from) * (offset + k);
    if (e.kind == TweenKind::Float)
        e.set_f(v.x);
    else
        e.set_v(v);
}

void Scheduler::tick(float game_delta, float unscaled_delta) {
    const long frame = Time::frame_count();
    const std::size_t n = entries_.size();
    for (std::uint32_t i = 0; i < n; ++i) {
        TweenEntry* e = &entries_[i];
        // A tween does not advance in the frame it was created: one added in frame 10 first moves
        // in frame 11. This also covers one that a callback puts into a free slot further along in
        // this pass.
        if (!e->used || e->born_frame == frame || e->paused) continue;
        if (e->has_owner && e->owner.expired()) {
            free_slot(i);
            continue;
        }
        float dt = e->clock == Clock::Game ? game_delta : unscaled_delta;
        if (e->delay > 0.0f) {
            e->delay -= dt;
            if (e->delay > 0.0f) continue;
            // The time left over after the delay counts towards the tween: a delay of 0.010 and a
            // step of 0.016 leave 0.006.
            dt = -e->delay;
            e->delay = 0.0f;
        }
        const std::uint32_t gen = e->gen;
        try {
            if (!e->started) {
                e->started = true;
                if (e->kind == TweenKind::Float)
                    e->from = glm::vec3(e->get_f());
                else
                    e->from = e->get_v();
            }
            e->elapsed += dt;
            if (e->kind == TweenKind::Call) {
                if (e->elapsed + kEpsilon < e->duration) continue;
                if (e->period >= 0.0f) {  // repeating call: fire once per frame at most, keep the phase
                    // The overshoot carries into the next period: a first delay of 1.0 reached at
                    // 1.02 leaves 0.02, so a period of 0.5 needs only 0.48 more.
                    e->elapsed = std::max(0.0f, e->elapsed - e->duration);
                    e->duration = e->period;
                    // Called through a copy, because the function may cancel its own call, and
                    // free_slot would destroy it while it runs.
                    auto fn = e->on_update;
                    fn();
                    continue;
                }
                auto cb = std::move(e->on_complete);
                free_slot(i);
                if (cb) cb();
                continue;
            }
            bool finished = false;
            // Handled apart from the loop below, which would never end for a zero duration with
            // endless loops. Such a tween finishes at once, whatever its loop count.
            if (e->duration <= 0.0f) {
                finished = true;
            } else {
                // A long step can cross several loops: duration 0.5, three loops and elapsed 1.2
                // give loop_index 2 with 0.2 left, so t = 0.4.
                while (e->elapsed + kEpsilon >= e->duration) {
                    if (e->loops < 0 || e->loop_index + 1 < e->loops) {
                        ++e->loop_index;
                        e->elapsed -= e->duration;
                    } else {
                        e->elapsed = e->duration;
                        finished = true;
                        break;
                    }
                }
            }
            apply(*e, e->duration > 0.0f ? e->elapsed / e->duration : 1.0f);
            if (e->on_update) {
                auto fn = e->on_update;
                fn();
                // The callback may have added tweens, which can move entries_, or killed this one,
                // so the entry is fetched again and its generation compared.
                e = &entries_[i];
                if (!e->used || e->gen != gen) continue;
            }
            if (finished) {
                auto cb = std::move(e->on_complete);
                free_slot(i);
                if (cb) cb();
            }
        } catch (...) {
            report("tween callback");
            // A tween whose callback threw is dropped. The generation check spares a new tween
            // that may have taken the slot if this one was freed before the throw.
            if (entries_[i].used && entries_[i].gen == gen) free_slot(i);
        }
    }
    tick_routines(game_delta, unscaled_delta);
}

// ---- routines ----

RoutineHandle Scheduler::start_routine(const Object* owner, Routine routine) {
    // The routine runs here at once, up to its first wait, before the handle is returned. If it
    // ends without waiting, the handle is already inactive.
    RoutineRecord r{next_routine_++, routine.release(), {}, false, 0};
    if (!r.handle) return {};
    if (owner) {
        r.owner = owner->life_token();
        r.has_owner = true;
        r.owner_id = owner->instance_id();
    }
    routines_.push_back(std::move(r));
    const std::uint64_t id = routines_.back().id;
    if (!resume(routines_.size() - 1)) {
        // finished at once
    }
    return {id};
}

bool Scheduler::resume(std::size_t index) {
    Routine::Handle h = routines_[index].handle;
    // Clears the previous wait, so that the routine's next co_await starts from a blank one.
    h.promise().wait = RoutineWait{};
    h.resume();
    if (h.promise().error) {
        try {
            // Rethrown so that report can read it as the current exception. A routine that threw
            // also counts as done below and is removed.
            std::rethrow_exception(h.promise().error);
        } catch (...) {
            report("routine");
        }
    }
    if (h.done()) {
        // The vector may have grown while the routine ran: find the record again.
        auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineRecord& r) { return r.handle == h; });
        if (it != routines_.end()) routines_.erase(it);
        h.destroy();
        return false;
    }
    return true;
}

void Scheduler::stop_routine(RoutineHandle h) {
    auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineRecord& r) { return r.id == h.id; });
    if (it == routines_.end()) return;
    it->handle.destroy();
    // The record stays with a null handle, which the other methods treat as stopped, until
    // tick_routines removes it.
    it->handle = nullptr;
}

void Scheduler::stop_routines(const Object& owner) {
    for (auto& r : routines_)
        if (r.has_owner && r.owner_id == owner.instance_id() && r.handle) {
            r.handle.destroy();
            r.handle = nullptr;
        }
}

bool Scheduler::routine_running(RoutineHandle h) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineRecord& r) { return r.id == h.id && r.handle; });
}

void Scheduler::tick_routines(float game_delta, float unscaled_delta) {
    const long frame = Time::frame_count();
    const std::size_t n = routines_.size();
    // Waits are checked first and routines resumed afterwards by id, because a resumed routine can
    // start, finish or stop others and so shift the records.
    std::vector<std::uint64_t> ready;
    for (std::size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineRecord& r = routines_[i];
        if (!r.handle) continue;
        if (r.has_owner && r.owner.expired()) {
            r.handle.destroy();
            r.handle = nullptr;
            continue;
        }
        RoutineWait& w = r.handle.promise().wait;
        // A wait that began in this frame starts counting in the next one, with that frame's
        // delta.
        if (w.since_frame == frame) continue;
        bool go = false;
        switch (w.kind) {
            case RoutineWait::Kind::None:
            case RoutineWait::Kind::NextFrame:
                go = true;
                break;
            case RoutineWait::Kind::GameSeconds:
                w.remaining -= game_delta;
                go = w.remaining <= kEpsilon;
                break;
            case RoutineWait::Kind::UnscaledSeconds:
                w.remaining -= unscaled_delta;
                go = w.remaining <= kEpsilon;
                break;
            case RoutineWait::Kind::Until:
                try {
                    go = !w.until || w.until();
                } catch (...) {
                    report("routine condition");
                    // A condition that throws counts as met, so the routine goes on instead of
                    // throwing again each frame.
                    go = true;
                }
                break;
        }
        if (go) ready.push_back(r.id);
    }
    for (std::uint64_t id : ready) {
        auto it = std::find_if(routines_.begin(), routines_.end(), [&](const RoutineRecord& r) { return r.id == id; });
        // A routine resumed earlier in this loop may have stopped this one.
        if (it == routines_.end() || !it->handle) continue;
        resume(static_cast<std::size_t>(it - routines_.begin()));
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineRecord& r) { return !r.handle; }),
                    routines_.end());
}

}  // namespace engine
