#include "game/ads/Ads_Controller.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/tween/Scheduler.h"

namespace {
Ads_Scheduler* g_scheduler = nullptr;

// Holds the caller's callback until the first answer; later answers are dropped so a caller never
// restarts twice.
struct Answer_Once {
    std::function<void(bool)> action;
    const char* trace_name = "";
    bool answered = false;
    void operator()(bool ok) {
        if (answered) return;
        answered = true;
        engine::Trace::event(trace_name, {{"ok", ok}});
        if (action) action(ok);
    }
};

template <class Fn>
bool Guarded(const char* what, Fn&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ads: ") + what + " failed: " + e.what());
    } catch (...) {
        engine::Log::error(std::string("ads: ") + what + " failed");
    }
    return false;
}
}  // namespace

void Ads_Controller::Set_Scheduler(Ads_Scheduler* scheduler) { g_scheduler = scheduler; }
Ads_Scheduler* Ads_Controller::Get_Scheduler() { return g_scheduler; }

void Ads_Controller::Show_Intertital_V2(std::function<void(bool)> action_Close) {
    engine::Trace::event("interstitial_request", {{"scheduler", g_scheduler != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action_Close), "interstitial_answer"});
    auto answer_now = [once](bool ok) { (*once)(ok); };
    if (!g_scheduler) {
        answer_now(false);
        return;
    }
    const bool ok = Guarded("interstitial", [&] {
        g_scheduler->Show_Intertital_V2([once](bool result) {
            auto* sched = engine::Scheduler::current();
            auto deliver = [once, result] { (*once)(result); };
            if (sched) sched->delayed_call(kInterAnswerDelay, deliver, true);
            else deliver();
        });
    });
    if (!ok) answer_now(false);
}

void Ads_Controller::Show_Video_Reward(std::function<void(bool)> action) {
    engine::Trace::event("rewarded_request", {{"scheduler", g_scheduler != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action), "rewarded_answer"});
    auto answer = [once](bool ok) { (*once)(ok); };
    if (!g_scheduler) {
        answer(false);
        return;
    }
    if (!Guarded("rewarded video", [&] { g_scheduler->ShowVideoReward(answer); })) answer(false);
}

void Ads_Controller::Force_Notify_Close_Inter() {
    if (g_scheduler) Guarded("close interstitial", [] { g_scheduler->Force_Notify_Close_Inter(); });
}

bool Ads_Controller::Get_Is_Inter_Ready() {
    bool r = false;
    if (g_scheduler) Guarded("interstitial ready", [&] { r = g_scheduler->Get_Is_Inter_Ready(); });
    return r;
}

void Ads_Controller::Reload_Inter() {
    if (g_scheduler) Guarded("reload interstitial", [] { g_scheduler->Reload_Inter(); });
}

bool Ads_Controller::Is_Avable_Video() {
    bool r = false;
    if (g_scheduler) Guarded("video available", [&] { r = g_scheduler->Is_Avable_Video(); });
    return r;
}

bool Ads_Controller::Check_Internet_Avalilable() {
    bool r = false;
    if (g_scheduler) Guarded("internet check", [&] { r = g_scheduler->Check_Internet_Avalilable(); });
    return r;
}

void Ads_Controller::Force_Show_Banner() {
    if (g_scheduler) Guarded("banner", [] { g_scheduler->Force_Show_Banner(); });
}

bool Ads_Controller::Get_Is_Show_Banner_Success() {
    bool r = false;
    if (g_scheduler) Guarded("banner state", [&] { r = g_scheduler->Get_Is_Show_Banner_Success(); });
    return r;
}

void Ads_Controller::Show_Banner() {
    if (g_scheduler) Guarded("show banner", [] { g_scheduler->Show_Banner(); });
}

void Ads_Controller::Hide_Banner() {
    if (g_scheduler) Guarded("hide banner", [] { g_scheduler->Hide_Banner(); });
}
