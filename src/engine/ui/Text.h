#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// A UTF-8 label drawn with the UI font, placed in its rectangle by alignment. Lines break at
// '\n' only. Labels do not take pointer hits unless asked to.
class Text : public Graphic {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    enum class Align { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    Text() { raycast_target = false; }

    std::string text;  // UTF-8, lines broken at '\n'
    void set_text(std::string value) { text = std::move(value); }
    float font_size = 48.0f;  // canvas units, the height of a line
    Align align = Align::Center;
    VAlign valign = VAlign::Middle;
    // Draw smaller when the widest line would overflow the rectangle's width.
    bool shrink_to_fit = false;
};

}  // namespace engine::ui
