#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The bar of the start-up loading screen with its "Loading...N%" text.
class UISlider : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::ui::Text> txt_Load;
    engine::Ref<engine::ui::Slider> m_Slider;

    std::string type_name() const override { return "UISlider"; }

    // Bar 0, "Loading...".
    void SetSliderStart();
    // Bar value, "Loading..." + the integer part of value x 100 + "%" (0.99 shows 99).
    void SetSliderPencent(float value);
    // Bar full, "Loading...100%".
    void SetSliderEnd();
    static std::string Text_For(float value);
};
