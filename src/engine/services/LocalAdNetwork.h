#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/services/AdNetwork.h"

namespace engine {

// The desktop's ad network: it serves placeholder ads for invented products, drawn in the game's
// window with the engine's UI, so that every advertising rule of the game can be seen and tested
// without a vendor SDK.
//
// - Loads take `latency` seconds on average (uniformly 0.5x to 1.5x, real time) and find an ad
//   with probability `fill`; otherwise they fail with "No fill" (code 3). Offline (Reachability),
//   every load fails with a network error (code 2). All draws come from one generator seeded with
//   `seed`, so a run's ad outcomes repeat with its seed.
// - A banner is a strip at its screen edge. An interstitial covers the screen and can be closed
//   after `interstitial_close_after` seconds. A rewarded video counts down `rewarded_duration`
//   seconds and then grants its reward; closing it earlier grants nothing. An app-open ad is a
//   splash that closes at once; it says "Welcome" until the application has been in the
//   background in this run, "Welcome back" after.
// - While a full-screen ad is up the game clock is held (the network's ClockHold "ad"), as a
//   phone pauses the game under an ad's own activity; the hold goes when the last one closes.
// - Each impression reports `paid_micros` of `currency`.
// - Events are delivered in the input step of a later frame (the main thread).
class LocalAdNetwork final : public AdNetwork {
public:
    struct Settings {
        float fill = 1.0f;                      // chance that a load finds an ad, 0..1
        float latency = 0.5f;                   // mean seconds per load (real time)
        float open_failure = 0.0f;              // chance that showing a loaded ad fails to open, 0..1
        std::uint64_t seed = 1;                 // of every draw of this network
        std::int64_t paid_micros = 1500;        // revenue per impression, micros of currency
        std::string currency = "USD";
        float interstitial_close_after = 5.0f;  // seconds before the close button appears
        float rewarded_duration = 5.0f;         // seconds to watch for the reward
        float initialize_delay = 0.1f;          // seconds until initialize() completes
        std::string reward_type = "coins";
        double reward_amount = 1.0;
        bool pause_game = true;                 // the game clock held while a full-screen ad is up
    };

    LocalAdNetwork();
    explicit LocalAdNetwork(Settings settings);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    void initialize(std::function<void()> on_complete) override;
    void load_interstitial(const std::string& unit, LoadDone<InterstitialAd> done) override;
    void load_rewarded(const std::string& unit, LoadDone<RewardedAd> done) override;
    void load_app_open(const std::string& unit, LoadDone<AppOpenAd> done) override;
    std::shared_ptr<BannerView> create_banner(const std::string& unit, BannerSize size, AdPosition position) override;

    void input_step() override;

    const Settings& settings() const;
    // The chance that a load finds an ad from now on (tools and tests change it mid-run).
    void set_fill(float fill);
    bool initialized() const;
    // Full-screen placeholders on screen now.
    int full_screen_showing() const;
    // Loads asked for since the start, per kind of ad.
    struct Counts {
        int interstitial = 0, rewarded = 0, app_open = 0, banner = 0;
    };
    Counts load_counts() const;

    // Tells the listeners, as the window's focus changes do.
    void simulate_app_state(AppState state) { app_state_changed(state); }

    struct State;

private:
    void app_state_changed(AppState state);

    std::shared_ptr<State> state_;
    int lifecycle_listener_ = 0;
};

}  // namespace engine
