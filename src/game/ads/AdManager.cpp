// The scheduler's configuration, connectivity watch and start-up.
#include "game/ads/AdManager.h"

#include <cctype>
#include <climits>
#include <exception>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/platform/HttpClient.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ads/Config_Page.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/UtilGame.h"
#include "game/ui/Global_Canvas_Manager.h"

namespace {
// Seconds between the regular connectivity checks that InitAwake starts.
constexpr float kWatchPeriod = 15.0f;
// Seconds between checks while offline, shorter so that a returning connection is noticed soon.
constexpr float kOfflinePeriod = 2.0f;
}  // namespace

void AdManager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<AdManager>("AdManager")
        .field("android_banner_ads", &AdManager::android_banner_ads)
        .field("instertitial_Android", &AdManager::instertitial_Android)
        .field("reward_Android", &AdManager::reward_Android)
        .field("app_Open_Android", &AdManager::app_Open_Android)
        .field("android_RewardedAd_Test", &AdManager::android_RewardedAd_Test)
        .field("instertitial_Android_Test", &AdManager::instertitial_Android_Test)
        .field("android_banner_ads_Test", &AdManager::android_banner_ads_Test)
        .field("android_app_open_Test", &AdManager::android_app_open_Test)
        .field("is_Test_Ads", &AdManager::is_Test_Ads)
        .field("m_Time_Inter_V2", &AdManager::m_Time_Inter_V2)
        .field("m_Config_Url", &AdManager::m_Config_Url)
        .field("_loadingAds", &AdManager::_loadingAds);
}


engine::AdNetwork* AdManager::Network() const { return engine::AdNetwork::current(); }

engine::Scheduler& AdManager::Sched() const { return engine::Engine::current().scheduler(); }

// Blank input gives an empty string. For " ab " the first and last kept positions are 1 and 2, so
// the length is 2 - 1 + 1 = 2.
std::string AdManager::Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

engine::Tween AdManager::After(float seconds, std::function<void()> fn) {
    engine::Tween t = Sched().delayed_call(seconds, std::move(fn), true);
    t.set_owner(*this);
    return t;
}

// Overwrites only the fields the file names; an absent key keeps its present value and is no
// error. A value of the wrong type is logged and makes the result false, but reading goes on, so
// false can come with some fields already changed.
bool AdManager::Load_Settings(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::error("ads settings: " + file + " is missing; the ad units stay empty");
        return false;
    }
    // The last argument turns parse exceptions off: a syntax error gives a discarded value, which
    // fails is_object just as an array or a number does.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::error("ads settings: " + file + " is not a JSON object; the ad units stay empty");
        return false;
    }
    bool ok = true;
    auto read_text = [&](const char* name, std::string& out) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (it->is_string()) out = it->get<std::string>();
        else {
            engine::Log::error(std::string("ads settings: ") + file + ": " + name + " must be text");
            ok = false;
        }
    };
    read_text("android_banner_ads", android_banner_ads);
    read_text("instertitial_Android", instertitial_Android);
    read_text("reward_Android", reward_Android);
    read_text("app_Open_Android", app_Open_Android);
    read_text("android_RewardedAd_Test", android_RewardedAd_Test);
    read_text("instertitial_Android_Test", instertitial_Android_Test);
    read_text("android_banner_ads_Test", android_banner_ads_Test);
    read_text("android_app_open_Test", android_app_open_Test);
    if (auto it = doc.find("is_Test_Ads"); it != doc.end()) {
        if (it->is_boolean()) is_Test_Ads = it->get<bool>();
        else {
            engine::Log::error("ads settings: " + file + ": is_Test_Ads must be true or false");
            ok = false;
        }
    }
    return ok;
}

// ---- start-up ----

void AdManager::InitAwake() {
    // Cancelled first, so calling this again does not leave two watches running.
    Sched().cancel_invoke(*this, "CheckConnectInternet");
    engine::Ref<AdManager> self(this);
    Sched().invoke_repeating(*this, "CheckConnectInternet", 0.0f, kWatchPeriod, [self] {
        if (self) self->CheckConnectInternet();
    });
}

