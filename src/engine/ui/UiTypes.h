#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// The ui module's list of template types (canvases, rectangles, images, texts, buttons, sliders,
// the joystick). Each type registers its own name and fields beside its definition (its static
// register_type); a new type of this module adds one line here.
void register_ui_types(ComponentRegistry& registry);

}  // namespace engine::ui
