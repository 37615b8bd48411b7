#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/ai/Type_Action_AI.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
}
class Character_Controller;

// The riding trigger of a moving platform. It records the platform in every runner that enters,
// hands a runner over to the next platform when it steps across, tells AIs whether to stand
// while riding, and releases the standing AIs when the platform's mover asks.
//
// A pending hand-over lives here, on the trigger of the platform being left, and there is one
// slot for all runners.
class Collision_Change_Parent : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::Transform> m_New_Parent;       // what entering runners ride on
    engine::Ref<engine::Transform> m_New_Parent_Next;  // pending hand-over; none = nothing pending
    Type_Action_AI m_Type_Action_AI = Type_Action_AI::Stand;
    bool m_Is_Skip_Stand = false;                 // runners recorded here carry no trigger: AIs never stop
    engine::Ref<engine::Collider> m_Collider;     // release volume; found on first use when unset
    engine::Ref<Collision_Change_Parent> m_Collision_Change_Parent_Next;

    void Start_AI_Move_Out();
    void Set_New_Parent_Next(Collision_Change_Parent* collision_Change_Parent, engine::Transform* new_Parent_Next);
    Type_Action_AI Get_Type_Action_AI() const { return m_Type_Action_AI; }

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    std::string type_name() const override { return "Collision_Change_Parent"; }

    // The runner a collider belongs to: tagged "Player", carrying a Character_Collision whose
    // runner exists; otherwise null.
    static Character_Controller* Runner_Of(engine::Collider& other);
};
