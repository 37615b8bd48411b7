#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/services/AdNetwork.h"
#include "engine/tween/Scheduler.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/ModelAdmob.h"
#include "game/ads/Type_Ads.h"
#include "game/foundation/SingletonAllScene.h"

namespace engine {
class ComponentRegistry;
struct HttpResult;
}

// The advertising scheduler: one run-long instance that owns every ad format and decides when
// each may be requested and shown. The game reaches it only through Ads_Controller.
//
// Configuration and connectivity (AdManager.cpp). A watch runs every 15 s of game time (and every
// 2 s while offline): offline, the banner goes and advertising is off; back online with no
// configuration applied since, the page at m_Config_Url is downloaded (off the main thread) and
// its JSON between the first and the last "||||" becomes modelAdmob; only then is advertising
// switched on and the first requests made. Every reader of the configuration before that uses
// ModelAdmob::Default().
//
// Interstitials (AdManager_Inter.cpp): Show_Intertital_V2 refuses in the ad-free build, offline,
// within 20 s of a shown interstitial and below start_ads_inter in the first world; otherwise it
// shows the loaded ad or loads one and shows it when it arrives (UI_Loading_Inter stays up while
// the request waits). Failed loads are retried after 5, 10 and 15 s; a fourth failure answers
// false. The older level and time rules stay available for Ads_Controller::Show_Intertital.
//
// Banner (AdManager_Banner.cpp): requested with the configuration, renewed by every online pass
// of the watch until Show_Banner, retried on failure; paid impressions mark success.
//
// Rewarded video and app-open ads (AdManager_Video.cpp): a request shows the held video or waits
// for one 250 frames; the reward answers true one frame later. The app-open ad shows when the
// application returns to the foreground, except during the start-up loading screen.
//
// Every decision and show is written to the trace (docs/TRACE.md).
class AdManager : public SingletonAllScene<AdManager>, public Ads_Scheduler {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    std::string TAG = "ADS_Manager :: ";
    // Ad units: production, and the test units used while is_Test_Ads is set.
    std::string android_banner_ads, instertitial_Android, reward_Android, app_Open_Android;
    std::string android_RewardedAd_Test, instertitial_Android_Test, android_banner_ads_Test, android_app_open_Test;
    bool isShowAds = false;
    bool is_Test_Ads = false;
    Type_Ads m_Type_Ads = Type_Ads::Admob;
    std::optional<ModelAdmob> modelAdmob;
    std::shared_ptr<engine::BannerView> bannerView;
    bool isLoadedBanner = false;            // Show_Banner has run (stops the 15-s renewal)
    bool isConnectInternetSuccess = false;  // the watch has seen the network up since the last loss
    int m_Is_Get_Data_Success = 0;          // 1 once a configuration was downloaded and applied
    bool isLoadingBanner = false;           // a banner has loaded
    std::vector<int> SettingShowRate;
    int m_Time_Show_Next_Inter = 0;
    std::shared_ptr<engine::InterstitialAd> interstitial;
    int countLoadIntertitical = 0;
    engine::Tween _interstitalTween;
    bool isTimerAD = false;
    engine::RoutineHandle routineADTime;
    std::function<void(STATUS_INTERTITAL)> _onStatusIntertital;
    std::function<void(bool)> m_Action_Close_Inter;
    bool m_Is_Open_Inter_Success = false;   // a Show_Intertital_V2 request waits for an ad to show
    float m_Time_Inter_V2 = 20.0f;          // seconds of cool-down after a shown interstitial
    bool m_Is_Waiting_Inter_V2 = false;
    engine::Tween m_Tween_Delay_Reset_Inter_2;
    bool m_Is_Ready_Show_Ads_Inter_By_Time = false;
    float m_Time_Countdown_Inter_Ads = 0.0f;
    int CountLoadBanner = 0;
    bool m_Is_Load_Banner_Success = false;  // the current banner has reported revenue
    engine::Ref<engine::GameObject> _loadingAds;  // shown while a rewarded video loads
    std::shared_ptr<engine::RewardedAd> rewardedAd;
    bool watchVideoSucc = false;
    std::function<void(bool)> onComplete;
    engine::RoutineHandle _timerOutVideoReward;
    std::string AD_UNIT_ADMOD;
    std::shared_ptr<engine::AppOpenAd> appOpenAdManager;
    int CountADLoadAOA = 0;
    engine::Tween m_Tween_Delay_Reload_Inter;

    // Where the configuration page is fetched (the bundled page through file:// by default).
    std::string m_Config_Url;
    // An interstitial is on screen now.
    bool m_Is_Inter_On_Screen = false;

    void InitAwake() override;
    std::string type_name() const override { return "AdManager"; }

