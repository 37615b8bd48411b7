#pragma once
#include <string>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// Poses a notice from the Animator on its object: in the "Play" state it pops in over the first
// 0.2 s (overshooting a little), holds, and shrinks away over the last 0.2 s of the state.
class Anim_Notice_Pose : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    std::string type_name() const override { return "Anim_Notice_Pose"; }

    // The scale at a time of a state of the given length.
    static float Scale_At(float time, float length);

protected:
    void late_update() override;
};
