#include "game/level/Bridge_Controller.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"

Bridge_Controller::Bridge_Controller()
    : m_Maxtrix{0, 1, 0, 0, 0,  //
                0, 1, 1, 1, 0,  //
                0, 0, 0, 1, 1,  //
                0, 0, 0, 0, 1,  //
                0, 0, 1, 1, 1,  //
                0, 1, 1, 0, 0,  //
                0, 1, 0, 0, 0} {}

void Bridge_Controller::start() {
    const std::size_t n = m_Map_Bridge.size();
    if (n > m_Maxtrix.size())
        // The table has no entry for the extra tiles: they stay wrong rather than read past it.
        engine::Log::error("Bridge_Controller '" + game_object().name() + "': " + std::to_string(n) +
                           " tiles but the safety table has " + std::to_string(m_Maxtrix.size()) +
                           " entries; the extra tiles are all wrong");
    for (std::size_t i = 0; i < n; ++i)
        if (Tile_Bridge* tile = m_Map_Bridge[i].get()) tile->Set_Data(i < m_Maxtrix.size() && m_Maxtrix[i] == 1);
}

engine::Transform* Bridge_Controller::Get_Target_Move(glm::vec3 pos, const std::vector<int>& id_Moved) const {
    auto moved = [&](const Tile_Bridge& t) {
        return std::find(id_Moved.begin(), id_Moved.end(), t.transform().instance_id()) != id_Moved.end();
    };

    // The tile the AI stands on: the first open or lit tile whose square around it holds pos.
    Tile_Bridge* current = nullptr;
    for (const auto& ref : m_Map_Bridge) {
        Tile_Bridge* tile = ref.get();
        if (!tile) continue;
        if (tile->Get_Is_Lock_Collision() && tile->Get_Status_Button() != Status_Button::Select) continue;
        const glm::vec3 p = tile->transform().position();
        if (p.z - kReach > pos.z) continue;
        if (pos.z < p.z + kReach && p.x - kReach < pos.x && pos.x < p.x + kReach) {
            current = tile;
            break;
        }
    }

    // From a lit tile, explore its neighbours; their own state is not looked at, so a tile just
    // revealed wrong but not yet gone can still be chosen.
    if (current && current->Get_Status_Button() == Status_Button::Select) {
        for (Tile_Bridge* next : {current->m_Tile_Connect_Left.get(), current->m_Tile_Connect_Right.get(),
                                  current->m_Tile_Connect_Top.get()})
            if (next && !moved(*next)) return &next->transform();
    }

    if (!m_Row_0 || pos.z >= m_Row_0->position().z) return nullptr;

    // Before the first row: a lit first-row tile wins at once, otherwise any untouched one.
    std::vector<Tile_Bridge*> open;
    for (const auto& ref : m_Tile_Bridge_Row_0) {
        Tile_Bridge* tile = ref.get();
        if (!tile) continue;
        if (tile->Get_Status_Button() == Status_Button::Select) return &tile->transform();
        if (!tile->Get_Is_Lock_Collision()) open.push_back(tile);
    }
    if (open.empty()) return nullptr;
    return &open[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(open.size()) - 1))]->transform();
}

void Bridge_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Bridge_Controller>("Bridge_Controller")
        .field("m_Map_Bridge", &Bridge_Controller::m_Map_Bridge)
        .field("m_Row_0", &Bridge_Controller::m_Row_0)
        .field("m_Tile_Bridge_Row_0", &Bridge_Controller::m_Tile_Bridge_Row_0);
}
