#include "game/ads/Time_Break_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"

namespace {
// The ad-free build has no time break.
bool Is_Ad_Free() {
    RootManager* root = Managers::Optional<RootManager>();
    return root && root->m_Is_Build_V001;
}
}  // namespace

void Time_Break_Manager::awake() {
    Singleton<Time_Break_Manager>::awake();
    if (Is_Instance()) Race_Listener::Install(this);
}

void Time_Break_Manager::on_destroy() {
    Race_Listener::Uninstall(this);
    Singleton<Time_Break_Manager>::on_destroy();
    m_Tween_CD_Time_Break.kill();
}

void Time_Break_Manager::Start_Countdown(float from) {
    m_Tween_CD_Time_Break.kill();
    auto* engine = engine::Engine::current_or_null();
    if (!engine) return;
    const float to = time_CD_Time_Break;
    const float duration = to - from > 0.0f ? to - from : 0.0f;
    m_Tween_CD_Time_Break = engine->scheduler().to(from, to, duration, [this](float v) { m_Curr_Time = v; });
    m_Tween_CD_Time_Break.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([this] { On_Break_Reached(); });
}

void Time_Break_Manager::On_Break_Reached() {
    engine::Trace::event("time_break", {{"op", "reached"}});
    if (m_Dialog.Open_UI) m_Dialog.Open_UI([this] { Init_Time_Break(); });
}

void Time_Break_Manager::Init_Time_Break() {
    engine::Log::info("=====> Init_Time_Break");
    if (Is_Ad_Free()) return;
    engine::Trace::event("time_break", {{"op", "init"}});
    m_Curr_Time = 0.0f;
    const int saved = DataSaved::Get_Time_Break();
    time_CD_Time_Break = saved > 0 ? static_cast<float>(saved) : 60.0f;
    Start_Countdown(0.0f);
}

void Time_Break_Manager::Pause_Time_Break() {
    engine::Log::info("=====> Pause_Time_Break");
    if (Is_Ad_Free()) return;
    engine::Trace::event("time_break", {{"op", "pause"}});
    m_Tween_CD_Time_Break.kill();
    if (m_Dialog.Pause_Time_CD) m_Dialog.Pause_Time_CD();
}

void Time_Break_Manager::Continue_Time_Break() {
    engine::Log::info("=====> Continue_Time_Break");
    if (Is_Ad_Free()) return;
    engine::Trace::event("time_break", {{"op", "continue"}});
    if (m_Dialog.Continue_Time_Break) m_Dialog.Continue_Time_Break();
    Start_Countdown(m_Curr_Time);
}

void Time_Break_Manager::Stop_Time_Break() {
    if (Is_Ad_Free()) return;
    engine::Trace::event("time_break", {{"op", "stop"}});
    m_Tween_CD_Time_Break.kill();
    m_Curr_Time = 0.0f;
    if (m_Dialog.Stop_CD) m_Dialog.Stop_CD();
}
