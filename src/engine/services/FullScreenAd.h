#pragma once
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// A loaded full-screen ad, owned by whoever asked for it. Its events run on the main thread,
// never during the call that caused them: opened once the ad is on screen, closed when the player
// dismisses it, failed-to-open instead of both when it cannot be shown, paid for the impression.
// After destroy() the ad can no longer be shown and sends nothing.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    std::function<void()> on_opened;
    std::function<void()> on_closed;
    std::function<void(const AdError&)> on_failed_to_open;
    std::function<void(const AdValue&)> on_paid;

    // True while the ad is loaded and neither shown nor destroyed.
    virtual bool can_show() const = 0;
    virtual void destroy() = 0;
    // Which network and creative served it, for the log.
    virtual std::string response_info() const = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

// The reward callback runs once, when the player has watched long enough; closing earlier
// sends on_closed without it.
class RewardedAd : public FullScreenAd {
public:
    virtual void show(std::function<void(const AdReward&)> on_reward) = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void show() = 0;
};

}  // namespace engine
