#pragma once
#include "engine/core/ClockHold.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Text;
}
}

// The overlay shown while an interstitial request waits for an ad to load: a 10-second countdown,
// then a close button that gives up the wait (the request is answered false). The scheduler
// closes it whenever a request ends. The game clock is held while it is up, as it is under the ad
// itself; closing it releases only this overlay's hold.
class UI_Loading_Inter : public Base_UI {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "UI_Loading_Inter"; }

    engine::Ref<engine::GameObject> m_Obj_Btn_Close;
    engine::Ref<engine::ui::Text> m_Txt_Countdown;
    engine::Tween m_Tween_Dealy;

    static constexpr float kCountdown = 10.0f;

    void _Btn_Close_Inter_OnClick();

protected:
    void OnReadyOpenUI() override;
    void Perpare_Before_Close_UI() override;
    void on_disable() override;

private:
    engine::ClockHold m_Hold{"UI_Loading_Inter"};
};
