#pragma once
#include <string>

#include "engine/core/ClockHold.h"
#include "game/ui/UI_Setting.h"

namespace engine {
class ComponentRegistry;
}

// The settings panel during a race, with a button back to the home screen. While it is open the
// time-break countdown is paused and the game clock stands still (the race waits for the player);
// leaving it by exit or by Home gives up its hold (the clock runs once nothing else holds it). Exit leaves the countdown paused until
// the race next starts or continues it.
class UI_Pause : public UI_Setting {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::string type_name() const override { return "UI_Pause"; }

    void OnClickExit() override;
    // An interstitial first; then a fresh countdown when one was shown (else the paused one goes
    // on), the click, the home screen, and the panel closes.
    void _Btn_Home_OnClick();

    bool Is_Freezing() const { return m_Hold.held(); }

protected:
    void OnReadyOpenUI() override;
    void Perpare_Before_Close_UI() override;
    void on_destroy() override;

private:
    void Freeze(bool is_Freeze);

    // The pause's own hold on the game clock: an ad or the ad-loading overlay letting go of
    // theirs leaves the race standing while this panel is open.
    engine::ClockHold m_Hold{"UI_Pause"};
};
