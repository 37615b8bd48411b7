#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Subsystem.h"
#include "engine/services/AdTypes.h"
#include "engine/services/BannerView.h"
#include "engine/services/FullScreenAd.h"

namespace engine {

// The advertising network the game talks to: what a phone ad SDK offers, reduced to the formats
// the game shows. The desktop serves LocalAdNetwork; a phone build puts the vendor's SDK behind
// this interface.
//
// Every callback and event runs on the main thread, in a later frame than the call that caused
// it. A load answers exactly once: with an ad, or with an error (an implementation that has
// neither reports both as empty, and callers must cope).
class AdNetwork : public Subsystem {
public:
    template <class Ad>
    using LoadDone = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;
    using AppStateListener = std::function<void(AppState)>;

    // The running engine's network, or null when it has none.
    static AdNetwork* current();

    // Starts the SDK; on_complete runs once it can serve.
    virtual void initialize(std::function<void()> on_complete) = 0;
    // Phone SDKs call back on their own threads unless told otherwise.
    virtual void set_deliver_events_on_main_thread(bool on) { main_thread_events_ = on; }
    bool delivers_events_on_main_thread() const { return main_thread_events_; }

    virtual void load_interstitial(const std::string& unit, LoadDone<InterstitialAd> done) = 0;
    virtual void load_rewarded(const std::string& unit, LoadDone<RewardedAd> done) = 0;
    virtual void load_app_open(const std::string& unit, LoadDone<AppOpenAd> done) = 0;
    // A banner slot; nothing shows until it is loaded.
    virtual std::shared_ptr<BannerView> create_banner(const std::string& unit, BannerSize size,
                                                      AdPosition position) = 0;

    // Foreground and background notifications of the application; returns an id for removal.
    int add_app_state_listener(AppStateListener listener);
    void remove_app_state_listener(int id);

protected:
    // Calls every listener (a snapshot: listeners may add or remove listeners).
    void notify_app_state(AppState state);

private:
    struct Listener {
        int id;
        AppStateListener fn;
    };
    std::vector<Listener> app_listeners_;
    int next_listener_ = 1;
    bool main_thread_events_ = false;
};

}  // namespace engine
