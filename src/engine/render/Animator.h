#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// Float and bool parameters and named states, advanced every frame on the game clock.
// Procedural: it keeps only time and state; models (Runner_Model) read it to pose themselves.
class Animator : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    Animator();  // the runner's controller
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    std::string type_name() const override { return "Animator"; }

    void set_controller(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController& controller() const { return *controller_; }

    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;  // 0 when never set
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name) const;  // false when never set

    bool has_state(std::string_view state) const;
    // Plays the state from normalized_time (0 = its start), fading from the current pose.
    // An unknown state is logged and ignored (returns false).
    bool play(std::string_view state, float normalized_time = 0.0f, float fade = 0.1f);
    const std::string& current_state() const { return state_; }
    bool is_in_state(std::string_view state) const { return state_ == state; }
    float state_time() const { return state_time_; }    // seconds since the state began
    float normalized_time() const;                       // loops counted: 2.5 = halfway into the third
    // The state faded from and how far the fade has gone (1 = done, previous no longer shown).
    const std::string& previous_state() const { return previous_; }
    float previous_normalized_time() const;
    float fade_weight() const;

    float playback_speed = 1.0f;  // multiplies every state's speed, no unit (1 = as authored)

    // Receives the names of the state's events as playback passes them.
    using EventHandler = std::function<void(std::string_view)>;
    void set_event_handler(EventHandler handler) { on_event_ = std::move(handler); }

    // Advances by dt seconds: time, events, then transitions. update() calls it with the frame time.
    void advance(float dt);

protected:
    void update() override;

private:
    float state_speed(const AnimatorController::State& s) const;
    void enter(const std::string& state, float normalized_time, float fade);
    bool holds(const AnimatorController::Condition& c) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::unordered_map<std::string, float> floats_;
    std::unordered_map<std::string, bool> bools_;
    std::string state_;
    float state_time_ = 0.0f;
    float phase_ = 0.0f;  // normalized time including loops
    std::string previous_;
    float previous_phase_ = 0.0f;
    float previous_rate_ = 0.0f;
    float fade_length_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    EventHandler on_event_;
};

}  // namespace engine
