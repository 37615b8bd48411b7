// The scheduler's interstitials: Show_Intertital_V2 with its cool-down, start gate and load
// retries, and the older level and time rules.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/ads/AdManager.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/Managers.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/UtilGame.h"
#include "game/game_flow/Type_Map.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Loading_Inter.h"

namespace {
// Serves interstitial requests from one held ad. Show_Intertital_V2 stores the caller's callback
// and either refuses, shows the held ad or starts a load; the load and screen events later finish
// the request through Notify_Action_Close_Inter, which also runs the cool-down.
// m_Is_Open_Inter_Success links the two halves: while it is set, an ad that arrives is shown at
// once, otherwise it is just kept. The older entry points share the held ad but have their own
// callback, _onStatusIntertital, and their own countdown.
void Decision(int step, const char* outcome) {
    engine::Trace::event("interstitial_decision", {{"step", step}, {"outcome", outcome}});
}

UI_Loading_Inter* Loading_Overlay() {
    Global_Canvas_Manager* overlays = Managers::Optional<Global_Canvas_Manager>();
    return overlays ? overlays->Get_UI_Loading_Inter() : nullptr;
}
}  // namespace

// ---- loading ----

bool AdManager::Get_Is_Inter_Ready() { return interstitial && interstitial->can_show(); }

// Does nothing while a usable ad is held, so callers may ask freely without throwing a good ad
// away.
void AdManager::LoadInterstitial() {
    if (!Get_Is_Inter_Ready()) LoadAdInterstitial();
}

void AdManager::DestroyAdInterstitial() {
    if (!interstitial) return;
    engine::Log::info("Destroying interstitial ad.");
    // One on screen stays alive until it closes: its closed event answers the request it serves.
    if (!m_Is_Inter_On_Screen) interstitial->destroy();
    interstitial = nullptr;
}

void AdManager::LoadAdInterstitial() {
    if (RootManager::Is_Ad_Free_Build()) return;
    DestroyAdInterstitial();
    engine::Log::info("Loading interstitial ad.");
    if (is_Test_Ads) instertitial_Android = instertitial_Android_Test;
    const std::string unit = Trimmed(instertitial_Android);
    engine::Trace::event("interstitial_load", {{"unit", unit}});
    engine::AdNetwork* network = Network();
    engine::Ref<AdManager> self(this);
    // Without a network object the failure goes through the scheduler and enters the same count
    // and retry path as a failed load.
    if (!network) {
        After(0.0f, [self] {
            if (self) self->On_Interstitial_Load_Failed("no ad network");
        });
        return;
    }
    network->load_interstitial(unit, [self](std::shared_ptr<engine::InterstitialAd> ad, std::optional<engine::AdError> error) {
        if (!self) return;
        if (!ad || error) {
            self->On_Interstitial_Load_Failed(error ? error->text() : "no ad");
            return;
        }
        self->On_Interstitial_Loaded(std::move(ad));
    });
}

// Counts the failure and hands over to Retry_Interstitial_Load 0.1 s later. Killing the earlier
// tween keeps a single retry chain alive.
void AdManager::On_Interstitial_Load_Failed(const std::string& error) {
    engine::Log::info("Interstitial ad failed to load an ad with error : ", error);
    ++countLoadIntertitical;
    engine::Trace::event("interstitial_load_failed", {{"error", error}, {"count", countLoadIntertitical}});
    m_Tween_Delay_Reload_Inter.kill();
    engine::Ref<AdManager> self(this);
    m_Tween_Delay_Reload_Inter = After(0.1f, [self] {
        if (self) self->Retry_Interstitial_Load();
    });
}

