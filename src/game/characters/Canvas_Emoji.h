#pragma once
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "game/foundation/Base_Update.h"
#include "game/foundation/Type_Emotion.h"

namespace engine {
class ComponentRegistry;
class SpriteRenderer;
}

// An emoji bubble over a runner's head: one icon drawn at random from its mood's set, turned to
// face the emoji camera after every frame's updates, shrinking away after a second (over 0.25 s)
// and then destroyed. Lives on the root of the bubble template.
class Canvas_Emoji : public Base_Update {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Type_Emotion m_Motion = Type_Emotion::Happy;  // set by the spawner right after creation
    engine::Ref<engine::SpriteRenderer> m_Icon;
    float m_Time_Destroys = 1.0f;  // seconds before the shrink starts
    engine::Ref<engine::Transform> m_Cam;
    engine::Tween m_Tween_Delay;
    engine::Tween m_Tween_Scale;

    static constexpr float kShrinkSeconds = 0.25f;

    void Set_Data(Type_Emotion type_Motion) { m_Motion = type_Motion; }
    void Loop_Late_Update() override;

    std::string type_name() const override { return "Canvas_Emoji"; }

protected:
    void start() override;
    void on_destroy() override;
};
