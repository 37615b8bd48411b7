/*
 * Gives the game static calls into advertising and keeps scheduler failures away from the callers.
 * Each forwarded call looks the scheduler up afresh and runs it inside Guarded, which turns an
 * exception into a log line and a false result. Requests with a callback wrap it in shared state,
 * so the scheduler's answer, a failure and, for Show_Intertital_V2, the time-out compete and the
 * first one wins. Queries start from false and keep it when there is no scheduler or the call
 * throws; commands then have no effect.
 */
#include "game/ads/Ads_Controller.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/Scheduler.h"
#include "game/ads/AdManager.h"
#include "game/foundation/DataSaved.h"

namespace {
// A scheduler lent to the running engine (a test double), else the live AdManager; null when
// there is neither (or no engine).
Ads_Scheduler* scheduler() {
    engine::Engine* e = engine::Engine::current_or_null();
    if (!e) return nullptr;
    if (auto* lent = e->get<Ads_Scheduler>()) return lent;
    return AdManager::Instance.get();
}

// Holds the caller's callback until the first answer; later answers are dropped so a caller never
// restarts twice.
struct Answer_Once {
    std::function<void(bool)> action;
    const char* trace_name = "";
    bool answered = false;
    void operator()(bool ok, bool timed_out = false) {
        if (answered) return;
        // Marked before the action runs, so an answer that arrives from inside the action is
        // dropped too.
        answered = true;
        nlohmann::json fields{{"ok", ok}};
        if (timed_out) fields["timed_out"] = true;
        engine::Trace::event(trace_name, fields);
        if (action) action(ok);
    }
};

// Runs fn and reports whether it finished without throwing. This also catches what a caller's own
// callback throws, if the scheduler runs that callback before returning.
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

// Counts the seconds an interstitial request waits with no interstitial on screen (unscaled
// clock) and answers false once they reach the time-out.
constexpr float kWatchStep = 0.5f;
void Watch(std::shared_ptr<Answer_Once> once, float waited) {
    // Each tick arms the next one and passes the waited time along by value, so there is no timer
    // to cancel. Without an engine scheduler no time-out is armed.
    engine::Scheduler* sched = engine::Scheduler::current();
    if (!sched) return;
    sched->delayed_call(
        kWatchStep,
        [once, waited] {
            // An answered request ends the chain here, which also lets go of the shared holder.
            if (once->answered) return;
            Ads_Scheduler* s = scheduler();
            float w = waited;
            // Time with an interstitial on screen adds nothing; a scheduler that has disappeared
            // still counts as waiting. With steps of 0.5 s and a limit of 40 s, the 80th counted
            // tick gives the answer.
            if (!(s && s->Is_Showing_Inter())) w += kWatchStep;
            if (w >= Ads_Controller::kInterTimeout) {
                engine::Log::error("ads: an interstitial request had no answer for " +
                                   std::to_string(static_cast<int>(Ads_Controller::kInterTimeout)) +
                                   " s; answering false");
                (*once)(false, true);
                return;
            }
            Watch(once, w);
        },
        true);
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

// The real answer, a thrown error and the time-out all go through one Answer_Once, so it does not
// matter which comes first or whether a late one follows.
void Ads_Controller::Show_Intertital_V2(std::function<void(bool)> action_Close) {
    Ads_Scheduler* s = scheduler();
    engine::Trace::event("interstitial_request", {{"scheduler", s != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action_Close), "interstitial_answer"});
    if (!s) {
        (*once)(false);
        return;
    }
    const bool ok = Guarded("interstitial", [&] {
        s->Show_Intertital_V2([once](bool result) {
            auto* sched = engine::Scheduler::current();
            auto deliver = [once, result] { (*once)(result); };
            // The delay runs on the unscaled clock, so a paused or slowed game still gets its
            // answer. Without an engine scheduler the answer is delivered directly.
            if (sched) sched->delayed_call(kInterAnswerDelay, deliver, true);
            else deliver();
        });
    });
    if (!ok) {
        (*once)(false);
        return;
    }
    // Because answers are delayed, a request answered at once usually still counts as open here.
    // Its watch ends at the first tick: the answer lands after 0.125 s and the tick comes at 0.5
    // s.
    if (!once->answered) Watch(once, 0.0f);
}

// Unlike the interstitial, this has no watch and no delay: a request the scheduler leaves
// unanswered stays unanswered.
void Ads_Controller::Show_Video_Reward(std::function<void(bool)> action) {
    Ads_Scheduler* s = scheduler();
    engine::Trace::event("rewarded_request", {{"scheduler", s != nullptr}});
    auto once = std::make_shared<Answer_Once>(Answer_Once{std::move(action), "rewarded_answer"});
    auto answer = [once](bool ok) { (*once)(ok); };
    if (!s) {
        answer(false);
        return;
    }
    // If the action itself throws while the scheduler is calling it, this false is dropped,
    // because the holder is already marked answered.
    if (!Guarded("rewarded video", [&] { s->ShowVideoReward(answer); })) answer(false);
}

void Ads_Controller::Show_Intertital(bool isInGame, bool isWin, std::function<void()> status) {
    // The flag is shared because std::function copies the lambda; a bool captured by value would
    // let each copy run status once.
    auto done = std::make_shared<bool>(false);
    auto answer = [done, status = std::move(status)](Ads_Scheduler::STATUS_INTERTITAL) {
        if (*done) return;
        *done = true;
        if (status) status();
    };
    Ads_Scheduler* s = scheduler();
    if (!s) {
        answer(Ads_Scheduler::STATUS_INTERTITAL::CLOSE);
        return;
    }
    // The choice of rule is inside the guard as well, so a throw from the configuration check also
    // ends in status being run.
    const bool ok = Guarded("older interstitial", [&] {
        if (s->Check_Remote_Is_Show_Intertital_By_Time())
            s->Show_Intertital_By_Time(answer);
        else
            s->Show_Intertital(isInGame, isWin, DataSaved::Get_Total_Level_And_Die(), answer);
    });
    if (!ok) answer(Ads_Scheduler::STATUS_INTERTITAL::CLOSE);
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

void Ads_Controller::Show_Rate_App(std::function<void()> action_Can_Show_Rate) {
    Ads_Scheduler* s = scheduler();
    if (!s) return;
    const int counter = DataSaved::Get_Total_Level_And_Die();
    std::vector<int> rate;
    // A failure here leaves the list empty, so no prompt is offered. With counters 5 and 10
    // configured, a counter of 10 offers it and 11 does not.
    Guarded("rate prompt", [&] { rate = s->Get_Setting_Show_Rate(); });
    const bool offer = action_Can_Show_Rate && std::find(rate.begin(), rate.end(), counter) != rate.end();
    engine::Trace::event("rate_prompt", {{"counter", counter}, {"offer", offer}});
    // Runs outside the guard, so an exception from the action reaches the caller.
    if (offer) action_Can_Show_Rate();
}

void Ads_Controller::Check_And_Show_UI_No_Internet() {
    if (Ads_Scheduler* s = scheduler()) Guarded("no-internet check", [s] { s->Check_And_Show_UI_No_Internet(); });
}
