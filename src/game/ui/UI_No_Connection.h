#pragma once
#include <functional>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
}

// The no-connection dialog that the skip-level and time-break dialogs open when the player asks
// for a video offline. Cancel runs the opener's close action and closes; Retry checks the
// network again: back online, the dialog closes without the action (the opener stays open); still
// offline, it pops up again.
class UI_No_Connection : public Base_UI {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "UI_No_Connection"; }

    using Base_UI::Open_UI;

    engine::Ref<engine::Transform> m_Layout;  // the panel the show and hide animations scale
    engine::Tween m_Tween_Scale;
    std::function<void()> m_Action_Close;

    static constexpr float kAnimSeconds = 0.25f;

    // Keeps actionClose (replacing an earlier one) and opens the dialog.
    void Open_UI(std::function<void()> actionClose) override;
    void Play_Anim_Show();
    void Play_Anim_Hide(std::function<void()> action_Complete);

    void _Btn_Cancel_OnClick();
    void _Btn_Retry_On_Click();

protected:
    void OnReadyOpenUI() override { Play_Anim_Show(); }
};
