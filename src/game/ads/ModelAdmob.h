#pragma once
#include <cstdint>
#include <string>

// The remote advertising configuration. The field names are the keys of the JSON object the
// configuration page carries, so they stay exactly as they are.
struct ModelAdmob {
    std::int32_t is_show_android_admob_ads = 0;   // 1 switches advertising on
    std::int32_t is_show_banner_admob = 0;        // 1 requests a banner
    std::int32_t is_show_native_admob = 0;        // accepted, no effect
    std::int32_t each_level_show_ads_xen_ke = 0;  // spacing of the level rule for interstitials
    std::int32_t type_banner = 0;                 // 1 smart, 2 IAB full size, other standard
    std::int32_t start_ads_inter = 0;             // first counter value / first level of world 1 for interstitials
    std::int32_t time_show_next_inter_ads = 0;    // seconds of the interstitial timer
    std::int32_t level_start_show_no_connection = 0;  // accepted, no effect
    std::int32_t is_Show_No_Connection = 0;           // accepted, no effect
    std::string level_show_rate;                  // comma-separated counters for the rate prompt
    std::int32_t is_show_inter_ads_by_time = 0;   // 1: the older facade path uses the time rule
    std::int32_t type_ads = 0;                    // a Type_Ads value
    std::int32_t time_break = 0;                  // seconds between time breaks

    // The built-in configuration, used wherever none has been downloaded yet. A record read from a
    // page starts from zero instead: a key the page leaves out stays 0 (or empty).
    static ModelAdmob Default();
};
