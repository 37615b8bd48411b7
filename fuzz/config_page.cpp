// The advertising configuration page as any server (or a broken one) may send it: the reader
// answers with an outcome for every byte string, a record only when the markers are there, and
// the rate list it carries parses without surprises.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/ads/AdManager.h"
#include "game/ads/Config_Page.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const Config_Page::Result r = Config_Page::Parse(body);
    const auto first = body.find(Config_Page::kMarker);
    if (first == std::string_view::npos && r.outcome != Config_Page::Outcome::No_Marker) __builtin_trap();
    if (r.outcome == Config_Page::Outcome::Ok) {
        if (body.rfind(Config_Page::kMarker) < first + Config_Page::kMarker.size()) __builtin_trap();
        // Whatever the page says, the rate list comes out as whole numbers or nothing.
        for (int v : AdManager::Convert_String_To_ListInt(r.model.level_show_rate, ",")) (void)v;
    }
    return 0;
}
