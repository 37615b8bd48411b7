// The scheduler's rewarded videos and app-open ads.
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/ads/AdManager.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/UtilGame.h"

namespace {
// How long a request waits for a video that is still loading, in seconds of fixed steps: the
// budget falls by one fixed step per rendered frame.
constexpr float kWaitBudget = 5.0f;
}  // namespace

// The overlay is optional: with no _loadingAds set, this does nothing and the request flow carries
// on without it.
void AdManager::Set_Loading_Ads(bool show) {
    if (_loadingAds) _loadingAds->set_active(show);
}

void AdManager::_Btn_Close_OnClick() { Set_Loading_Ads(false); }

// ---- rewarded video ----

void AdManager::DestroyAdRewardVideo() {
    // Returning early on null lets callers use this without first checking whether an ad is held.
    if (!rewardedAd) return;
    engine::Log::info("Destroying rewarded ad.");
    rewardedAd->destroy();
    rewardedAd = nullptr;
}

// Starts a fresh load after giving up the ad held so far. rewardedAd stays null until the load
// callback stores a new one, so code that runs after this call must test it before use.
void AdManager::Initialize_Rewarded_Ads() {
    DestroyAdRewardVideo();
    if (is_Test_Ads) reward_Android = android_RewardedAd_Test;
    const std::string unit = Trimmed(reward_Android);
    engine::Trace::event("rewarded_load", {{"unit", unit}});
    engine::AdNetwork* network = Network();
    if (!network) {
        engine::Log::info("Rewarded ad failed to load an ad with error : no ad network");
        return;
    }
    // The load can finish after this manager has gone, so the callback holds a Ref and tests it
    // before touching any member.
    engine::Ref<AdManager> self(this);
    network->load_rewarded(unit, [self](std::shared_ptr<engine::RewardedAd> ad, std::optional<engine::AdError> error) {
        if (!self) return;
        if (error) {
            engine::Log::info("Rewarded ad failed to load an ad with error : ", error->text());
            engine::Trace::event("rewarded_load_failed", {{"error", error->text()}});
            return;
        }
        if (!ad) {
            engine::Log::info("Unexpected error: Rewarded load event fired with null ad and null error.");
            engine::Trace::event("rewarded_load_failed", {{"error", "no ad and no error"}});
            return;
        }
        engine::Log::info("Rewarded ad loaded with response : ", ad->response_info());
        engine::Trace::event("rewarded_loaded");
        // The ad is moved into the member first, which leaves the local pointer empty; the
        // handlers are therefore registered through the member.
        self->rewardedAd = std::move(ad);
        self->Set_Loading_Ads(false);
        self->RegisterEventHandlersRewardVideo(self->rewardedAd);
    });
}

// Attaches the full-screen events to a newly loaded ad. Closing leads only to the clean-up in
// HandleClose; the reward itself arrives separately, through the callback given to show() in
// Show_Video_Reward_Ads.
void AdManager::RegisterEventHandlersRewardVideo(const std::shared_ptr<engine::RewardedAd>& ad) {
    engine::Ref<AdManager> self(this);
    ad->on_opened = [self] {
        if (self) self->Handle_Rewarded_Ad_Opening();
    };
    ad->on_closed = [self] {
        if (self) self->On_Watch_Video_Reward_Success();
    };
    ad->on_failed_to_open = [](const engine::AdError& e) {
        engine::Log::info("Rewarded ad failed to open full screen content with error : ", e.text());
        engine::Trace::event("rewarded_failed_to_open", {{"error", e.text()}});
    };
}

void AdManager::Handle_Rewarded_Ad_Opening() { Set_Loading_Ads(false); }

// Runs on every close, whether or not a reward was granted, despite its name. HandleClose then
// settles what happens to the stored callback.
void AdManager::On_Watch_Video_Reward_Success() {
    engine::Trace::event("rewarded_closed");
    Set_Loading_Ads(false);
    Sched().start_routine(this, HandleClose());
}

