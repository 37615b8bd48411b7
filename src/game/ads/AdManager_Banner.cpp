// The scheduler's banner: requests, renewal, retries and the revenue flag.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/runtime/Engine.h"
#include "game/ads/AdManager.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/UtilGame.h"

namespace {
// Holds one banner view at a time and replaces it whole on each request. A request drops the held
// view, creates one in the configured size, attaches the event handlers, starts the load and books
// a check 5 s later. The handlers turn the network's answers into two flags: isLoadingBanner after
// a load, which the check and Show_Banner read, and m_Is_Load_Banner_Success after a paid
// impression. No request goes out until advertising is on and a configuration is stored.
engine::BannerSize Size_Of(int type_banner) {
    switch (type_banner) {
        case 1: return engine::BannerSize::Smart;
        case 2: return engine::BannerSize::IabFull;
        default: return engine::BannerSize::Standard;
    }
}
const char* Size_Name(engine::BannerSize s) {
    switch (s) {
        case engine::BannerSize::Smart: return "smart";
        case engine::BannerSize::IabFull: return "iab_full";
        case engine::BannerSize::Standard: break;
    }
    return "standard";
}
}  // namespace

void AdManager::Destroy_Banner() {
    if (!bannerView) return;
    bannerView->destroy();
    bannerView = nullptr;
    engine::Trace::event("banner_destroy");
}

void AdManager::DelayRequestRequestBanner() {
    if (RootManager::Is_Ad_Free_Build() || !isShowAds || !modelAdmob) return;
    m_Is_Load_Banner_Success = false;
    const std::string unit = is_Test_Ads ? android_banner_ads_Test : android_banner_ads;
    Destroy_Banner();
    if (engine::AdNetwork* network = Network()) {
        const engine::BannerSize size = Size_Of(modelAdmob->type_banner);
        bannerView = network->create_banner(unit, size, engine::AdPosition::Bottom);
        // The handlers must be in place before load(), or an early answer would find none.
        ListenToAdEventsBanner();
        bannerView->load();
        engine::Trace::event("banner_request", {{"unit", unit}, {"size", Size_Name(size)}});
    }
    engine::Log::info(TAG, "Request Banner");
    // Cancelling first leaves a single pending check, counted from the latest request.
    Sched().cancel_invoke(*this, "CheckHasShowBanner");
    engine::Ref<AdManager> self(this);
    Sched().invoke(*this, "CheckHasShowBanner", 5.0f, [self] {
        if (self) self->CheckHasShowBanner();
    });
}

void AdManager::ListenToAdEventsBanner() {
    if (!bannerView) return;
    engine::Ref<AdManager> self(this);
    // A strong pointer here would make the view own itself through its own callback.
    std::weak_ptr<engine::BannerView> weak = bannerView;
    bannerView->on_loaded = [self, weak] {
        if (!self) return;
        self->isLoadingBanner = true;
        auto view = weak.lock();
        engine::Log::info("Banner view loaded an ad with response : ", view ? view->response_info() : std::string());
        engine::Trace::event("banner_loaded");
    };
    bannerView->on_load_failed = [self](const engine::AdError& e) {
        if (!self) return;
        engine::Log::info("Banner view failed to load an ad with error : ", e.text());
        ++self->CountLoadBanner;
        engine::Trace::event("banner_load_failed", {{"error", e.text()}, {"count", self->CountLoadBanner}});
        // Failures 1 to 3 request again at once; the fourth clears both flags instead. The count
        // runs across requests, not per view.
        if (self->CountLoadBanner <= 3) {
            self->DelayRequestRequestBanner();
        } else {
            self->isLoadingBanner = false;
            self->m_Is_Load_Banner_Success = false;
        }
    };
    bannerView->on_paid = [self](const engine::AdValue& v) {
        if (!self) return;
        char line[128];
        std::snprintf(line, sizeof line, "Banner view paid %lld %s.", static_cast<long long>(v.value_micros),
                      v.currency_code.c_str());
        engine::Log::info(line);
        engine::Trace::event("banner_paid", {{"micros", v.value_micros}, {"currency", v.currency_code}});
        if (v.value_micros > 0) self->m_Is_Load_Banner_Success = true;
    };
}

// With no banner loaded this requests again, which books the next check, so the pair repeats about
// every 5 s until one loads.
void AdManager::CheckHasShowBanner() {
    if (!isLoadingBanner) DelayRequestRequestBanner();
}

void AdManager::Show_Banner() {
    // isLoadedBanner makes this a one-time show; a call after the first does nothing until
    // ResetIsLoadedBanner.
    if (!bannerView || !isLoadingBanner || isLoadedBanner) return;
    isLoadedBanner = true;
    bannerView->show();
    engine::Trace::event("banner_show");
    if (!UtilGame::IsConnectionNetwork()) {
        bannerView->hide();
        engine::Trace::event("banner_hide");
    }
}

void AdManager::Hide_Banner() {
    if (!bannerView) return;
    bannerView->hide();
    engine::Trace::event("banner_hide");
}

// Ignores both flags, so it can bring back a banner that Hide_Banner put away.
void AdManager::Force_Show_Banner() {
    if (!bannerView) return;
    if (!UtilGame::IsConnectionNetwork()) {
        bannerView->hide();
        engine::Trace::event("banner_hide");
        return;
    }
    bannerView->show();
    engine::Trace::event("banner_show");
}
