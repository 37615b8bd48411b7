#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Image;
class Text;
}
}

// The time-break dialog: it announces an ad break with a 3-second countdown ("Support in 3
// seconds"), then offers the choice: "Yes" plays a rewarded video and, when it pays, skips the
// level; "No" plays an interstitial. Whatever closes it runs the close action once (the manager's
// next cycle). Time_Break_Manager pauses, continues and stops the announcement with its own
// countdown; both run on the game clock.
class UI_Time_Break : public Base_UI {
public:
    static void Register_Type(engine::ComponentRegistry& registry);
    std::string type_name() const override { return "UI_Time_Break"; }

    using Base_UI::Open_UI;

    engine::Ref<engine::ui::Image> m_BG;
    engine::Ref<engine::GameObject> m_UI_Ads;    // the announcement panel
    engine::Ref<engine::GameObject> m_UI_Ready;  // the choice panel
    engine::Ref<engine::ui::Text> m_Txt_Ads;
    std::function<void()> m_Action_Close;
    engine::Tween m_Tween_CD;
    float m_Curr_Time = 0.0f;      // seconds left in the announcement
    bool m_Is_Opened_UI = false;   // the announcement is counting down

    static constexpr float kAnnouncement = 3.0f;

    void Open_UI(std::function<void()> actionClose) override;
    void Pause_Time_CD();
    void Continue_Time_Break();
    void Stop_CD();

    void _Btn_Yes_OnClick();
    void _Btn_No_OnClick();

protected:
    void OnReadyOpenUI() override;
    void Perpare_Before_Close_UI() override;

private:
    void Run_Announcement(float from);
};