    // Reads the unit identifiers and the test switch from a settings file. A missing file or a
    // field of the wrong type is logged and leaves that value as it was; false on any problem.
    bool Load_Settings(const std::string& file);

    // ---- configuration and connectivity ----
    void CheckConnectInternet();
    void Check_Has_Internet();
    bool Check_Internet_Avalilable() override;
    bool Force_Check_Has_Internet();
    void Start_Check_Has_Internet();
    void OnReadyConnectInternet();
    bool ChechHasAds() const;
    void CreateRequestAds();
    // The configuration in force, the default one stored first when none has been downloaded.
    ModelAdmob& Model();
    // What a finished download does with its answer (the download routine's steps 2 to 9).
    void Apply_Config_Result(const engine::HttpResult& result);
    static std::vector<int> Convert_String_To_ListInt(const std::string& input, const std::string& key);
    static void Add_String_To_ListInt(std::vector<int>& data, const std::string& value);
    std::vector<int> Get_Setting_Show_Rate() const override { return SettingShowRate; }
    void Check_And_Show_UI_No_Internet() override {}

    // ---- interstitials ----
    void Show_Intertital_V2(std::function<void(bool)> action_Close_Inter) override;
    void Notify_Action_Close_Inter(bool is_From_Inter, bool is_Success);
    void Force_Notify_Close_Inter() override { Notify_Action_Close_Inter(false, false); }
    void Show_Intertital(bool isInGame, bool isWin, int score,
                         std::function<void(STATUS_INTERTITAL)> onStatus) override;
    void Show_Intertital_By_Time(std::function<void(STATUS_INTERTITAL)> onStatus) override;
    bool Check_Remote_Is_Show_Intertital_By_Time() override;
    bool CheckedShowAD(bool isInGame, int score, bool isWin);
    int Get_Min_Level();
    int Get_Delta_Level();
    void Reset_Time_Ads_Inter(int ADtimeNormal);
    void Close_Intertital_Ads();
    void LoadAdInterstitial();
    void LoadInterstitial();
    void Reload_Inter() override { LoadInterstitial(); }
    void DestroyAdInterstitial();
    bool Get_Is_Inter_Ready() override;
    bool Is_Showing_Inter() const override { return m_Is_Inter_On_Screen; }

    // ---- banner ----
    void DelayRequestRequestBanner();
    void RequestBanner() { DelayRequestRequestBanner(); }
    void CheckHasShowBanner();
    void Show_Banner() override;
    void Hide_Banner() override;
    void Force_Show_Banner() override;
    bool Get_Is_Show_Banner_Success() override { return m_Is_Load_Banner_Success; }
    void ResetIsLoadedBanner() { isLoadedBanner = false; }

    // ---- rewarded video and app-open ----
    void ShowVideoReward(std::function<void(bool)> action) override;
    Type_Ads isAvableVideo() const { return Type_Ads::Admob; }
    bool Is_Avable_Video() override { return isAvableVideo() != Type_Ads::None; }
    void Initialize_Rewarded_Ads();
    void DestroyAdRewardVideo();
    void Show_Video_Reward_Ads(Type_Ads type_Ads);
    void On_Watch_Video_Reward_Success();
    void Handle_Rewarded_Ad_Opening();
    void _Btn_Close_OnClick();
    void Load_Ad_App_Open() override;
    bool IsAdAvailable() const override { return appOpenAdManager != nullptr; }
    void Show_Ad_Open_If_Available() override;
    void OnAppStateChanged(engine::AppState state);

protected:
    void start() override;

private:
    engine::AdNetwork* Network() const;
    engine::Scheduler& Sched() const;
    engine::Tween After(float seconds, std::function<void()> fn);  // unscaled, owned by this
    void Destroy_Banner();
    // Steps 2 and 3 of the watch: download when no configuration is in force, renew the banner.
    void Online_Pass();
    // A unit identifier without surrounding white space.
    static std::string Trimmed(const std::string& s);

    engine::Routine CheckShowAdmob();
    engine::Routine TimerAD(float vaTimer);
    engine::Routine WaitLoadingAds();
    engine::Routine DelayLoading();
    engine::Routine HandleClose();

    void On_Interstitial_Loaded(std::shared_ptr<engine::InterstitialAd> ad);
    void On_Interstitial_Load_Failed(const std::string& error);
    void Retry_Interstitial_Load();
    void RegisterEventHandlersInterstitial(const std::shared_ptr<engine::InterstitialAd>& ad);
    void Show_Held_Interstitial();
    void ListenToAdEventsBanner();
    void RegisterEventHandlersRewardVideo(const std::shared_ptr<engine::RewardedAd>& ad);
    void RegisterEventHandlersAOA(const std::shared_ptr<engine::AppOpenAd>& ad);
    void Set_Loading_Ads(bool show);

    int m_App_State_Listener = 0;
    bool m_Was_Online = true;
};
