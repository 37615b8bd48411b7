#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/level/Status_Button.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
class MeshRenderer;
class RigidBody;
}  // namespace engine

// One tile of the bridge. The first runner to step on it decides its fate for everyone: a safe
// tile lights up and stays; a wrong one shows the locked look, drops under gravity, stops
// counting as ground and is removed five seconds later.
//
// Besides the material, each state has a shape marker (child objects the template provides), so
// the revealed path reads without telling colours apart: a ring on a lit tile, a cross on a
// wrong one.
class Tile_Bridge : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    bool m_Is_Lock_Collision = false;  // a runner has stepped on it; later contacts are ignored
    bool m_Is_Correct = false;
    engine::Ref<engine::MeshRenderer> m_Renderer;
    Status_Button m_Status_Button = Status_Button::Normal;
    engine::Ref<engine::RigidBody> m_Rigidbody;  // kinematic until the tile drops
    engine::Ref<Tile_Bridge> m_Tile_Connect_Top;    // one row further along the course
    engine::Ref<Tile_Bridge> m_Tile_Connect_Left;   // same row
    engine::Ref<Tile_Bridge> m_Tile_Connect_Right;  // same row
    engine::Ref<engine::GameObject> m_Marker_Select;  // shown while lit
    engine::Ref<engine::GameObject> m_Marker_Lock;    // shown once revealed wrong

    static constexpr float kRemoveDelay = 5.0f;

    void Set_Data(bool is_Correct);
    void Set_Status(Status_Button status);
    void Update_Color_Ground();
    bool Get_Is_Lock_Collision() const { return m_Is_Lock_Collision; }
    Status_Button Get_Status_Button() const { return m_Status_Button; }
    bool Get_Is_Correct() const { return m_Is_Correct; }

    void on_trigger_enter(engine::Collider& other) override;

    std::string type_name() const override { return "Tile_Bridge"; }

protected:
    void start() override;
    void on_destroy() override;

private:
    engine::Tween m_Tween_Remove;
};
