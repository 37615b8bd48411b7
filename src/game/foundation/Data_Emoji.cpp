/*
 * Picks emoji icons and effects by mood and number through one shared lookup.
 */
#include "game/foundation/Data_Emoji.h"

#include "game/foundation/Catalogue_Index.h"

namespace {
const std::string& pick(const std::vector<std::string>& list, int id) {
    static const std::string none;
    const int i = Catalogue_Index(id, list.size());
    return i < 0 ? none : list[static_cast<std::size_t>(i)];
}
}  // namespace

// Counts icons only. Effects wrap by their own length: with 3 icons and 2 effects, id 2 gives icon
// 2 but effect 0.
int Data_Emoji::Get_Total_Emoji(Type_Emotion type_Emotion) const {
    return static_cast<int>(type_Emotion == Type_Emotion::Happy ? m_Icon_Emoji_Happy.size() : m_Icon_Emoji_Sad.size());
}

const std::string& Data_Emoji::Get_Icon_Emoji(Type_Emotion type_Emotion, int id) const {
    return pick(type_Emotion == Type_Emotion::Happy ? m_Icon_Emoji_Happy : m_Icon_Emoji_Sad, id);
}

const std::string& Data_Emoji::Get_Effect_Emoji(Type_Emotion type_Emotion, int id) const {
    return pick(type_Emotion == Type_Emotion::Happy ? m_Effect_Emoji_Happy : m_Effect_Emoji_Sad, id);
}