void AdManager::Retry_Interstitial_Load() {
    // The first three failures wait 5 s times the count, so the second waits 10 s. The fourth
    // makes the count 4 and ends the waiting request with false, which has no effect if none
    // waits. The count is not reset here, so another failed load gives 5 and is answered false
    // without a retry; a successful load sets it back to 0.
    if (countLoadIntertitical > 3) {
        Notify_Action_Close_Inter(false, false);
        return;
    }
    engine::Log::info("Interstitial ad reload ", countLoadIntertitical);
    _interstitalTween.kill();
    engine::Ref<AdManager> self(this);
    _interstitalTween = After(5.0f * static_cast<float>(countLoadIntertitical), [self] {
        if (self) self->LoadInterstitial();
    });
}

void AdManager::On_Interstitial_Loaded(std::shared_ptr<engine::InterstitialAd> ad) {
    engine::Log::info("Interstitial ad loaded with response : ", ad->response_info());
    interstitial = std::move(ad);
    countLoadIntertitical = 0;
    // Both pending retry steps are dropped, since a late one has nothing left to do once an ad is
    // held.
    m_Tween_Delay_Reload_Inter.kill();
    _interstitalTween.kill();
    // Must come before any show: the closed event registered here is what answers the request.
    RegisterEventHandlersInterstitial(interstitial);
    engine::Trace::event("interstitial_loaded");
    engine::Log::info("Show_Intertital_V2 - 8");
    if (m_Is_Open_Inter_Success) {
        engine::Log::info("Show_Intertital_V2 - 9");
        if (interstitial->can_show()) {
            engine::Log::info("Show_Intertital_V2 - 10");
            Show_Held_Interstitial();
        }
    }
}

void AdManager::RegisterEventHandlersInterstitial(const std::shared_ptr<engine::InterstitialAd>& ad) {
    engine::Ref<AdManager> self(this);
    ad->on_opened = [self] {
        // The request now has its ad on screen, so another load finishing meanwhile must not show
        // a second one.
        if (self) self->m_Is_Open_Inter_Success = false;
    };
    ad->on_closed = [self] {
        if (!self) return;
        engine::Log::info("Interstitial ad full screen content closed.");
        engine::Trace::event("interstitial_closed");
        self->m_Is_Inter_On_Screen = false;
        self->m_Is_Open_Inter_Success = false;
        self->Notify_Action_Close_Inter(false, true);
    };
    // Leaves m_Is_Open_Inter_Success and the callback as they are, so a replacement ad loaded from
    // here is shown on arrival and still answers the same request.
    ad->on_failed_to_open = [self](const engine::AdError& e) {
        if (!self) return;
        engine::Trace::event("interstitial_failed_to_open", {{"error", e.text()}});
        self->m_Is_Inter_On_Screen = false;
        self->LoadInterstitial();
    };
}

void AdManager::Show_Held_Interstitial() {
    // Set before show(), so that a failure reported from inside show() can clear it and the
    // cleared value stands.
    m_Is_Inter_On_Screen = true;
    engine::Trace::event("interstitial_show");
    interstitial->show();
}

// ---- Show_Intertital_V2 ----

