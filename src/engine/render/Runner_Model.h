#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class ComponentRegistry;

class Animator;
class Transform;

// A runner's figure built from primitives (body, head, arms, legs, an accessory) and posed every
// frame from the Animator on the same object (one is added when it has none). About 1.8 units
// tall, feet at the local origin, facing +Z. The looks are design data (the skin templates set
// these fields).
class Runner_Model : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    enum class Accessory { None, Cap, Crown, Horns, Halo, Antenna, Bow, Headphones, Visor };

    std::string type_name() const override { return "Runner_Model"; }

    // Colours RGBA, 0 to 1.
    glm::vec4 body_color{0.95f, 0.35f, 0.30f, 1.0f};
    glm::vec4 belly_color{1.0f, 0.85f, 0.70f, 1.0f};
    glm::vec4 head_color{1.0f, 0.82f, 0.66f, 1.0f};
    glm::vec4 limb_color{0.25f, 0.28f, 0.40f, 1.0f};
    glm::vec4 shoe_color{0.97f, 0.97f, 0.97f, 1.0f};
    glm::vec4 accessory_color{1.0f, 0.85f, 0.2f, 1.0f};
    Accessory accessory = Accessory::Cap;
    float height_scale = 1.0f;  // multiplies the standard height (about 1.7 m), no unit
    float body_width = 1.0f;    // multiplies the standard build's width, no unit

    // The anchor above the head (emoji bubbles, labels); valid after awake.
    Transform* head_anchor() const;

    static std::string_view accessory_name(Accessory a);
    static std::optional<Accessory> accessory_from_name(std::string_view name);

    // Rebuilds the parts from the fields (awake does it once).
    void build();
    // Poses the parts from the animator; late_update() calls it every frame.
    void pose();

protected:
    void awake() override;
    void late_update() override;

private:
    struct Parts {
        Ref<Transform> root, hips, torso, head, arm_l, arm_r, leg_l, leg_r, anchor;
    };
    Parts parts_;
    bool built_ = false;
    float bob_ = 0.0f;
};

}  // namespace engine
