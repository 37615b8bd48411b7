#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
class Animator;
}
enum class Type_Emotion : int;

// On the root of every skin template: the skin's animator, the anchor over the head where emoji
// bubbles appear, and the bubble spawner. The running cycle's foot contacts play the player's
// footsteps (Run).
class Model_Character : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    bool m_Is_Player = false;
    engine::Ref<engine::Animator> m_Animator;
    engine::Ref<engine::Transform> m_Pos_Canvas_Emoji;
    bool m_Is_Playing_Emotion = false;  // set for 2 s after a bubble was started

    // How long a runner shows no new bubble after one was started; requests meanwhile are dropped.
    static constexpr float kEmotionLock = 2.0f;

    void Set_Data(bool is_Player) { m_Is_Player = is_Player; }
    engine::Animator* Get_Animator() const { return m_Animator.get(); }
    // Links the skin's animator and listens to its foot contacts.
    void Set_Animator(engine::Animator* animator);
    // The running sound, on the player's skin only.
    void Run();
    // A bubble of that mood over the head, unless one was started less than 2 s ago.
    void Play_Anim_Emoji(Type_Emotion type_Motion);

    std::string type_name() const override { return "Model_Character"; }

protected:
    void awake() override;
    void on_destroy() override;

private:
    engine::Tween m_Tween_Emotion;
};