void AdManager::start() {
    // A component for which Is_Instance is false neither initialises the network nor listens to
    // the app state.
    if (!Is_Instance()) return;
    engine::Log::info("AdManager ===> Start()");
    engine::AdNetwork* network = Network();
    if (!network) {
        engine::Log::error("ads: no ad network was added; no ads are shown");
        return;
    }
    engine::Ref<AdManager> self(this);
    // The rest waits until the network reports back. By then this component or the network may be
    // gone, so both are checked again.
    network->initialize([self] {
        if (!self) return;
        engine::AdNetwork* net = self->Network();
        if (!net) return;
        engine::Trace::event("ads_sdk_ready");
        self->Load_Ad_App_Open();
        self->m_App_State_Listener = net->add_app_state_listener([self](engine::AppState state) {
            if (self) self->OnAppStateChanged(state);
        });
        net->set_deliver_events_on_main_thread(true);
    });
}

// ---- connectivity ----

bool AdManager::Check_Internet_Avalilable() { return UtilGame::IsConnectionNetwork(); }

// Going offline clears isConnectInternetSuccess, which makes the next online pass fetch the
// configuration again. The trace event marks only the change from online to offline; checks that
// find it still offline stay silent.
void AdManager::CheckConnectInternet() {
    if (!Check_Internet_Avalilable()) {
        Destroy_Banner();
        isConnectInternetSuccess = false;
        isShowAds = false;
        if (m_Was_Online) engine::Trace::event("ads_offline");
        m_Was_Online = false;
        if (auto* overlays = Managers::Optional<Global_Canvas_Manager>()) overlays->Set_Active_UI_No_Connection(true);
        // While the connection stays down this is reached from the fast timer's own callback. The
        // timer is cancelled and started anew, so one runs at a time and the next check comes 2
        // seconds later.
        Start_Check_Has_Internet();
        return;
    }
    Online_Pass();
}

void AdManager::Online_Pass() {
    if (!m_Was_Online) engine::Trace::event("ads_online");
    m_Was_Online = true;
    // True on the first pass after being offline and on later passes for as long as no
    // configuration has been applied, so the regular watch also retries a failed download.
    if (!isConnectInternetSuccess || m_Is_Get_Data_Success == 0) {
        isConnectInternetSuccess = true;
        OnReadyConnectInternet();
    }
    // The configuration in force now: a download started above has not finished yet.
    if (modelAdmob && !isLoadedBanner && isShowAds && modelAdmob->is_show_banner_admob == 1 &&
        m_Type_Ads == Type_Ads::Admob) {
        // A banner is wanted but not loaded: whatever is left of the earlier one goes before a new
        // request.
        Destroy_Banner();
        DelayRequestRequestBanner();
    }
}

void AdManager::Start_Check_Has_Internet() {
    Sched().cancel_invoke(*this, "Check_Has_Internet");
    engine::Ref<AdManager> self(this);
    Sched().invoke_repeating(*this, "Check_Has_Internet", kOfflinePeriod, kOfflinePeriod, [self] {
        if (self) self->Check_Has_Internet();
    });
}

void AdManager::Check_Has_Internet() {
    engine::Log::info("______ Check_Has_Internet >>>>");
    CheckConnectInternet();
}

void AdManager::OnReadyConnectInternet() {
    // Ends only the fast offline checks; the 15-second watch keeps running.
    Sched().cancel_invoke(*this, "Check_Has_Internet");
    if (auto* overlays = Managers::Optional<Global_Canvas_Manager>()) overlays->Set_Active_UI_No_Connection(false);
    Sched().start_routine(this, CheckShowAdmob());
}

// Checks at once and returns the answer. Unlike CheckConnectInternet, the offline path does not
// open the no-connection overlay and leaves m_Was_Online alone, so any ads_offline event is left
// to the next timed check.
bool AdManager::Force_Check_Has_Internet() {
    Sched().cancel_invoke(*this, "Check_Has_Internet");
    if (Check_Internet_Avalilable()) {
        Online_Pass();
        return true;
    }
    Destroy_Banner();
    isConnectInternetSuccess = false;
    isShowAds = false;
    Start_Check_Has_Internet();
    return false;
}

