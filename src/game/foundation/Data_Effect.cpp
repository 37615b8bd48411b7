/*
 * Looks up an effect's template name by number; the returned reference lasts only while the list
 * is unchanged.
 */
#include "game/foundation/Data_Effect.h"

#include "game/foundation/Catalogue_Index.h"

const std::string& Data_Effect::Get_Pref_Effect(Type_Effect type_Effect) const {
    static const std::string none;
    const int i = Catalogue_Index(static_cast<int>(type_Effect), m_Pref_All_Effect_Refereces.size());
    return i < 0 ? none : m_Pref_All_Effect_Refereces[static_cast<std::size_t>(i)];
}
