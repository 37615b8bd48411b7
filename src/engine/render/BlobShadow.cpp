/*
 * Keeps a flat sprite under a caster as its shadow: a ray straight down finds the ground, and the
 * drop to it sets the sprite's place, size and alpha. awake() has to store the sprite first, since
 * refresh() returns at once without one.
 */
#include "engine/render/BlobShadow.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

void BlobShadow::awake() {
    SpriteRenderer* s = game_object().get_component<SpriteRenderer>();
    if (!s) {
        s = &game_object().add_component<SpriteRenderer>();
        s->sprite = "blob";
    }
    s->billboard = false;
    sprite_ = s;
}

void BlobShadow::refresh() {
    SpriteRenderer* s = sprite_.get();
    if (!s) return;
    const Transform* from = caster ? caster.get() : transform().parent();
    PhysicsWorld* physics = PhysicsWorld::current();
    RaycastHit hit;
    // From a little above the feet, so a caster standing on the ground still finds it.
    const glm::vec3 origin = from ? from->position() + glm::vec3(0.0f, 0.3f, 0.0f) : glm::vec3(0.0f);
    // The ray starts 0.3 above the feet, so it is 0.3 longer to still reach max_height below them.
    const bool found = from && from->game_object().active_in_hierarchy() && physics &&
                       physics->raycast(origin, glm::vec3(0.0f, -1.0f, 0.0f), max_height + 0.3f, &hit, ground_mask);
    if (!found) {
        s->color.a = 0.0f;  // drawn as nothing
        return;
    }
    // Measured from the feet again; ground between the feet and the ray's start would give a
    // negative height, so it counts as contact.
    const float height = std::max(0.0f, origin.y - 0.3f - hit.point.y);
    const float k = 1.0f - std::clamp(height / max_height, 0.0f, 1.0f);
    transform().set_position(hit.point + glm::vec3(0.0f, lift, 0.0f));
    // The sprite lies in its object's XY plane: turn that plane onto the ground.
    transform().set_rotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f)));
    // With the default fields a height of 3 gives k = 0.5, a size of 0.775 and an alpha of about
    // 0.34; at max_height 55% of the size and 25% of the opacity remain.
    const float size = 2.0f * radius * (0.55f + 0.45f * k);
    s->size = glm::vec2(size);
    s->color = glm::vec4(0.0f, 0.0f, 0.0f, opacity * (0.25f + 0.75f * k));
}

void BlobShadow::register_type(ComponentRegistry& registry) {
    registry.add<BlobShadow>("BlobShadow")
        .field("caster", &BlobShadow::caster)
        .field("radius", &BlobShadow::radius)
        .field("opacity", &BlobShadow::opacity)
        .field("max_height", &BlobShadow::max_height)
        .field("lift", &BlobShadow::lift);
}

}  // namespace engine
