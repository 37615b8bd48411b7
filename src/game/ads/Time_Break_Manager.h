#pragma once
#include <functional>

#include "engine/tween/Scheduler.h"
#include "game/foundation/Singleton.h"

// The background countdown of the time break. The game flow starts, pauses, continues and stops
// it; callers test the manager for liveness first. When a cycle runs out, m_On_Break_Reached runs
// (the time-break dialog hooks itself in there).
class Time_Break_Manager : public Singleton<Time_Break_Manager> {
public:
    float time_CD_Time_Break = 60.0f;
    engine::Tween m_Tween_CD_Time_Break;
    float m_Curr_Time = 0.0f;
    std::function<void()> m_On_Break_Reached;

    // Starts a new cycle from zero, dropping a running one.
    void Init_Time_Break();
    void Pause_Time_Break();
    void Continue_Time_Break();
    void Stop_Time_Break();

    bool Is_Running() const;
    bool Is_Paused() const;

    std::string type_name() const override { return "Time_Break_Manager"; }

protected:
    void on_destroy() override;
};