// ---- the configuration ----

ModelAdmob& AdManager::Model() {
    // Storing the default has a lasting effect: from then on ChechHasAds and the banner test in
    // Online_Pass judge it as they would a downloaded configuration.
    if (!modelAdmob) modelAdmob = ModelAdmob::Default();
    return *modelAdmob;
}

// Reads modelAdmob directly instead of through Model, so it is false while no configuration exists
// and creates none.
bool AdManager::ChechHasAds() const { return modelAdmob && modelAdmob->is_show_android_admob_ads == 1; }

engine::Routine AdManager::CheckShowAdmob() {
    engine::HttpClient* http = engine::HttpClient::current();
    engine::Trace::event("config_request", {{"url", m_Config_Url}});
    if (!http) {
        // A missing client is reported as a connection error, so it takes the same path as a
        // failed download.
        Apply_Config_Result(engine::HttpResult{engine::HttpResult::Status::ConnectionError, 0, {}, "no HTTP client"});
        co_return;
    }
    // Shared with the callback, which then has somewhere to write even if the coroutine is
    // destroyed before the answer arrives. The optional stays empty until then, and the wait below
    // tests for that.
    auto answer = std::make_shared<std::optional<engine::HttpResult>>();
    http->get(m_Config_Url, [answer](const engine::HttpResult& r) { *answer = r; });
    // A named awaiter: GCC 12 destroys a temporary one (and the shared pointer its condition
    // holds) twice.
    auto arrived = engine::until([answer] { return answer->has_value(); });
    co_await arrived;
    Apply_Config_Result(**answer);
}

// Every failure sets m_Is_Get_Data_Success to 0, so the next online pass downloads again. They
// differ in what they leave behind: a failed download or a malformed record turns ads off but
// keeps the last model, a page without the marker changes neither, and a page without a record
// drops the model and leaves isShowAds as it was.
void AdManager::Apply_Config_Result(const engine::HttpResult& result) {
    if (!result.ok()) {
        isShowAds = false;
        m_Is_Get_Data_Success = 0;
        engine::Log::info(TAG, "remote config: ", result.error);
        engine::Trace::event("config_failed", {{"reason", "download"}, {"error", result.error}});
        return;
    }
    const Config_Page::Result page = Config_Page::Parse(result.body);
    for (const auto& w : page.warnings) engine::Log::info(TAG, "remote config: ", w);
    switch (page.outcome) {
        case Config_Page::Outcome::No_Marker:
            m_Is_Get_Data_Success = 0;
            engine::Trace::event("config_failed", {{"reason", "no_marker"}, {"error", page.error}});
            return;
        case Config_Page::Outcome::No_Record:
            modelAdmob.reset();
            m_Is_Get_Data_Success = 0;
            engine::Trace::event("config_failed", {{"reason", "no_record"}, {"error", page.error}});
            return;
        case Config_Page::Outcome::Error:
            m_Is_Get_Data_Success = 0;
            isShowAds = false;
            engine::Log::info(TAG, "remote config: ", page.error);
            engine::Trace::event("config_failed", {{"reason", "malformed"}, {"error", page.error}});
            return;
        case Config_Page::Outcome::Ok: break;
    }
    modelAdmob = page.model;
    // Needs the model stored just above, and decides whether CreateRequestAds below does anything.
    isShowAds = ChechHasAds();
    m_Type_Ads = static_cast<Type_Ads>(modelAdmob->type_ads);
    // Emptied first, so levels from an earlier download do not pile up.
    SettingShowRate.clear();
    for (int v : Convert_String_To_ListInt(modelAdmob->level_show_rate, ",")) SettingShowRate.push_back(v);
    try {
        DataSaved::Set_Time_Break(modelAdmob->time_break);
    } catch (const std::exception&) {
        // A time_break that makes Set_Time_Break throw is replaced by 60, so the rest of the
        // configuration still applies.
        DataSaved::Set_Time_Break(60);
    }
    // Set before the first requests are made: an exception there is logged but does not cause
    // another download.
    m_Is_Get_Data_Success = 1;
    engine::Trace::event("config_applied", {{"show_ads", isShowAds},
                                            {"banner", modelAdmob->is_show_banner_admob},
                                            {"type_banner", modelAdmob->type_banner},
                                            {"start_ads_inter", modelAdmob->start_ads_inter},
                                            {"each_level", modelAdmob->each_level_show_ads_xen_ke},
                                            {"inter_timer", modelAdmob->time_show_next_inter_ads},
                                            {"by_time", modelAdmob->is_show_inter_ads_by_time},
                                            {"type_ads", modelAdmob->type_ads},
                                            {"time_break", modelAdmob->time_break},
                                            {"rate", SettingShowRate}});
    try {
        CreateRequestAds();
    } catch (const std::exception& e) {
        engine::Log::error(std::string("ads: creating the first requests failed: ") + e.what());
    }
}

