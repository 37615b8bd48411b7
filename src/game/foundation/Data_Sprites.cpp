/*
 * Looks up an icon's sprite name by number, returning a reference into the list.
 */
#include "game/foundation/Data_Sprites.h"

#include "game/foundation/Catalogue_Index.h"

const std::string& Data_Sprites::Get_Icon(int id) const {
    static const std::string none;
    const int i = Catalogue_Index(id, m_Icons.size());
    return i < 0 ? none : m_Icons[static_cast<std::size_t>(i)];
}
