/*
 * Counts down an announcement, then swaps the ads panel for the choice panel, whose buttons lead
 * to an ad and to closing the dialog. m_Is_Opened_UI stays true while the announcement is
 * unfinished, even when paused, and m_Curr_Time keeps the seconds left; Continue_Time_Break relies
 * on both to resume. Closing runs the stored action through Perpare_Before_Close_UI, while Stop_CD
 * hides the dialog without running it.
 */
#include "game/ui/UI_Time_Break.h"
#include "game/foundation/Managers.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads_Controller.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_No_Connection.h"

void UI_Time_Break::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Time_Break>("UI_Time_Break")
        .field("m_BG", &UI_Time_Break::m_BG)
        .field("m_UI_Ads", &UI_Time_Break::m_UI_Ads)
        .field("m_UI_Ready", &UI_Time_Break::m_UI_Ready)
        .field("m_Txt_Ads", &UI_Time_Break::m_Txt_Ads);
}

void UI_Time_Break::Open_UI(std::function<void()> actionClose) {
    // Until OnReadyOpenUI sets it again, Continue_Time_Break cannot resume a countdown left from
    // an earlier opening.
    m_Is_Opened_UI = false;
    m_Action_Close = std::move(actionClose);
    Open_UI();
}

void UI_Time_Break::OnReadyOpenUI() {
    if (m_BG) {
        m_BG->set_alpha(0.0f);
        m_BG->fade_to(0.9f, 0.25f);
    }
    if (auto* game = Managers::Optional<Game_Controller>()) game->Reset_Count_Player_Die_In_Level();
    // Requested at the start, so the ad can load during the announcement, before "No" asks for it.
    if (!Ads_Controller::Get_Is_Inter_Ready()) Ads_Controller::Reload_Inter();
    if (m_UI_Ready) m_UI_Ready->set_active(false);
    if (m_UI_Ads) m_UI_Ads->set_active(true);
    m_Is_Opened_UI = true;
    // A countdown left from an earlier opening would write the same time and text as the new one.
    m_Tween_CD.kill();
    m_Curr_Time = kAnnouncement;
    Run_Announcement(kAnnouncement);
}

void UI_Time_Break::Run_Announcement(float from) {
    engine::Ref<UI_Time_Break> self(this);
    // The duration equals the start value, so with linear easing v drops by 1 per second and can
    // be read as seconds left.
    m_Tween_CD = engine::Engine::current().scheduler().to(from, 0.0f, from, [self](float v) {
        if (!self) return;
        self->m_Curr_Time = v;
        // Dropping the fraction and adding 1 rounds it up: 2.4 left shows 3, 0.4 shows 1, and the
        // final 0 still shows 1.
        if (self->m_Txt_Ads)
            self->m_Txt_Ads->text = "Support in " + std::to_string(static_cast<int>(v) + 1) + " seconds";
    });
    m_Tween_CD.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([self] {
        if (!self) return;
        // From here Continue_Time_Break returns early, so it cannot restart the announcement over
        // the choice panel.
        self->m_Is_Opened_UI = false;
        if (self->m_UI_Ready) self->m_UI_Ready->set_active(true);
        if (self->m_UI_Ads) self->m_UI_Ads->set_active(false);
        engine::Trace::event("time_break", {{"op", "choice"}});
    });
}

void UI_Time_Break::Pause_Time_CD() {
    engine::Log::info("===> Pause_Time_CD");
    // The flag and m_Curr_Time are left as they are, since Continue_Time_Break needs them.
    m_Tween_CD.kill();
}

void UI_Time_Break::Continue_Time_Break() {
    engine::Log::info("===> Continue_Time_Break");
    if (!m_Is_Opened_UI) return;
    m_Tween_CD.kill();
    // Covers just the rest: paused at 1.5, it runs from 1.5 to 0 in 1.5 seconds.
    Run_Announcement(m_Curr_Time);
}

void UI_Time_Break::Stop_CD() {
    engine::Log::info("===> Stop_CD");
    m_Is_Opened_UI = false;
    m_Tween_CD.kill();
    if (m_UI_Ready) m_UI_Ready->set_active(false);
    if (m_UI_Ads) m_UI_Ads->set_active(false);
    // Hidden, not closed: the close action (the next cycle) does not run.
    game_object().set_active(false);
}

void UI_Time_Break::Perpare_Before_Close_UI() {
    // A dialog closed mid-announcement offers no choice behind its back, nor resumes on Continue.
    m_Is_Opened_UI = false;
    m_Tween_CD.kill();
    // Moved out and cleared before the call, so an action that reopens the dialog can store a new
    // one without losing it here.
    auto action = std::move(m_Action_Close);
    m_Action_Close = nullptr;
    if (action) action();
}

void UI_Time_Break::_Btn_No_OnClick() {
    SoundController::Play_Sound_Clicks();
    engine::Trace::event("time_break", {{"op", "no"}});
    engine::Ref<UI_Time_Break> self(this);
    Ads_Controller::Show_Intertital_V2([self](bool) {
        if (self) self->Close_UI();
    });
}

void UI_Time_Break::_Btn_Yes_OnClick() {
    SoundController::Play_Sound_Clicks();
    engine::Trace::event("time_break", {{"op", "yes"}});
    engine::Ref<UI_Time_Break> self(this);
    if (Ads_Controller::Check_Internet_Avalilable() && Ads_Controller::Is_Avable_Video()) {
        Ads_Controller::Show_Video_Reward([self](bool success) {
            if (!success) return;  // the dialog stays open
            if (Game_Controller* gc = Managers::Required<Game_Controller>("the watched video skips no level")) {
                gc->Skip_Level();
                // The restart comes 0.25 s later, when the game or its player may be gone, so both
                // are tested. The game controller owns the call because this dialog closes right
                // away.
                engine::Ref<Game_Controller> game(gc);
                engine::Engine::current()
                    .scheduler()
                    .delayed_call(0.25f, [game] {
                        if (game && game->m_Player) game->m_Player->On_Restart(false);
                    }, true)
                    .set_owner(*gc);
            }
            if (self) self->Close_UI();
        });
        return;
    }
    Global_Canvas_Manager* overlays = Managers::Optional<Global_Canvas_Manager>();
    UI_No_Connection* offline = overlays ? overlays->Get_UI_No_Connection() : nullptr;
    // Without a notice no callback would come to close the dialog, so it closes now.
    if (!offline) {
        Close_UI();
        return;
    }
    offline->Open_UI([self] {
        if (self) self->Close_UI();
    });
}
