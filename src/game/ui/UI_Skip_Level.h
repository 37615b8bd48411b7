#pragma once
#include <functional>
#include <string>

#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
}

// The skip-level dialog offered at every fourth death: "Yes" plays a rewarded video and skips a
// level, "No" shows an interstitial. Either way the close action given by the opener runs once.
class UI_Skip_Level : public Base_UI {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    using Base_UI::Open_UI;

    std::function<void()> m_Action_Close;

    std::string type_name() const override { return "UI_Skip_Level"; }

    // Forgets any previous close action, keeps actionClose and opens the dialog.
    void Open_UI(std::function<void()> actionClose) override;

    void _Btn_No_OnClick();
    void _Btn_Yes_OnClick();

private:
    void Run_Action_Close();
};
