#pragma once
#include <utility>

// The advertising networks the configuration can name. Only Admob is served; None means that no
// network can supply a video.
enum class Type_Ads : int {
    None = -1,
    Admob = 0,
    Iron_Source = 1,
};

inline constexpr std::pair<const char*, Type_Ads> kType_Ads_Names[] = {
    {"None", Type_Ads::None}, {"Admob", Type_Ads::Admob}, {"Iron_Source", Type_Ads::Iron_Source}};
