/*
 * Passes one registry through the static register_type of each UI component in turn. Nothing is
 * discovered automatically, so a component without a call in this list is not registered by this
 * function.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace engine::ui {

void register_ui_types(ComponentRegistry& registry) {
    Canvas::register_type(registry);
    RectTransform::register_type(registry);
    Image::register_type(registry);
    Text::register_type(registry);
    Button::register_type(registry);
    Slider::register_type(registry);
    Joystick::register_type(registry);
}

}  // namespace engine::ui
