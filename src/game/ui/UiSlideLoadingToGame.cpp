/*
 * Drives the loading bar with one tween, whose steps store the value in currentValue and pass it
 * to Show for the text and the slider. Enabling resets the value to 0, so Loading must come after
 * it to cover the whole range. Disabling kills the tween.
 */
#include "game/ui/UiSlideLoadingToGame.h"

#include "engine/scene/template/ComponentRegistry.h"
#include <cmath>

#include "engine/tween/Tweens.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/RootManager.h"

int UiSlideLoadingToGame::Round_Half_Even(float value) {
    const double v = static_cast<double>(value);
    const double lower = std::floor(v);
    // Measured from the floor, so it lies in 0 to 1 for negative values too: -1.5 gives -2 and
    // 0.5.
    const double rest = v - lower;
    if (rest > 0.5) return static_cast<int>(lower) + 1;
    if (rest < 0.5) return static_cast<int>(lower);
    const long n = static_cast<long>(lower);
    // Comparing with 0 also handles negative odd n, where % gives -1: -2.5 has n = -3 and becomes
    // -2.
    return static_cast<int>(n % 2 == 0 ? n : n + 1);
}

std::string UiSlideLoadingToGame::Text_For(float value) {
    return "Loading..." + std::to_string(Round_Half_Even(value)) + "%";
}

void UiSlideLoadingToGame::on_enable() {
    currentValue = 0.0f;
    if (imageSlider) imageSlider->set_value(0.0f);
    MyExtensions::Set_Active(m_Obj_Ads, false);
}

void UiSlideLoadingToGame::on_disable() {
    doLoading.kill();
    if (!RootManager::Is_Ad_Free_Build()) MyExtensions::Set_Active(m_Obj_Ads, true);
}

void UiSlideLoadingToGame::Show(float value) {
    MyExtensions::Set_Text(txt_Load, Text_For(value));
    if (imageSlider) imageSlider->set_value(value / 100.0f);
}

void UiSlideLoadingToGame::Loading(std::function<void()> action_Done) {
    doLoading.kill();
    engine::Ref<UiSlideLoadingToGame> self(this);
    // Starts at the current value but takes the full duration: called again at 60, it spends 1.5 s
    // on the last 40.
    doLoading = engine::tweens::value(currentValue, endValue, duration, [self](float v) {
                    if (!self) return;
                    self->currentValue = v;
                    self->Show(v);
                })
                    .set_ease(engine::Ease::InOutQuad)
                    .on_complete([action_Done = std::move(action_Done)] {
                        if (action_Done) action_Done();
                    });
    doLoading.set_owner(*this);
    // Shows the start value without waiting for a tween step; on_enable resets the slider but not
    // the text.
    Show(currentValue);
}

void UiSlideLoadingToGame::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UiSlideLoadingToGame>("UiSlideLoadingToGame")
        .field("txt_Load", &UiSlideLoadingToGame::txt_Load)
        .field("imageSlider", &UiSlideLoadingToGame::imageSlider)
        .field("m_Obj_Ads", &UiSlideLoadingToGame::m_Obj_Ads)
        .field("duration", &UiSlideLoadingToGame::duration);
}
