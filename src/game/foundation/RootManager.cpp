/*
 * Turns the build switches into running state: Load_Settings fills the fields, InitAwake sets the
 * log from them, and start sets the frame rate and, if asked, the coins. The log switch is read
 * once, in InitAwake, so settings loaded later would not change the log.
 */
#include "game/foundation/RootManager.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/OpenAddress.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Managers.h"

namespace {
constexpr int kFrameRate = 60;
constexpr int kFullCoins = 10000;
}  // namespace

bool RootManager::Is_Ad_Free_Build() {
    RootManager* root = Managers::Optional<RootManager>();
    return root && root->m_Is_Build_V001;
}

void RootManager::InitAwake() {
    engine::Log::set_enabled(!DisEnableLog);
    VERSION = std::to_string(engine::AppInfo::current().version_code());
}

void RootManager::start() {
    // A copy that is not the instance stops here, so it cannot set the coins again.
    if (!Is_Instance()) return;
    engine::Time::set_target_frame_rate(kFrameRate);
    if (is_Full_Coin) DataSaved::Set_Sum_Money(Type_Money::Coin, kFullCoins);
}

void RootManager::OpenLinkRate() {
    if (m_Store_Page_Address.empty()) {
        engine::Log::error("rate link: no store page address is set");
        return;
    }
    // The two parts are joined without a separator, so the address must already end with whatever
    // has to precede the identifier.
    engine::OpenAddress::current().open(m_Store_Page_Address + engine::AppInfo::current().application_id());
}

bool RootManager::Load_Settings(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        engine::Log::error("root settings: " + file + " is missing; the build switches keep their defaults");
        return false;
    }
    // The false argument turns off parse exceptions; broken text gives a discarded value, which is
    // not an object and so fails the next check.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::error("root settings: " + file + " is not a JSON object; the build switches keep their defaults");
        return false;
    }
    bool ok = true;
    // An absent key keeps the current value and is no error. A wrong type, such as 1 for true,
    // clears ok but does not stop the reading, so the remaining valid fields still apply.
    auto read_bool = [&](const char* name, bool& out) {
        auto it = doc.find(name);
        if (it == doc.end()) return;
        if (it->is_boolean()) out = it->get<bool>();
        else {
            engine::Log::error(std::string("root settings: ") + file + ": " + name + " must be true or false");
            ok = false;
        }
    };
    read_bool("DisEnableLog", DisEnableLog);
    read_bool("m_Is_Build_V001", m_Is_Build_V001);
    read_bool("is_Full_Coin", is_Full_Coin);
    if (auto it = doc.find("m_Store_Page_Address"); it != doc.end()) {
        if (it->is_string()) m_Store_Page_Address = it->get<std::string>();
        else {
            engine::Log::error("root settings: " + file + ": m_Store_Page_Address must be text");
            ok = false;
        }
    }
    return ok;
}
