#pragma once
#include <functional>

#include "engine/tween/Scheduler.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Singleton.h"

// The background countdown of the time break. The game flow starts, pauses, continues and stops
// it; callers test the manager for liveness first. In the ad-free build nothing happens.
// The time-break dialog hooks itself in through m_Dialog: Open runs when a cycle runs out (with a
// close action that starts the next cycle), the other three follow the countdown's pause,
// continue and stop. It listens to the race for the player's death, which pauses it.
class Time_Break_Manager : public Singleton<Time_Break_Manager>, public Race_Listener {
public:
    struct Dialog_Hooks {
        std::function<void(std::function<void()> action_Close)> Open_UI;
        std::function<void()> Pause_Time_CD;
        std::function<void()> Continue_Time_Break;
        std::function<void()> Stop_CD;
    };

    float time_CD_Time_Break = 60.0f;
    engine::Tween m_Tween_CD_Time_Break;
    float m_Curr_Time = 0.0f;
    Dialog_Hooks m_Dialog;

    // A new cycle from zero, dropping a running one; its length is the saved break time (60 s when
    // that is 0 or less).
    void Init_Time_Break();
    // Freezes the cycle; m_Curr_Time keeps the elapsed seconds.
    void Pause_Time_Break();
    // Resumes from m_Curr_Time (after a stop, that is a whole new cycle).
    void Continue_Time_Break();
    void Stop_Time_Break();

    bool Is_Running() const { return m_Tween_CD_Time_Break.is_active(); }

    std::string type_name() const override { return "Time_Break_Manager"; }

    // The player's runner died: the countdown pauses until the race restarts it.
    void On_Player_Died() override { Pause_Time_Break(); }

protected:
    void awake() override;
    void on_destroy() override;

private:
    void Start_Countdown(float from);
    void On_Break_Reached();
};
