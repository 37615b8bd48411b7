/*
 * Measures the time between breaks with one linear tween that writes the elapsed seconds into
 * m_Curr_Time. Init_Time_Break starts it from zero, its completion opens the dialog, and the
 * dialog's callback calls Init_Time_Break again, which closes the loop. Pausing kills the tween
 * and leaves m_Curr_Time as the only record of progress, from which Continue_Time_Break builds a
 * new tween.
 */
#include "game/ads/Time_Break_Manager.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Time_Break.h"

namespace {
UI_Time_Break* Dialog() {
    Global_Canvas_Manager* overlays = Managers::Required<Global_Canvas_Manager>("no time-break dialog can open");
    return overlays ? overlays->Get_UI_Time_Break() : nullptr;
}
}  // namespace

void Time_Break_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Time_Break_Manager>("Time_Break_Manager");
}

void Time_Break_Manager::awake() {
    Singleton<Time_Break_Manager>::awake();
    // Only the object that became the instance is installed, so a duplicate does not hear the
    // race.
    if (Is_Instance()) Race_Listener::Install(this);
}

void Time_Break_Manager::on_destroy() {
    Race_Listener::Uninstall(this);
    Singleton<Time_Break_Manager>::on_destroy();
    m_Tween_CD_Time_Break.kill();
}

void Time_Break_Manager::Start_Countdown(float from) {
    m_Tween_CD_Time_Break.kill();
    const float to = time_CD_Time_Break;
    // Resuming at 45 s of a 60 s cycle runs for 15 s, so the value still advances by one per
    // second. A start beyond the end gives 0, not a negative duration.
    const float duration = to - from > 0.0f ? to - from : 0.0f;
    engine::Ref<Time_Break_Manager> self(this);
    m_Tween_CD_Time_Break = engine::Engine::current().scheduler().to(from, to, duration, [self](float v) {
        if (self) self->m_Curr_Time = v;
    });
    m_Tween_CD_Time_Break.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([self] {
        if (self) self->On_Break_Reached();
    });
}

void Time_Break_Manager::On_Break_Reached() {
    engine::Trace::event("time_break", {{"op", "reached"}});
    UI_Time_Break* dialog = Dialog();
    if (!dialog) {
        engine::Log::error("Time_Break_Manager: no time-break dialog; the next cycle starts");
        // Without a dialog no callback will come, so the next cycle has to be started here.
        Init_Time_Break();
        return;
    }
    engine::Ref<Time_Break_Manager> self(this);
    dialog->Open_UI([self] {
        if (self) self->Init_Time_Break();
    });
}

void Time_Break_Manager::Init_Time_Break() {
    engine::Log::info("=====> Init_Time_Break");
    if (RootManager::Is_Ad_Free_Build()) return;
    engine::Trace::event("time_break", {{"op", "init"}});
    m_Curr_Time = 0.0f;
    // The setting is read again for each cycle, so a changed value takes effect at the next
    // Init_Time_Break, not in a running countdown.
    const int saved = DataSaved::Get_Time_Break();
    time_CD_Time_Break = saved > 0 ? static_cast<float>(saved) : 60.0f;
    Start_Countdown(0.0f);
}

void Time_Break_Manager::Pause_Time_Break() {
    engine::Log::info("=====> Pause_Time_Break");
    if (RootManager::Is_Ad_Free_Build()) return;
    engine::Trace::event("time_break", {{"op", "pause"}});
    m_Tween_CD_Time_Break.kill();
    if (UI_Time_Break* dialog = Dialog()) dialog->Pause_Time_CD();
}

void Time_Break_Manager::Continue_Time_Break() {
    engine::Log::info("=====> Continue_Time_Break");
    if (RootManager::Is_Ad_Free_Build()) return;
    engine::Trace::event("time_break", {{"op", "continue"}});
    if (UI_Time_Break* dialog = Dialog()) dialog->Continue_Time_Break();
    Start_Countdown(m_Curr_Time);
}

void Time_Break_Manager::On_Player_Died() {
    UI_Time_Break* dialog = Dialog();
    if (dialog && dialog->Is_Open())
        Stop_Time_Break();
    else
        Pause_Time_Break();
}

void Time_Break_Manager::Stop_Time_Break() {
    if (RootManager::Is_Ad_Free_Build()) return;
    engine::Trace::event("time_break", {{"op", "stop"}});
    m_Tween_CD_Time_Break.kill();
    // With the elapsed time back at zero, a later Continue_Time_Break runs the full length.
    m_Curr_Time = 0.0f;
    if (UI_Time_Break* dialog = Dialog()) dialog->Stop_CD();
}
