/*
 * Turns enum values into materials and templates. Materials come straight from the list, while
 * templates take two steps: the catalogue asset gives a name, and Resolve_Template looks it up in
 * the current engine's library.
 */
#include "game/foundation/Data_Manager.h"

#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/foundation/Catalogue_Index.h"

std::shared_ptr<engine::Material> Data_Manager::Get_Mat_Tile_Bridge(Status_Button status_Button) const {
    const int i = Catalogue_Index(static_cast<int>(status_Button), m_Mat_Tile_Bridge.size());
    return i < 0 ? nullptr : m_Mat_Tile_Bridge[static_cast<std::size_t>(i)];
}

// No engine, no library or an empty name gives null before any lookup. The raw pointer returned
// does not own the template.
const engine::Template* Data_Manager::Resolve_Template(const std::string& name) {
    engine::Engine* e = engine::Engine::current_or_null();
    engine::TemplateLibrary* library = e ? e->templates() : nullptr;
    if (!library || name.empty()) return nullptr;
    return library->get(name).get();
}

const engine::Template* Data_Manager::Get_Effect(Type_Effect type_Effect) const {
    return m_Data_Effect ? Resolve_Template(m_Data_Effect->Get_Pref_Effect(type_Effect)) : nullptr;
}

const engine::Template* Data_Manager::Get_Skin_Character(Type_Skin_Character type_Skin) const {
    return m_Data_Prefaps ? Resolve_Template(m_Data_Prefaps->Get_Prefap_Skin_Character(type_Skin)) : nullptr;
}
