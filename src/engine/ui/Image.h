#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// A coloured rectangle or a procedural picture named by sprite: "" or "square" (plain),
// "rounded", "circle", "ring", "star", "heart", "tick", "cross", "lock", "arrow", "emoji_happy",
// "emoji_sad", and the icons "pause", "play", "skip", "jump", "gear", "home", "music", "sound",
// "vibration", "slash" (an "off" stroke), "video"; other names draw a rounded rectangle. fill_amount cuts the picture from the left
// (1 = whole).
class Image : public Graphic {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    std::string sprite;             // a picture name, "" for a plain rectangle
    float fill_amount = 1.0f;       // fraction shown from the left, 0 to 1
    float corner_radius = 24.0f;  // canvas units, for "rounded"
};

}  // namespace engine::ui
