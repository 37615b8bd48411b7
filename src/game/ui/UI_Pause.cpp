/*
 * Adds a clock hold and a countdown pause to the settings panel. Opening takes the hold, and exit,
 * Home, closing and destruction each let go of it through Freeze, which ignores a repeated
 * request.
 */
#include "game/ui/UI_Pause.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/audio/SoundController.h"
#include "game/game_flow/Game_Controller.h"
#include "game/foundation/Managers.h"

void UI_Pause::OnReadyOpenUI() {
    UI_Setting::OnReadyOpenUI();
    if (auto* t = Managers::Optional<Time_Break_Manager>()) t->Pause_Time_Break();
    Freeze(true);
}

void UI_Pause::OnClickExit() {
    Freeze(false);
    UI_Setting::OnClickExit();
}

void UI_Pause::_Btn_Home_OnClick() {
    // The clock runs again first: the interstitial's own timing runs on it.
    Freeze(false);
    engine::Ref<UI_Pause> self(this);
    // What follows waits for the interstitial's answer, shown or not, so the player gets home
    // either way; the panel is checked because it may be gone by then.
    Ads_Controller::Show_Intertital_V2([self](bool is_Shown) {
        if (Time_Break_Manager* t = Managers::Optional<Time_Break_Manager>()) {
            if (is_Shown)
                t->Init_Time_Break();
            else
                t->Continue_Time_Break();
        }
        SoundController::Play_Sound_Clicks();
        if (auto* race = Managers::Required<Game_Controller>("the race does not answer the screens")) race->Go_Home();
        if (self) self->Close_UI();
    });
}

void UI_Pause::Perpare_Before_Close_UI() { Freeze(false); }

void UI_Pause::on_destroy() { Freeze(false); }

void UI_Pause::Freeze(bool is_Freeze) {
    // Exit releases the hold and the closing hook may ask again; this check keeps take and release
    // paired and traces one event per real change.
    if (is_Freeze == m_Hold.held()) return;
    if (is_Freeze)
        m_Hold.take();
    else
        m_Hold.release();
    engine::Trace::event("pause", {{"frozen", is_Freeze}});
}

void UI_Pause::Register_Type(engine::ComponentRegistry& registry) {
    UI_Setting::Register_Fields(registry.add<UI_Pause>("UI_Pause"));
}
