/*
 * Moves a named state forward in time and cross-fades between states. advance counts the phase in
 * loops, fires the events it passed, then takes at most one transition, chosen by the float and
 * bool parameters. play and the transitions both go through enter, which turns the current state
 * into the fading one. The constructors go through set_controller, so a controller is there from
 * the start.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

Animator::Animator() : Animator(AnimatorController::runner()) {}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) { set_controller(std::move(controller)); }

void Animator::set_controller(std::shared_ptr<const AnimatorController> controller) {
    controller_ = controller ? std::move(controller) : AnimatorController::runner();
    std::string first = controller_->default_state;
    // A missing default falls back to the first state; with no states the name stays unresolved
    // and advance does nothing.
    if (!controller_->find(first) && !controller_->states.empty()) first = controller_->states.front().name;
    state_ = first;
    previous_.clear();
    state_time_ = phase_ = 0.0f;
    fade_length_ = fade_elapsed_ = 0.0f;
}

void Animator::set_float(std::string_view name, float value) { floats_[std::string(name)] = value; }

float Animator::get_float(std::string_view name) const {
    auto it = floats_.find(std::string(name));
    return it != floats_.end() ? it->second : 0.0f;
}

void Animator::set_bool(std::string_view name, bool value) { bools_[std::string(name)] = value; }

bool Animator::get_bool(std::string_view name) const {
    auto it = bools_.find(std::string(name));
    return it != bools_.end() && it->second;
}

bool Animator::has_state(std::string_view state) const { return controller_->find(state) != nullptr; }

bool Animator::play(std::string_view state, float normalized_time, float fade) {
    if (!has_state(state)) {
        Log::info("Animator: no state \"", state, "\" in controller \"", controller_->name, "\"");
        return false;
    }
    enter(std::string(state), normalized_time, fade);
    return true;
}

float Animator::normalized_time() const { return phase_; }
float Animator::previous_normalized_time() const { return previous_phase_; }

float Animator::fade_weight() const {
    if (previous_.empty() || fade_length_ <= 0.0f) return 1.0f;
    return std::clamp(fade_elapsed_ / fade_length_, 0.0f, 1.0f);
}

float Animator::state_speed(const AnimatorController::State& s) const {
    if (s.speed_parameter.empty()) return s.speed_base;
    return std::clamp(s.speed_base + s.speed_per_unit * get_float(s.speed_parameter), 0.0f, s.speed_max);
}

void Animator::enter(const std::string& state, float normalized_time, float fade) {
    const auto* cur = controller_->find(state_);
    previous_ = state_;
    previous_phase_ = phase_;
    // The outgoing rate is fixed here, so later parameter changes do not alter the pace of the
    // fading pose; the floor on the length avoids a division by zero.
    previous_rate_ = cur ? state_speed(*cur) * playback_speed / std::max(cur->length, 1e-3f) : 0.0f;
    if (cur && !cur->loop) previous_rate_ = 0.0f;  // a finished one-shot holds its last pose
    fade_length_ = std::max(fade, 0.0f);
    fade_elapsed_ = 0.0f;
    state_ = state;
    const auto* next = controller_->find(state_);
    phase_ = std::max(normalized_time, 0.0f);
    state_time_ = next ? phase_ * next->length : 0.0f;
}

bool Animator::holds(const AnimatorController::Condition& c) const {
    using T = AnimatorController::Test;
    switch (c.test) {
        case T::Greater: return get_float(c.parameter) > c.threshold;
        case T::Less: return get_float(c.parameter) < c.threshold;
        // The exact opposite of Greater, so two transitions on one threshold leave no gap between
        // them.
        case T::NotGreater: return !(get_float(c.parameter) > c.threshold);
        case T::True: return get_bool(c.parameter);
        case T::False: return !get_bool(c.parameter);
    }
    return false;
}

void Animator::advance(float dt) {
    // A zero dt passes and can still take a transition.
    if (dt < 0.0f || !std::isfinite(dt)) return;
    const auto* s = controller_->find(state_);
    if (!s) return;

    const float old_phase = phase_;
    phase_ += dt * state_speed(*s) * playback_speed / std::max(s->length, 1e-3f);
    // A one-shot stops at 1, which is enough to meet an exit time of 1.
    if (!s->loop) phase_ = std::min(phase_, 1.0f);
    state_time_ += dt;
    previous_phase_ += dt * previous_rate_;
    fade_elapsed_ += dt;
    if (fade_weight() >= 1.0f) previous_.clear();

    // A one-shot held at its end gains no phase, so its last events do not fire again.
    if (on_event_ && !s->events.empty() && phase_ > old_phase) {
        const std::string current = state_;  // a handler may play another state
        // Going from 0.9 to 1.6 visits loops 0 and 1: events at 0 and 0.5 fall on 1.0 and 1.5, and
        // both fire. The start is excluded and the end included, so an event on a frame boundary
        // fires once.
        for (double n = std::floor(old_phase); n <= std::floor(phase_); n += 1.0)
            for (const auto& e : s->events) {
                const double t = n + e.normalized_time;
                if (t > old_phase && t <= phase_) {
                    on_event_(e.name);
                    // The new state has its own phase, so the old state's remaining events are
                    // dropped and no transition is tested in this call.
                    if (state_ != current) return;
                }
            }
    }

    // List order is priority: the first match wins, and an empty condition list holds.
    for (const auto& tr : controller_->transitions) {
        if (tr.to == state_) continue;
        if (!tr.from.empty() && tr.from != state_) continue;
        if (tr.has_exit_time && phase_ < tr.exit_time) continue;
        if (!std::all_of(tr.conditions.begin(), tr.conditions.end(), [&](const auto& c) { return holds(c); })) continue;
        enter(tr.to, 0.0f, tr.fade);
        break;
    }
}

void Animator::update() { advance(Time::delta_time()); }

void Animator::register_type(ComponentRegistry& registry) {
    registry.add<Animator>("Animator").field("playback_speed", &Animator::playback_speed);
}

}  // namespace engine
