#pragma once
#include <string>
#include <vector>

#include "game/foundation/Type_Skin_Character.h"

// Runner model templates by Type_Skin_Character, as template names.
class Data_Prefaps {
public:
    std::vector<std::string> m_Prefap_Skin_Character;

    // "" when the catalogue is empty.
    const std::string& Get_Prefap_Skin_Character(Type_Skin_Character type_Skin) const;
};
