#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class ComponentRegistry;
}

class Tile_Bridge;

// The tile-bridge puzzle: a fixed table of safe tiles, the tiles in table order, and the choice
// of the next tile for an AI runner walking the bridge.
class Bridge_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Bridge_Controller();

    std::vector<engine::Ref<Tile_Bridge>> m_Map_Bridge;  // row by row, five to a row, table order
    engine::Ref<engine::Transform> m_Row_0;              // its Z is the near edge of the bridge
    std::vector<engine::Ref<Tile_Bridge>> m_Tile_Bridge_Row_0;
    std::vector<int> m_Maxtrix;  // 1 = safe, 0 = wrong; entry i belongs to tile i

    static constexpr int kTileCount = 35;
    static constexpr int kRowWidth = 5;
    // Half the size of the square around a tile in which an AI counts as standing on it.
    static constexpr float kReach = 3.0f;

    // The tile an AI at pos should head for next, avoiding the tiles whose transform identities
    // are in id_Moved; null when there is nothing to aim at.
    engine::Transform* Get_Target_Move(glm::vec3 pos, const std::vector<int>& id_Moved) const;

    std::string type_name() const override { return "Bridge_Controller"; }

protected:
    void start() override;
};
