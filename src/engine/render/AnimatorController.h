#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// States and transitions of an Animator, addressed by name. Shared by every animator using it.
class AnimatorController {
public:
    struct Event {
        float normalized_time;  // within one loop of the state, [0, 1)
        std::string name;
    };
    struct State {
        std::string name;
        float length = 1.0f;  // seconds per loop at playback speed 1
        bool loop = true;
        // Playback rate follows a parameter ("" for none):
        // rate = clamp(speed_base + speed_per_unit * value, 0, speed_max).
        std::string speed_parameter;
        float speed_base = 1.0f;
        float speed_per_unit = 0.0f;
        float speed_max = 1.0f;
        std::vector<Event> events;
    };
    enum class Test { Greater, Less, NotGreater, True, False };
    struct Condition {
        std::string parameter;
        Test test = Test::Greater;
        float threshold = 0.0f;
    };
    struct Transition {
        std::string from;  // "" from any state other than `to`
        std::string to;
        std::vector<Condition> conditions;  // all must hold
        // With an exit time the transition waits until the state has played that far (normalized).
        bool has_exit_time = false;
        float exit_time = 1.0f;
        float fade = 0.12f;  // cross-fade seconds
    };

    std::string name;
    std::string default_state;
    std::vector<State> states;
    std::vector<Transition> transitions;

    const State* find(std::string_view state) const;

    // The runner's controller: "Idle" <-> "Play" on "speed" > 0, "Jump" played by name and
    // back to "Play"/"Idle" when it ends, "win" looping until something else is played.
    // "Play" fires "step" events at each foot contact.
    static std::shared_ptr<const AnimatorController> runner();
};

}  // namespace engine