void AdManager::Show_Intertital_V2(std::function<void(bool)> action_Close_Inter) {
    engine::Log::info("Show_Intertital_V2 - 0");
    m_Action_Close_Inter = std::move(action_Close_Inter);
    // Cleared first, so a request refused below cannot cause an ad from an earlier load to appear;
    // it is set again once every check has passed.
    m_Is_Open_Inter_Success = false;

    if (RootManager::Is_Ad_Free_Build()) {
        engine::Log::info("Show_Intertital_V2 - 1 1");
        Decision(1, "ad_free");
        Notify_Action_Close_Inter(false, false);
        return;
    }
    if (!UtilGame::IsConnectionNetwork()) {
        engine::Log::info("Show_Intertital_V2 - 2");
        Decision(2, "offline");
        Notify_Action_Close_Inter(false, false);
        return;
    }
    if (m_Is_Waiting_Inter_V2) {
        engine::Log::info("Show_Intertital_V2 - 3");
        Decision(3, "cooldown");
        // Answered directly rather than through Notify_Action_Close_Inter, because a false answer
        // there kills the cool-down timer and clears m_Is_Waiting_Inter_V2, so one refused request
        // would end the cool-down.
        if (m_Action_Close_Inter) {
            engine::Log::info("Show_Intertital_V2 - 4");
            auto action = std::move(m_Action_Close_Inter);
            m_Action_Close_Inter = nullptr;
            action(false);
        }
        return;
    }
    // The comparison is strict and applies to Map_1 alone: with start_ads_inter at 3, levels 1 and
    // 2 are refused and level 3 passes.
    if (DataSaved::Get_Curr_Type_Map() == Type_Map::Map_1 &&
        DataSaved::Get_Current_Level(Type_Map::Map_1) < Model().start_ads_inter) {
        engine::Log::info("Show_Intertital_V2 - 5");
        Decision(4, "start_gate");
        Notify_Action_Close_Inter(false, false);
        return;
    }
    engine::Log::info(TAG, "showIntertital 1");
    m_Is_Open_Inter_Success = true;
    if (Get_Is_Inter_Ready()) {
        engine::Log::info("Show_Intertital_V2 - 6");
        Decision(6, "show");
        // Raised already at the show, so requests made while the ad is up are refused; the timed
        // cool-down starts when it closes.
        m_Is_Waiting_Inter_V2 = true;
        Show_Held_Interstitial();
        return;
    }
    engine::Log::info("Show_Intertital_V2 - 7");
    Decision(7, "load");
    // Opened before the load starts, because the answer, whenever it comes, closes it in
    // Notify_Action_Close_Inter.
    if (UI_Loading_Inter* overlay = Loading_Overlay()) overlay->Open_UI();
    LoadInterstitial();
}

void AdManager::Notify_Action_Close_Inter(bool /*is_From_Inter*/, bool is_Success) {
    // With no request stored, nothing changes: an ad shown by the older paths can close without
    // starting the cool-down.
    if (!m_Action_Close_Inter) return;
    m_Is_Open_Inter_Success = false;
    // Moved out and cleared before the call, so the callback runs once and may itself store a new
    // request without having it wiped afterwards.
    auto action = std::move(m_Action_Close_Inter);
    m_Action_Close_Inter = nullptr;
    action(is_Success);
    // An older timer left running would cut the new cool-down short. With the default 20 s, an ad
    // closed at 100 s blocks requests until 120 s.
    m_Tween_Delay_Reset_Inter_2.kill();
    if (is_Success) {
        m_Is_Waiting_Inter_V2 = true;
        engine::Ref<AdManager> self(this);
        m_Tween_Delay_Reset_Inter_2 = After(m_Time_Inter_V2, [self] {
            if (!self) return;
            self->m_Is_Waiting_Inter_V2 = false;
            engine::Trace::event("interstitial_cooldown_end");
        });
    } else {
        m_Is_Waiting_Inter_V2 = false;
    }
    if (UI_Loading_Inter* overlay = Loading_Overlay()) overlay->Close_UI();
}

// ---- the older paths ----

bool AdManager::Check_Remote_Is_Show_Intertital_By_Time() { return Model().is_show_inter_ads_by_time == 1; }

int AdManager::Get_Min_Level() { return Model().start_ads_inter; }
int AdManager::Get_Delta_Level() { return Model().each_level_show_ads_xen_ke; }

void AdManager::Close_Intertital_Ads() {
    if (!_onStatusIntertital) return;
    auto status = std::move(_onStatusIntertital);
    _onStatusIntertital = nullptr;
    status(STATUS_INTERTITAL::CLOSE);
}

