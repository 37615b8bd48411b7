#pragma once
#include <functional>
#include <string>

#include "engine/services/AdTypes.h"

namespace engine {

// A banner slot at a fixed place on screen, owned by whoever created it. load() fetches a
// creative; a banner that loads becomes visible by itself. Events run on the main thread:
// loaded or load-failed once per load, paid for each impression. After destroy() it shows
// nothing and sends nothing.
class BannerView {
public:
    virtual ~BannerView() = default;

    std::function<void()> on_loaded;
    std::function<void(const AdError&)> on_load_failed;
    std::function<void(const AdValue&)> on_paid;

    virtual void load() = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual bool is_loaded() const = 0;
    virtual bool is_visible() const = 0;
    virtual std::string response_info() const = 0;
};

}  // namespace engine
