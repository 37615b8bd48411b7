/*
 * Cuts the JSON text out from between the markers of a page and copies the known keys into a
 * ModelAdmob. A fault in the page or the document ends the parse with an outcome and an error
 * text, while a bad value in a single field only adds a warning and keeps that field as it was.
 */
#include "game/ads/Config_Page.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using json = nlohmann::json;

// A whole number that fits 32 bits; anything else leaves the field alone.
bool Read_Int(const json& v, std::int32_t& out) {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    if (v.is_number_integer()) {
        // Compared as unsigned first: 18446744073709551615 read as a signed 64-bit number would
        // turn into -1 and pass the range test.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(hi)) return false;
            out = static_cast<std::int32_t>(u);
            return true;
        }
        const auto i = v.get<std::int64_t>();
        if (i < lo || i > hi) return false;
        out = static_cast<std::int32_t>(i);
        return true;
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // The range is tested before the cast, since converting an out-of-range double to an
        // integer is undefined. So 3.0 is taken as 3, while 3.5 is refused.
        if (!std::isfinite(d) || d != std::trunc(d) || d < lo || d > hi) return false;
        out = static_cast<std::int32_t>(d);
        return true;
    }
    return false;
}

}  // namespace

Config_Page::Result Config_Page::Parse(std::string_view body) {
    Result r;
    const auto first = body.find(kMarker);
    if (first == std::string_view::npos) {
        r.outcome = Outcome::No_Marker;
        r.error = "the page has no configuration markers";
        return r;
    }
    const auto last = body.rfind(kMarker);
    // With a single marker both searches return the same position, which lies before the end of
    // that marker. The test also keeps the length computed below from wrapping below zero.
    if (last < first + kMarker.size()) {
        r.outcome = Outcome::Error;
        r.error = "the page has a single configuration marker";
        return r;
    }
    const std::string_view text = body.substr(first + kMarker.size(), last - first - kMarker.size());

    // With exceptions off, bad JSON comes back as a discarded value, which is tested next.
    json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        // An empty text between the markers is no record rather than a broken one.
        if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
            r.outcome = Outcome::No_Record;
            r.error = "the configuration is empty";
            return r;
        }
        r.outcome = Outcome::Error;
        r.error = "the configuration is not valid JSON";
        return r;
    }
    if (doc.is_null()) {
        r.outcome = Outcome::No_Record;
        r.error = "the configuration is null";
        return r;
    }
    if (!doc.is_object()) {
        r.outcome = Outcome::Error;
        r.error = "the configuration is not a JSON object";
        return r;
    }

    ModelAdmob& m = r.model;
    // Pairs each key with the field it fills; a new whole-number setting needs one row here.
    const std::pair<const char*, std::int32_t*> ints[] = {
        {"is_show_android_admob_ads", &m.is_show_android_admob_ads},
        {"is_show_banner_admob", &m.is_show_banner_admob},
        {"is_show_native_admob", &m.is_show_native_admob},
        {"each_level_show_ads_xen_ke", &m.each_level_show_ads_xen_ke},
        {"type_banner", &m.type_banner},
        {"start_ads_inter", &m.start_ads_inter},
        {"time_show_next_inter_ads", &m.time_show_next_inter_ads},
        {"level_start_show_no_connection", &m.level_start_show_no_connection},
        {"is_Show_No_Connection", &m.is_Show_No_Connection},
        {"is_show_inter_ads_by_time", &m.is_show_inter_ads_by_time},
        {"type_ads", &m.type_ads},
        {"time_break", &m.time_break},
    };
    for (const auto& [key, field] : ints) {
        auto it = doc.find(key);
        // An absent key keeps the model's default and gives no warning.
        if (it == doc.end()) continue;
        if (!Read_Int(*it, *field)) r.warnings.push_back(std::string(key) + " is not a 32-bit whole number");
    }
    if (auto it = doc.find("level_show_rate"); it != doc.end()) {
        if (it->is_string())
            m.level_show_rate = it->get<std::string>();
        else
            r.warnings.push_back("level_show_rate is not text");
    }
    // Warnings do not change the outcome.
    r.outcome = Outcome::Ok;
    return r;
}