// Takes one of three ways: offline drops the callback without calling it, a showable ad is shown
// at once, and otherwise a load starts and WaitLoadingAds polls for it. A new request replaces the
// onComplete of an earlier one.
void AdManager::ShowVideoReward(std::function<void(bool)> action) {
    engine::Log::info("XEMVIDEO");
    onComplete = std::move(action);
    if (!UtilGame::IsConnectionNetwork()) {
        onComplete = nullptr;
        engine::Trace::event("rewarded_decision", {{"outcome", "offline"}});
        return;
    }
    if (rewardedAd && rewardedAd->can_show()) {
        engine::Trace::event("rewarded_decision", {{"outcome", "show"}});
        // Set before the show so that HandleClose keeps onComplete; a reward whose DelayLoading
        // has not yet resumed can then still be answered.
        watchVideoSucc = true;
        Set_Loading_Ads(false);
        Show_Video_Reward_Ads(isAvableVideo());
        return;
    }
    engine::Trace::event("rewarded_decision", {{"outcome", "wait"}});
    Set_Loading_Ads(true);
    Initialize_Rewarded_Ads();
    // A wait left from an earlier request is stopped first, so that two routines do not poll for
    // the same ad and each request gets its full budget.
    if (_timerOutVideoReward) Sched().stop_routine(_timerOutVideoReward);
    _timerOutVideoReward = Sched().start_routine(this, WaitLoadingAds());
}

// The type argument is unused: what is shown is whatever rewardedAd holds, and without an ad the
// call does nothing.
void AdManager::Show_Video_Reward_Ads(Type_Ads /*type_Ads*/) {
    if (!rewardedAd) return;
    engine::Trace::event("rewarded_show");
    engine::Ref<AdManager> self(this);
    rewardedAd->show([self](const engine::AdReward& reward) {
        if (!self) return;
        // snprintf cuts a long reward type to fit the buffer, while the trace event below carries
        // it whole. With %g an amount of 10 reads "10", not "10.000000".
        char line[160];
        std::snprintf(line, sizeof line, "Rewarded ad granted a reward: %g %s", reward.amount, reward.type.c_str());
        engine::Log::info(line);
        engine::Trace::event("rewarded_reward", {{"type", reward.type}, {"amount", reward.amount}});
        self->Sched().start_routine(self.get(), self->DelayLoading());
    });
}

// Answers true one frame after the reward callback, rather than from inside it.
engine::Routine AdManager::DelayLoading() {
    co_await engine::next_frame();
    if (onComplete) {
        // The callback is taken out of the member before it runs, so it cannot run twice and a
        // callback stored during the call is not wiped. A moved-from std::function has an
        // unspecified value, hence the explicit null.
        auto action = std::move(onComplete);
        onComplete = nullptr;
        action(true);
    }
    watchVideoSucc = true;
    Set_Loading_Ads(false);
    if (_timerOutVideoReward) Sched().stop_routine(_timerOutVideoReward);
}

// Waits a frame so that the ad is not destroyed from inside its own on_closed handler.
engine::Routine AdManager::HandleClose() {
    co_await engine::next_frame();
    DestroyAdRewardVideo();
    engine::Log::info(TAG, "watchVideoSucc :", watchVideoSucc ? "True" : "False");
    // With the flag false the pending callback is dropped unanswered; with it true the callback
    // stays for DelayLoading to run.
    if (onComplete && !watchVideoSucc) onComplete = nullptr;
    watchVideoSucc = false;
    if (_timerOutVideoReward) Sched().stop_routine(_timerOutVideoReward);
}

// Looks for a usable video once per frame until the budget runs out, then makes one last decision.
// It is started by ShowVideoReward after a load has been requested.
engine::Routine AdManager::WaitLoadingAds() {
    watchVideoSucc = false;
    // The step is read once, so the frame count is fixed for the whole wait. lround guards against
    // a quotient just under a whole number, which a plain cast would cut by one.
    const float step = engine::Time::fixed_delta_time();
    // Counted in whole steps so the budget is exactly 250 frames at 0.02 s, as it reads.
    int steps = static_cast<int>(std::lround(kWaitBudget / step));
    bool shown = false;
    while (steps > 0) {
        // Logs the time left before this frame is counted: at 0.02 s it goes from 5 down to 0.02.
        engine::Log::info("TIMER_RUN : ", static_cast<float>(steps) * step);
        --steps;
        co_await engine::next_frame();
        const Type_Ads v = isAvableVideo();
        // Both tests are needed: Show_Video_Reward_Ads returns silently on a null rewardedAd, and
        // the wait would then be recorded as shown with nothing on screen.
        if (v != Type_Ads::None && rewardedAd) {
            watchVideoSucc = true;
            Show_Video_Reward_Ads(v);
            Set_Loading_Ads(false);
            engine::Log::info("STATE: 01 ");
            engine::Trace::event("rewarded_wait", {{"outcome", "shown"}});
            shown = true;
            break;
        }
    }
    if (!shown) {
        const Type_Ads v = isAvableVideo();
        // Gives up when no video is available, or when the flag was raised by another path during
        // the wait. This is where a waiting caller hears false.
        if (v == Type_Ads::None || watchVideoSucc) {
            engine::Log::info("STATE: 03 ");
            engine::Trace::event("rewarded_wait", {{"outcome", "gave_up"}});
            Set_Loading_Ads(false);
            watchVideoSucc = false;
            if (onComplete) onComplete(false);
        } else {
            // A video is reported but no ad is held, so one more load is requested. The show below
            // happens only if the load callback has stored an ad before the call returns;
            // otherwise the outcome is "reloading".
            if (!rewardedAd) Initialize_Rewarded_Ads();
            if (rewardedAd) {
                watchVideoSucc = true;
                Show_Video_Reward_Ads(v);
                Set_Loading_Ads(false);
                engine::Log::info("STATE: 02 ");
                engine::Trace::event("rewarded_wait", {{"outcome", "shown"}});
            } else {
                engine::Trace::event("rewarded_wait", {{"outcome", "reloading"}});
            }
        }
    }
    co_await engine::next_frame();
}

