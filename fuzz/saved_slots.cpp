// The saved state's JSON slots as a damaged or edited store may hold them: the first line is the
// "Settings" slot, the rest the "Money" slot. Reads fall back, writes read back what they wrote.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/runtime/Engine.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Key_Main_Data.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::set_sink([](std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = text.find('\n');
    engine::Engine engine;
    engine.add<engine::PreferenceStore>();
    DataSaved::Save_Key_Main_Data(Key_Main_Data::Settings, std::string(text.substr(0, cut)));
    DataSaved::Save_Key_Main_Data(Key_Main_Data::Money, cut == std::string_view::npos ? std::string() : std::string(text.substr(cut + 1)));

    for (auto s : {Type_Setting::Sound, Type_Setting::Music, Type_Setting::Vibration}) {
        const bool was = DataSaved::Get_Status_Setting(s);
        if (DataSaved::Get_Status_Setting(s) != was) __builtin_trap();  // a read is stable
        DataSaved::Set_Status_Setting(s, !was);
        if (DataSaved::Get_Status_Setting(s) == was) __builtin_trap();
    }
    for (auto m : {Type_Money::Coin, Type_Money::Gem, Type_Money::Energy}) {
        const int had = DataSaved::Get_Sum_Money(m);
        DataSaved::Increase_Money(m, 7, false);
        const int more = DataSaved::Get_Sum_Money(m);
        if (more < had) __builtin_trap();  // saturates, never wraps
        DataSaved::Decrease_Money(m, 1000, false);
        if (DataSaved::Get_Sum_Money(m) < 0) __builtin_trap();
    }
    return 0;
}
