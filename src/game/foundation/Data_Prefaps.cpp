/*
 * Looks up a runner's template name by skin number; the returned reference lasts only while the
 * list is unchanged.
 */
#include "game/foundation/Data_Prefaps.h"

#include "game/foundation/Catalogue_Index.h"

const std::string& Data_Prefaps::Get_Prefap_Skin_Character(Type_Skin_Character type_Skin) const {
    static const std::string none;
    const int i = Catalogue_Index(static_cast<int>(type_Skin), m_Prefap_Skin_Character.size());
    return i < 0 ? none : m_Prefap_Skin_Character[static_cast<std::size_t>(i)];
}