// ---- app-open ----

void AdManager::Load_Ad_App_Open() {
    engine::Log::info("LOAD AD RESUME");
    AD_UNIT_ADMOD = is_Test_Ads ? android_app_open_Test : app_Open_Android;
    engine::Log::info("Load_Ad_App_Open");
    engine::Trace::event("app_open_load", {{"unit", AD_UNIT_ADMOD}});
    engine::AdNetwork* network = Network();
    if (!network) return;
    engine::Ref<AdManager> self(this);
    network->load_app_open(AD_UNIT_ADMOD, [self](std::shared_ptr<engine::AppOpenAd> ad, std::optional<engine::AdError> error) {
        if (!self) return;
        // An ad that comes together with an error counts as a failure and is not kept.
        if (ad && !error) {
            engine::Trace::event("app_open_loaded");
            self->appOpenAdManager = std::move(ad);
            self->RegisterEventHandlersAOA(self->appOpenAdManager);
            return;
        }
        engine::Log::info("========ERROR LOAD AD RESUME ========= ");
        engine::Trace::event("app_open_load_failed", {{"error", error ? error->text() : std::string("no ad")},
                                                      {"retries", self->CountADLoadAOA}});
        // Limits the retries: from 0, the first two failures raise the count to 1 and 2 and load
        // again, and a third failure ends the chain.
        if (self->CountADLoadAOA < 2) {
            ++self->CountADLoadAOA;
            self->Load_Ad_App_Open();
        }
    });
}

// Closing and failing to open end the same way: the used ad is dropped and the next one requested,
// so that one can be ready for a later return to the foreground.
void AdManager::RegisterEventHandlersAOA(const std::shared_ptr<engine::AppOpenAd>& ad) {
    engine::Ref<AdManager> self(this);
    ad->on_closed = [self] {
        if (!self) return;
        engine::Log::info("App open ad full screen content closed.");
        engine::Trace::event("app_open_closed");
        self->appOpenAdManager = nullptr;
        self->Load_Ad_App_Open();
    };
    ad->on_failed_to_open = [self](const engine::AdError& e) {
        if (!self) return;
        engine::Log::info("App open ad failed to open full screen content with error : ", e.text());
        engine::Trace::event("app_open_failed_to_open", {{"error", e.text()}});
        self->appOpenAdManager = nullptr;
        self->Load_Ad_App_Open();
    };
}

void AdManager::OnAppStateChanged(engine::AppState state) {
    RootManager* root = Managers::Optional<RootManager>();
    // A missing RootManager counts as not loading. During start-up loading the ad is held back
    // here, because the loading screen asks for it directly.
    const bool loading = root && root->Get_Is_Loading_Start_Game();
    engine::Trace::event("app_state", {{"foreground", state == engine::AppState::Foreground}, {"loading", loading}});
    if (state == engine::AppState::Foreground && !loading) Show_Ad_Open_If_Available();
}

void AdManager::Show_Ad_Open_If_Available() {
    engine::Log::info("Show_Ad_Open_If_Available");
    // With no ad held this returns without requesting one. A shown ad stays in the member until
    // its closed or failed handler clears it.
    if (!appOpenAdManager) return;
    engine::Log::info("Show AOA");
    engine::Trace::event("app_open_show");
    appOpenAdManager->show();
}
