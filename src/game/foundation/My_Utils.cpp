/*
 * Joins text pieces for the log, draws a random skin by casting an integer to the enum, and keeps
 * an empty editor hook.
 */
#include "game/foundation/My_Utils.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

void My_Utils::Log(const std::vector<std::string>& content) {
    // Tested before joining, so a disabled log costs no string building.
    if (!engine::Log::enabled() || content.empty()) return;
    engine::Log::line(String_Builder(content));
}

std::string My_Utils::String_Builder(const std::vector<std::string>& content) {
    std::string out;
    for (const auto& piece : content) out += piece;
    return out;
}

Type_Skin_Character My_Utils::Get_Random_Skin_Character() {
    return static_cast<Type_Skin_Character>(engine::Random::range(0, static_cast<int>(Type_Skin_Character::Total) - 1));
}

void My_Utils::Save_Data_Editor(engine::GameObject* /*obj*/) {}
