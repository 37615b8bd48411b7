#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// A flat picture in the world, facing the camera. Pictures are drawn procedurally by name:
// "circle", "ring", "star", "heart", "arrow", "blob" (a soft dark spot's falloff), and the emoji
// bubbles' faces "emoji_happy", "emoji_grin", "emoji_wink", "emoji_cool", "emoji_star_eyes",
// "emoji_sad", "emoji_cry", "emoji_angry", "emoji_dizzy", "emoji_worried"; any other name draws a
// rounded square. Pure data; the renderer draws it.
class SpriteRenderer : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    std::string type_name() const override { return "SpriteRenderer"; }

    std::string sprite = "circle";  // a picture name ("circle", "star", "emoji_happy"...)
    glm::vec4 color{1.0f};          // RGBA, 0 to 1
    glm::vec2 size{1.0f, 1.0f};  // world units, times the object's scale
    bool billboard = true;       // false: lies in the object's XY plane
};

}  // namespace engine
