#pragma once
#include <cstdint>
#include <string>

namespace engine {

// Why an ad did not load or open. Codes follow the phone SDKs: 0 internal error, 1 invalid
// request, 2 network error, 3 no fill.
struct AdError {
    int code = 0;
    std::string message;
    std::string text() const { return message + " (code " + std::to_string(code) + ")"; }
};

// What a watched rewarded video pays out.
struct AdReward {
    std::string type;
    double amount = 0.0;
};

// Revenue reported for an impression, in micros of the currency (1000000 = one unit).
struct AdValue {
    std::int64_t value_micros = 0;
    std::string currency_code;
};

enum class BannerSize {
    Smart,     // the full width of the screen
    IabFull,   // the IAB full-size banner, 468 x 60
    Standard,  // 320 x 50
};

enum class AdPosition { Top, Bottom };

// The application's state as the ad network reports it.
enum class AppState { Foreground, Background };

}  // namespace engine
