#pragma once
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {

class ComponentRegistry;
class SpriteRenderer;
class Transform;

// A soft dark disc on the ground straight under a caster (a runner's model), so that its height
// above the ground reads at a glance, whatever the sun does. Each late update it casts a ray down
// from the caster and lays its own object flat on what the ray hits; the disc shrinks and fades
// as the caster rises, and hides over a drop deeper than max_height or while the caster is hidden.
// It draws with a SpriteRenderer on its object (added on awake when missing).
class BlobShadow : public Component {
public:
    std::string type_name() const override { return "BlobShadow"; }
    static void register_type(ComponentRegistry& registry);

    Ref<Transform> caster;                     // the parent when unset
    float radius = 0.5f;                       // units, on the ground under a standing caster
    float opacity = 0.55f;                     // 0..1 at ground contact
    float max_height = 6.0f;                   // units of drop below the caster it still shows over
    float lift = 0.02f;                        // units above the ground, clear of it in the depth test
    unsigned ground_mask = kDefaultQueryMask;  // layers it lies on

    // Places the disc for the caster's current position.
    void refresh();

protected:
    void awake() override;
    void late_update() override { refresh(); }

private:
    Ref<SpriteRenderer> sprite_;
};

}  // namespace engine
