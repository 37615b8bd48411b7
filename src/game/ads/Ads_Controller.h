#pragma once
#include <functional>

// What the advertising scheduler offers the facade. The scheduler is lent to the running engine
// with Ads_Controller::Set_Scheduler when it wakes and withdrawn (Set_Scheduler(nullptr)) when it
// goes; each engine starts without one.
class Ads_Scheduler {
public:
    virtual ~Ads_Scheduler() = default;
    virtual void Show_Intertital_V2(std::function<void(bool)> action_Close) = 0;
    virtual void ShowVideoReward(std::function<void(bool)> action) = 0;
    virtual bool Get_Is_Inter_Ready() { return false; }
    virtual void Reload_Inter() {}
    virtual bool Is_Avable_Video() { return false; }
    virtual bool Check_Internet_Avalilable() { return false; }
    virtual void Force_Notify_Close_Inter() {}
    virtual void Force_Show_Banner() {}
    virtual bool Get_Is_Show_Banner_Success() { return false; }
    virtual void Show_Banner() {}
    virtual void Hide_Banner() {}
};

// The game's only door to advertising. Every request with a callback is answered: false at once
// when no scheduler is registered or the scheduler fails; an interstitial's answer from the
// scheduler reaches the caller 0.125 s later (unscaled clock).
class Ads_Controller {
public:
    // Lends the scheduler to the running engine (null withdraws it); each engine starts without.
    static void Set_Scheduler(Ads_Scheduler* scheduler);
    static Ads_Scheduler* Get_Scheduler();

    static void Show_Intertital_V2(std::function<void(bool)> action_Close);
    static void Show_Video_Reward(std::function<void(bool)> action);
    static void Force_Notify_Close_Inter();
    static bool Get_Is_Inter_Ready();
    static void Reload_Inter();
    static bool Is_Avable_Video();
    static bool Check_Internet_Avalilable();
    static void Force_Show_Banner();
    static bool Get_Is_Show_Banner_Success();
    static void Show_Banner();
    static void Hide_Banner();

    static constexpr float kInterAnswerDelay = 0.125f;
};
