#include "game/ads/Time_Break_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Scheduler.h"
#include "game/foundation/DataSaved.h"
#if __has_include("game/foundation/RootManager.h")
#include "game/foundation/RootManager.h"
#define OR_HAVE_ROOT_MANAGER 1
#endif

namespace {
// The ad-free build has no time break.
bool Is_Ad_Free() {
#ifdef OR_HAVE_ROOT_MANAGER
    return RootManager::Instance && RootManager::Instance->m_Is_Build_V001;
#else
    return false;
#endif
}
}  // namespace

void Time_Break_Manager::on_destroy() {
    Singleton<Time_Break_Manager>::on_destroy();
    m_Tween_CD_Time_Break.kill();
}

void Time_Break_Manager::Init_Time_Break() {
    engine::Log::info("=====> Init_Time_Break");
    if (Is_Ad_Free()) return;
    engine::Trace::event("time_break", {{"op", "init"}});
    m_Curr_Time = 0.0f;
    const int saved = DataSaved::Get_Time_Break();
    time_CD_Time_Break = saved > 0 ? static_cast<float>(saved) : 60.0f;
    m_Tween_CD_Time_Break.kill();
    auto* sched = engine::Scheduler::current();
    if (!sched) return;
    m_Tween_CD_Time_Break = sched->to(0.0f, time_CD_Time_Break, time_CD_Time_Break, [this](float v) { m_Curr_Time = v; });
    m_Tween_CD_Time_Break.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([this] {
        if (m_On_Break_Reached) m_On_Break_Reached();
    });
}

void Time_Break_Manager::Pause_Time_Break() {
    engine::Trace::event("time_break", {{"op", "pause"}});
    m_Tween_CD_Time_Break.pause();
}

void Time_Break_Manager::Continue_Time_Break() {
    engine::Trace::event("time_break", {{"op", "continue"}});
    m_Tween_CD_Time_Break.play();
}

void Time_Break_Manager::Stop_Time_Break() {
    engine::Trace::event("time_break", {{"op", "stop"}});
    m_Tween_CD_Time_Break.kill();
}

bool Time_Break_Manager::Is_Running() const { return m_Tween_CD_Time_Break.is_active() && !m_Tween_CD_Time_Break.is_paused(); }
bool Time_Break_Manager::Is_Paused() const { return m_Tween_CD_Time_Break.is_active() && m_Tween_CD_Time_Break.is_paused(); }
