/*
 * Reveals a bridge tile on first contact and carries out the result. Set_Data gives the tile its
 * answer, on_trigger_enter turns that answer into a status, and Set_Status stores it, refreshes
 * the look and, for a wrong tile, starts the fall and the delayed removal. m_Status_Button drives
 * both material and markers, so it is set before Update_Color_Ground runs.
 */
#include "game/level/Tile_Bridge.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/characters/Character_Collision.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Managers.h"

void Tile_Bridge::start() { Update_Color_Ground(); }

void Tile_Bridge::Set_Data(bool is_Correct) {
    // Changes the data only; the look follows at the next Update_Color_Ground, which start() also
    // calls.
    m_Is_Correct = is_Correct;
    m_Status_Button = Status_Button::Normal;
}

void Tile_Bridge::Update_Color_Ground() {
    if (m_Renderer)
        if (Data_Manager* data = Managers::Required<Data_Manager>("bridge tiles keep their first material"))
            if (auto material = data->Get_Mat_Tile_Bridge(m_Status_Button)) m_Renderer->set_material(material);
    if (m_Marker_Select) m_Marker_Select->set_active(m_Status_Button == Status_Button::Select);
    if (m_Marker_Lock) m_Marker_Lock->set_active(m_Status_Button == Status_Button::Lock);
}

void Tile_Bridge::on_trigger_enter(engine::Collider& other) {
    // Any runner counts, the player as well as AIs: there is no tag test.
    if (m_Is_Lock_Collision || !other.game_object().get_component<Character_Collision>()) return;
    // Locked before the status changes, so a second runner cannot reveal the tile again or restart
    // its removal.
    m_Is_Lock_Collision = true;
    Set_Status(m_Is_Correct ? Status_Button::Select : Status_Button::Lock);
}

void Tile_Bridge::Set_Status(Status_Button status) {
    m_Status_Button = status;
    Update_Color_Ground();
    if (status != Status_Button::Lock) return;

    // A kinematic body ignores gravity; clearing the flag is what lets the tile drop.
    if (m_Rigidbody) m_Rigidbody->set_kinematic(false);
    // Off the ground layer, so the runner on it stops standing and falls with it.
    game_object().set_layer(engine::Layers::ensure("Obstacle"));
    m_Tween_Remove.kill();
    engine::Ref<Tile_Bridge> self(this);
    m_Tween_Remove = engine::tweens::delayed_call(kRemoveDelay, [self] {
        if (self) self->scene().destroy(&self->game_object());
    });
    m_Tween_Remove.set_owner(*this);
}

void Tile_Bridge::on_destroy() { m_Tween_Remove.kill(); }

void Tile_Bridge::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Tile_Bridge>("Tile_Bridge")
        .field("m_Renderer", &Tile_Bridge::m_Renderer)
        .field("m_Rigidbody", &Tile_Bridge::m_Rigidbody)
        .field("m_Tile_Connect_Top", &Tile_Bridge::m_Tile_Connect_Top)
        .field("m_Tile_Connect_Left", &Tile_Bridge::m_Tile_Connect_Left)
        .field("m_Tile_Connect_Right", &Tile_Bridge::m_Tile_Connect_Right)
        .field("m_Marker_Select", &Tile_Bridge::m_Marker_Select)
        .field("m_Marker_Lock", &Tile_Bridge::m_Marker_Lock);
}