void AdManager::CreateRequestAds() {
    if (!isShowAds) return;
    const ModelAdmob& m = Model();
    // Only the banner depends on this setting; the interstitial and rewarded requests below are
    // made either way.
    if (m.is_show_banner_admob == 1) DelayRequestRequestBanner();
    LoadAdInterstitial();
    Reset_Time_Ads_Inter(m.time_show_next_inter_ads);
    m_Time_Show_Next_Inter = m.time_show_next_inter_ads;
    Initialize_Rewarded_Ads();
}

// Each character of key separates on its own, but splitting starts only if key occurs as a whole;
// otherwise the input is read as one number. With "," the input "3, 5,,x" gives 3 and 5: the empty
// piece is dropped silently and x is logged.
std::vector<int> AdManager::Convert_String_To_ListInt(const std::string& input, const std::string& key) {
    std::vector<int> list;
    if (input.empty() || key.empty() || input.find(key) == std::string::npos) {
        Add_String_To_ListInt(list, input);
        return list;
    }
    std::string piece;
    for (char c : input) {
        if (key.find(c) != std::string::npos) {
            Add_String_To_ListInt(list, piece);
            piece.clear();
        } else {
            piece += c;
        }
    }
    // No separator follows the last piece, so without this call "1,2" would lose its 2.
    Add_String_To_ListInt(list, piece);
    return list;
}

// Reads one whole number, allowing blanks around it and a single leading sign, and appends it only
// if it fits an int. Anything else is logged and skipped, so one bad piece does not spoil the
// list.
void AdManager::Add_String_To_ListInt(std::vector<int>& data, const std::string& value) {
    if (value.empty()) return;
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    std::size_t i = 0, end = value.size();
    while (i < end && blank(value[i])) ++i;
    while (end > i && blank(value[end - 1])) --end;
    const char* why = nullptr;
    bool negative = false;
    // Steps past either sign, but only a minus sets negative. A lone sign leaves i at end and is
    // rejected below.
    if (i < end && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    long long n = 0;
    if (i == end) why = "Input string was not in a correct format.";
    for (; !why && i < end; ++i) {
        // The cast is needed because isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(value[i]))) {
            why = "Input string was not in a correct format.";
            break;
        }
        n = n * 10 + (value[i] - '0');
        // Tested after every digit, so a long input stops the loop before n can overflow. One more
        // than INT_MAX is let through because INT_MIN has that magnitude: -2147483648 is kept,
        // while the same digits without the minus fail the next check.
        if (n > static_cast<long long>(INT_MAX) + 1) why = "Value was either too large or too small for an Int32.";
    }
    if (!why && !negative && n > INT_MAX) why = "Value was either too large or too small for an Int32.";
    if (why) {
        engine::Log::info("value = ", value, " | ", why);
        return;
    }
    // The sign is applied while n is still a long long, since 2147483648 does not fit an int until
    // it is negated.
    data.push_back(static_cast<int>(negative ? -n : n));
}