// A won level in play follows the level rule, everything else the countdown flag. With a minimum
// of 3 and a step of 2, scores 3, 5 and 7 pass and 4 does not; a step of 0 passes the minimum
// alone and avoids dividing by zero. A yes also restarts the countdown, so ask only when an ad is
// ready to show.
bool AdManager::CheckedShowAD(bool isInGame, int score, bool isWin) {
    bool yes;
    if (isInGame && isWin) {
        const int min = Get_Min_Level();
        const int delta = Get_Delta_Level();
        if (score < min) yes = false;
        else if (score == min) yes = true;
        else if (delta == 0) yes = false;
        else yes = (static_cast<long long>(score) - min) % delta == 0;
    } else {
        yes = isTimerAD;
    }
    if (yes) Reset_Time_Ads_Inter(Model().time_show_next_inter_ads);
    return yes;
}

void AdManager::Show_Intertital(bool isInGame, bool isWin, int score, std::function<void(STATUS_INTERTITAL)> onStatus) {
    _onStatusIntertital = std::move(onStatus);
    if (!RootManager::Is_Ad_Free_Build() && UtilGame::IsConnectionNetwork()) {
        engine::Log::info(TAG, "showIntertital 1");
        if (Get_Is_Inter_Ready()) {
            engine::Log::info(TAG, "showIntertital 2");
            if (CheckedShowAD(isInGame, score, isWin)) {
                engine::Log::info(TAG, "showIntertital 3: ", "True");
                engine::Trace::event("interstitial_decision", {{"rule", "level"}, {"outcome", "show"}});
                Show_Held_Interstitial();
                return;
            }
        } else {
            // Prepares an ad for a later call; this one is still answered CLOSE right away.
            LoadInterstitial();
        }
    }
    Close_Intertital_Ads();
}

void AdManager::Show_Intertital_By_Time(std::function<void(STATUS_INTERTITAL)> onStatus) {
    _onStatusIntertital = std::move(onStatus);
    if (RootManager::Is_Ad_Free_Build() || !UtilGame::IsConnectionNetwork()) {
        Close_Intertital_Ads();
        return;
    }
    // Measures progress by the total of levels and deaths, not by the level on the current map as
    // Show_Intertital_V2 does.
    if (DataSaved::Get_Total_Level_And_Die() >= Model().start_ads_inter) {
        engine::Log::info(TAG, "showIntertital 1");
        if (Get_Is_Inter_Ready()) {
            engine::Log::info(TAG, "showIntertital 2");
            if (m_Is_Ready_Show_Ads_Inter_By_Time) {
                m_Is_Ready_Show_Ads_Inter_By_Time = false;
                Reset_Time_Ads_Inter(Model().time_show_next_inter_ads);
                engine::Trace::event("interstitial_decision", {{"rule", "time"}, {"outcome", "show"}});
                Show_Held_Interstitial();
                return;
            }
        } else {
            LoadInterstitial();
        }
    }
    Close_Intertital_Ads();
}

// ---- the timer ----

void AdManager::Reset_Time_Ads_Inter(int ADtimeNormal) {
    // Both flags drop before the new countdown starts, since a short one can raise them on its
    // first pass. The old routine is stopped so that two countdowns never write the same fields.
    m_Is_Ready_Show_Ads_Inter_By_Time = false;
    isTimerAD = false;
    if (routineADTime) Sched().stop_routine(routineADTime);
    routineADTime = Sched().start_routine(this, TimerAD(static_cast<float>(ADtimeNormal)));
}

engine::Routine AdManager::TimerAD(float vaTimer) {
    isTimerAD = false;
    float t = vaTimer;
    // Each pass subtracts before it waits: from 3, the countdown field reads 2, 1, 0 and the flags
    // rise on the third pass, after two waits. A start of zero or less skips the loop and leaves
    // both flags down.
    while (t > 0.0f) {
        t -= 1.0f;
        if (t <= 0.0f) {
            m_Is_Ready_Show_Ads_Inter_By_Time = true;
            isTimerAD = true;
            engine::Trace::event("interstitial_timer_ready");
        }
        m_Time_Countdown_Inter_Ads = t;
        co_await engine::seconds(1.0f);
    }
}
