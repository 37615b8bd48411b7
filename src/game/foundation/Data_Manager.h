#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/foundation/Data_Colors.h"
#include "game/foundation/Data_Effect.h"
#include "game/foundation/Data_Emoji.h"
#include "game/foundation/Data_Prefaps.h"
#include "game/foundation/Data_Sprites.h"
#include "game/foundation/SingletonAllScene.h"
#include "game/foundation/Sprite_Base.h"
#include "game/foundation/Type_Effect.h"
#include "game/foundation/Type_Skin_Character.h"
#include "game/level/Status_Button.h"

namespace engine {
class Material;
class Template;
}  // namespace engine

// The catalogue of design data for the whole run: effect templates, runner model templates, emoji
// icons and effects, and the bridge tile materials. The assets are filled from content/catalogues
// (Catalogue_Loader) before the object wakes and never change afterwards.
class Data_Manager : public SingletonAllScene<Data_Manager> {
public:
    std::shared_ptr<Data_Effect> m_Data_Effect = std::make_shared<Data_Effect>();
    std::shared_ptr<Data_Colors> m_Data_Color = std::make_shared<Data_Colors>();
    std::shared_ptr<Data_Prefaps> m_Data_Prefaps = std::make_shared<Data_Prefaps>();
    std::shared_ptr<Sprite_Base> m_Data_Sprites = std::make_shared<Sprite_Base>();
    std::shared_ptr<Data_Emoji> m_Data_Emoji = std::make_shared<Data_Emoji>();
    // Icon pictures by number, beside the assets above.
    std::shared_ptr<Data_Sprites> m_Data_Icons = std::make_shared<Data_Sprites>();
    // Indexed by Status_Button.
    std::vector<std::shared_ptr<engine::Material>> m_Mat_Tile_Bridge;

    Data_Effect* Get_Data_Effect() const { return m_Data_Effect.get(); }
    Data_Colors* Get_Data_Colors() const { return m_Data_Color.get(); }
    Data_Prefaps* Get_Data_Prefaps() const { return m_Data_Prefaps.get(); }
    Sprite_Base* Get_Data_Sprite() const { return m_Data_Sprites.get(); }
    Data_Emoji* Get_Data_Emoji() const { return m_Data_Emoji.get(); }
    Data_Sprites* Get_Data_Icons() const { return m_Data_Icons.get(); }
    // Null when there are no tile materials.
    std::shared_ptr<engine::Material> Get_Mat_Tile_Bridge(Status_Button status_Button) const;

    // The templates behind the names, from the template library; null when the library or the
    // template is missing.
    const engine::Template* Get_Effect(Type_Effect type_Effect) const;
    const engine::Template* Get_Skin_Character(Type_Skin_Character type_Skin) const;
    static const engine::Template* Resolve_Template(const std::string& name);
};
