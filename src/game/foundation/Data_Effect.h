#pragma once
#include <string>
#include <vector>

#include "game/foundation/Type_Effect.h"

// Effect templates by Type_Effect, as template names of the template library.
class Data_Effect {
public:
    std::vector<std::string> m_Pref_All_Effect_Refereces;

    // "" when the catalogue is empty.
    const std::string& Get_Pref_Effect(Type_Effect type_Effect) const;
};
