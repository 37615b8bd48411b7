/*
 * Runs the wait overlay for an interstitial. Opening takes the clock hold, hides the close button
 * and starts a countdown; its completion swaps the number for the button. The hold is given back
 * in the closing hook, and disabling the overlay stops the countdown.
 */
#include "game/ui/UI_Loading_Inter.h"

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Controller.h"
#include "game/audio/SoundController.h"

void UI_Loading_Inter::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Loading_Inter>("UI_Loading_Inter")
        .field("m_Obj_Btn_Close", &UI_Loading_Inter::m_Obj_Btn_Close)
        .field("m_Txt_Countdown", &UI_Loading_Inter::m_Txt_Countdown);
}

void UI_Loading_Inter::OnReadyOpenUI() {
    m_Hold.take();
    if (m_Txt_Countdown) m_Txt_Countdown->game_object().set_active(true);
    if (m_Obj_Btn_Close) m_Obj_Btn_Close->set_active(false);
    m_Tween_Dealy.kill();
    engine::Ref<UI_Loading_Inter> self(this);
    m_Tween_Dealy = engine::Engine::current().scheduler().to(kCountdown, 0.0f, kCountdown, [self](float v) {
        // Adding one to the whole seconds makes the label count from 10 down to 1: 9.4 s left
        // shows 10, 0.3 s shows 1.
        if (self && self->m_Txt_Countdown) self->m_Txt_Countdown->text = std::to_string(static_cast<int>(v) + 1);
    });
    // The countdown must run unscaled, because this overlay itself holds the game clock; on game
    // time the close button would not appear.
    m_Tween_Dealy.set_ease(engine::Ease::Linear).set_unscaled().set_owner(*this).on_complete([self] {
        if (!self) return;
        if (self->m_Txt_Countdown) self->m_Txt_Countdown->game_object().set_active(false);
        if (self->m_Obj_Btn_Close) self->m_Obj_Btn_Close->set_active(true);
    });
}

void UI_Loading_Inter::Perpare_Before_Close_UI() { m_Hold.release(); }

void UI_Loading_Inter::on_disable() { m_Tween_Dealy.kill(); }

void UI_Loading_Inter::_Btn_Close_Inter_OnClick() {
    SoundController::Play_Sound_Clicks();
    Ads_Controller::Force_Notify_Close_Inter();
    Close_UI();
    // The clock's own scale back to normal; a pause still open keeps it standing.
    engine::Time::set_time_scale(1.0f);
}
