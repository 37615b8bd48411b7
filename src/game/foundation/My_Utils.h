#pragma once
#include <string>
#include <vector>

#include "game/foundation/Type_Skin_Character.h"

namespace engine {
class GameObject;
}

class My_Utils {
public:
    // One log line of all pieces joined without separator, when the log is on and there are pieces.
    static void Log(const std::vector<std::string>& content);
    static std::string String_Builder(const std::vector<std::string>& content);
    // Uniform over Default .. Skin_7 (never Total).
    static Type_Skin_Character Get_Random_Skin_Character();
    // Editor-only in the design tools; nothing to do in the running game.
    static void Save_Data_Editor(engine::GameObject* obj);
};
