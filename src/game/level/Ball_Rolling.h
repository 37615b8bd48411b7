#pragma once
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Template.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

// Releases a copy of its ball template at a fixed interval; each ball rolls to the end marker.
class Ball_Rolling : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::shared_ptr<const engine::Template> m_Pref_Ball;  // carries a Ball_Controller
    engine::Ref<engine::Transform> m_Pos_End;
    float m_Time_Delay = 0.0f;   // seconds between releases (real time)
    float m_Speed_Ball = 5.0f;   // world units per second
    engine::Tween m_Tween_Delay;  // the pending next release

    void Loop_Spawn_Ball();

    std::string type_name() const override { return "Ball_Rolling"; }

protected:
    void start() override;
    void on_destroy() override;
};
