/*
 * Drives the loading bar and its label together, so that each setter moves the slider and writes
 * the matching text in one call. A missing slider is skipped, and the text is still set.
 */
#include "game/ui/UISlider.h"

#include "engine/scene/template/ComponentRegistry.h"
#include <cmath>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/MyExtensions.h"

std::string UISlider::Text_For(float value) {
    // The integer part, read in double so that 0.29 x 100 does not come out as 28.
    const double percent = static_cast<double>(value) * 100.0;
    // The small addend makes up for floats stored just below their decimal value: 0.29f is about
    // 0.28999999, so percent is 28.999999 and floor alone would give 28.
    return "Loading..." + std::to_string(static_cast<int>(std::floor(percent + 1e-4))) + "%";
}

void UISlider::SetSliderStart() {
    if (m_Slider) m_Slider->set_value(0.0f);
    MyExtensions::Set_Text(txt_Load, std::string("Loading..."));
}

void UISlider::SetSliderPencent(float value) {
    if (m_Slider) m_Slider->set_value(value);
    MyExtensions::Set_Text(txt_Load, Text_For(value));
}

void UISlider::SetSliderEnd() {
    if (m_Slider) m_Slider->set_value(1.0f);
    MyExtensions::Set_Text(txt_Load, std::string("Loading...100%"));
}

void UISlider::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UISlider>("UISlider").field("txt_Load", &UISlider::txt_Load).field("m_Slider", &UISlider::m_Slider);
}
