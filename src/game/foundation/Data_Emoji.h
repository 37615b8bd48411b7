#pragma once
#include <string>
#include <vector>

#include "game/foundation/Type_Emotion.h"

// The emoji bubble template, and per mood its icons (sprite names) and effects (template names).
// Happy picks the happy arrays; any other mood the sad ones.
class Data_Emoji {
public:
    std::string m_Pref_Canvas_Emoji;
    std::vector<std::string> m_Icon_Emoji_Happy;
    std::vector<std::string> m_Icon_Emoji_Sad;
    std::vector<std::string> m_Effect_Emoji_Happy;
    std::vector<std::string> m_Effect_Emoji_Sad;

    const std::string& Get_Pref_Canvas_Emoji() const { return m_Pref_Canvas_Emoji; }
    int Get_Total_Emoji(Type_Emotion type_Emotion) const;
    // "" when that array is empty.
    const std::string& Get_Icon_Emoji(Type_Emotion type_Emotion, int id) const;
    const std::string& Get_Effect_Emoji(Type_Emotion type_Emotion, int id) const;
};
