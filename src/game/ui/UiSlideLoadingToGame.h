#pragma once
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The bar of the in-game loading screen: 0 to 100 % over 1.5 s of game time with quadratic
// ease-in-out, the text "Loading..." + the value rounded to the nearest integer (halves to the
// even neighbour) + "%". Enabled, it starts from 0 and hides m_Obj_Ads; disabled, it stops and
// shows m_Obj_Ads again (not in the ad-free build).
class UiSlideLoadingToGame : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::ui::Text> txt_Load;
    engine::Ref<engine::ui::Slider> imageSlider;
    engine::Ref<engine::GameObject> m_Obj_Ads;
    engine::Tween doLoading;
    float currentValue = 0.0f;
    float endValue = 100.0f;
    float duration = 1.5f;

    std::string type_name() const override { return "UiSlideLoadingToGame"; }

    void Loading(std::function<void()> action_Done);
    // The text for a bar value (0 to 100).
    static std::string Text_For(float value);
    // Nearest integer, halves to the even neighbour (2.5 gives 2, 3.5 gives 4).
    static int Round_Half_Even(float value);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void Show(float value);
};
