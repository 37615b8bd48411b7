#include "game/ads/Ads_Controller.h"

#include <exception>
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Scheduler.h"

namespace {
// The scheduler lent to the running engine; null without one (or without an engine).
Ads_Scheduler* scheduler() {
    engine::Engine* e = engine::Engine::current_or_null();
    return e ? e->get<Ads_Scheduler>() : nullptr;
}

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
    } catch (...) {
        engine::Log::error(std::string("ads: ") + what + " failed: " + engine::current_exception_text());
    }
    return false;
}
}  // namespace

void Ads_Controller::Set_Scheduler(Ads_Scheduler* scheduler) {
    engine::Engine* e = engine::Engine::current_or_null();
    // Withdrawing after the engine has gone is nothing to do: the engine took its loans with it.
    if (!e) {
        OR_EXPECT(scheduler == nullptr, "Ads_Controller::Set_Scheduler: build the engine first, then lend it the scheduler");
        return;
    }
    e->lend<Ads_Scheduler>(scheduler);
}
Ads_Scheduler* Ads_Controller::Get_Scheduler() { return scheduler(); }

void Ads_Controller::Show_Intertital_V2(std::function<void(bool)> action_Close) {
    Ads_Scheduler* s = scheduler();
    engine::Trace::event("interstitial_request", {{"scheduler", s != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action_Close), "interstitial_answer"});
    auto answer_now = [once](bool ok) { (*once)(ok); };
    if (!s) {
        answer_now(false);
        return;
    }
    const bool ok = Guarded("interstitial", [&] {
        s->Show_Intertital_V2([once](bool result) {
            auto* sched = engine::Scheduler::current();
            auto deliver = [once, result] { (*once)(result); };
            if (sched) sched->delayed_call(kInterAnswerDelay, deliver, true);
            else deliver();
        });
    });
    if (!ok) answer_now(false);
}

void Ads_Controller::Show_Video_Reward(std::function<void(bool)> action) {
    Ads_Scheduler* s = scheduler();
    engine::Trace::event("rewarded_request", {{"scheduler", s != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action), "rewarded_answer"});
    auto answer = [once](bool ok) { (*once)(ok); };
    if (!s) {
        answer(false);
        return;
    }
    if (!Guarded("rewarded video", [&] { s->ShowVideoReward(answer); })) answer(false);
}

void Ads_Controller::Force_Notify_Close_Inter() {
    if (Ads_Scheduler* s = scheduler()) Guarded("close interstitial", [s] { s->Force_Notify_Close_Inter(); });
}

bool Ads_Controller::Get_Is_Inter_Ready() {
    bool r = false;
    if (Ads_Scheduler* s = scheduler()) Guarded("interstitial ready", [&] { r = s->Get_Is_Inter_Ready(); });
    return r;
}

void Ads_Controller::Reload_Inter() {
    if (Ads_Scheduler* s = scheduler()) Guarded("reload interstitial", [s] { s->Reload_Inter(); });
}

bool Ads_Controller::Is_Avable_Video() {
    bool r = false;
    if (Ads_Scheduler* s = scheduler()) Guarded("video available", [&] { r = s->Is_Avable_Video(); });
    return r;
}

bool Ads_Controller::Check_Internet_Avalilable() {
    bool r = false;
    if (Ads_Scheduler* s = scheduler()) Guarded("internet check", [&] { r = s->Check_Internet_Avalilable(); });
    return r;
}

void Ads_Controller::Force_Show_Banner() {
    if (Ads_Scheduler* s = scheduler()) Guarded("banner", [s] { s->Force_Show_Banner(); });
}

bool Ads_Controller::Get_Is_Show_Banner_Success() {
    bool r = false;
    if (Ads_Scheduler* s = scheduler()) Guarded("banner state", [&] { r = s->Get_Is_Show_Banner_Success(); });
    return r;
}

void Ads_Controller::Show_Banner() {
    if (Ads_Scheduler* s = scheduler()) Guarded("show banner", [s] { s->Show_Banner(); });
}

void Ads_Controller::Hide_Banner() {
    if (Ads_Scheduler* s = scheduler()) Guarded("hide banner", [s] { s->Hide_Banner(); });
}
