#pragma once
#include "engine/tween/Scheduler.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

// The background countdown of the time break. The game flow starts, pauses, continues and stops
// it; callers test the manager for liveness first. When a cycle reaches the break time (the
// saved "KEY_Time_Break", 60 s when that is 0 or less) the time-break dialog of
// Global_Canvas_Manager opens, and closing it starts the next cycle from zero. Pause, continue
// and stop reach the dialog's announcement too. Game clock throughout; in the ad-free build
// nothing happens. It listens to the race for the player's death, which pauses it (and puts an
// open dialog away).
class Time_Break_Manager : public Singleton<Time_Break_Manager>, public Race_Listener {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    float time_CD_Time_Break = 60.0f;  // seconds of one cycle
    engine::Tween m_Tween_CD_Time_Break;
    float m_Curr_Time = 0.0f;          // seconds elapsed in the current cycle

    // A new cycle from zero, dropping a running one.
    void Init_Time_Break();
    // Freezes the cycle (m_Curr_Time keeps the elapsed seconds) and the dialog's announcement.
    void Pause_Time_Break();
    // Resumes both from where they were frozen (after a stop, that is a whole new cycle).
    void Continue_Time_Break();
    // Ends the cycle and hides the dialog without starting a new cycle.
    void Stop_Time_Break();

    bool Is_Running() const { return m_Tween_CD_Time_Break.is_active(); }

    std::string type_name() const override { return "Time_Break_Manager"; }

    // The player's runner died: the countdown pauses until the race restarts it. An open dialog
    // goes away unanswered (stopped): frozen over the death it would offer nothing and cover the
    // skip offer; the respawn starts the next cycle.
    void On_Player_Died() override;

protected:
    void awake() override;
    void on_destroy() override;

private:
    void Start_Countdown(float from);
    void On_Break_Reached();
};
