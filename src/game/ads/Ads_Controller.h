#pragma once
#include <functional>
#include <vector>

// What the advertising scheduler offers the facade. The facade finds the scheduler lent to the
// running engine (a test double) or else the live AdManager; without either, every request is
// answered as the facade's rules say.
class Ads_Scheduler {
public:
    // The only status the older interstitial paths report.
    enum class STATUS_INTERTITAL { CLOSE = 0 };

    virtual ~Ads_Scheduler() = default;
    virtual void Show_Intertital_V2(std::function<void(bool)> action_Close) = 0;
    virtual void ShowVideoReward(std::function<void(bool)> action) = 0;
    virtual void Show_Intertital(bool /*isInGame*/, bool /*isWin*/, int /*score*/,
                                 std::function<void(STATUS_INTERTITAL)> status) {
        if (status) status(STATUS_INTERTITAL::CLOSE);
    }
    virtual void Show_Intertital_By_Time(std::function<void(STATUS_INTERTITAL)> status) {
        if (status) status(STATUS_INTERTITAL::CLOSE);
    }
    virtual bool Check_Remote_Is_Show_Intertital_By_Time() { return false; }
    virtual bool Get_Is_Inter_Ready() { return false; }
    virtual void Reload_Inter() {}
    virtual bool Is_Avable_Video() { return false; }
    virtual bool Check_Internet_Avalilable() { return false; }
    virtual void Force_Notify_Close_Inter() {}
    virtual void Force_Show_Banner() {}
    virtual bool Get_Is_Show_Banner_Success() { return false; }
    virtual void Show_Banner() {}
    virtual void Hide_Banner() {}
    virtual void Check_And_Show_UI_No_Internet() {}
    // The counters at which the rate prompt may be offered.
    virtual std::vector<int> Get_Setting_Show_Rate() const { return {}; }
    // An interstitial is on screen now (its time does not count towards the facade's time-out).
    virtual bool Is_Showing_Inter() const { return false; }
    // The app-open advertisement, which the start-up loading screen asks for directly: one is
    // held and ready, show it, load one.
    virtual bool IsAdAvailable() const { return false; }
    virtual void Show_Ad_Open_If_Available() {}
    virtual void Load_Ad_App_Open() {}
};

// The game's only door to advertising. It checks that a scheduler is there, forwards the call,
// shields the caller from anything the scheduler throws, and makes sure callers hear back:
// - Show_Intertital_V2: false at once without a scheduler or when it fails; the scheduler's answer
//   reaches the caller 0.125 s later (unscaled clock). A request the scheduler never answers
//   (a newer request replaced it while it waited, or a loaded ad could not be shown) is answered
//   false after kInterTimeout seconds of waiting, not counting time with an interstitial on
//   screen, so no caller (a dead player, an open dialog) is stuck for good.
// - Show_Video_Reward: false at once without a scheduler or when it fails; otherwise the
//   scheduler's answer, if any, at once. The scheduler leaves some requests unanswered (no
//   network, a video closed before its reward): the callers keep their state.
// Every answer reaches its caller once.
class Ads_Controller {
public:
    // Lends a scheduler to the running engine (null withdraws it); it takes the place of the
    // AdManager (tests).
    static void Set_Scheduler(Ads_Scheduler* scheduler);
    static Ads_Scheduler* Get_Scheduler();

    static void Show_Intertital_V2(std::function<void(bool)> action_Close);
    static void Show_Video_Reward(std::function<void(bool)> action);
    // The older path: the time rule or the level rule, as the configuration says; status runs
    // whatever the scheduler reports.
    static void Show_Intertital(bool isInGame, bool isWin, std::function<void()> status);
    static void Force_Notify_Close_Inter();
    static bool Get_Is_Inter_Ready();
    static void Reload_Inter();
    static bool Is_Avable_Video();
    static bool Check_Internet_Avalilable();
    static void Force_Show_Banner();
    static bool Get_Is_Show_Banner_Success();
    static void Show_Banner();
    static void Hide_Banner();
    // Runs action_Can_Show_Rate when the pacing counter is one of the configured rate counters.
    static void Show_Rate_App(std::function<void()> action_Can_Show_Rate);
    static void Check_And_Show_UI_No_Internet();

    static constexpr float kInterAnswerDelay = 0.125f;
    // The whole failure chain of an interstitial (three retries, 30.4 s, plus four loads) fits.
    static constexpr float kInterTimeout = 40.0f;
};
