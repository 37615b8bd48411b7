#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
}


// The settings panel: music, sound-effect and vibration toggles and an exit button. Each toggle
// has an "off" mark that always ends showing the stored setting; flipping a setting is the sound
// controller's job. The panel fades its background in and shows at full size when it opens, and
// shrinks away on exit. Its tweens run on the unscaled clock, so they also play while the game
// is frozen.
class UI_Setting : public Base_UI {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);
    // The fields the pause panel shares.
    template <class Builder>
    static void Register_Fields(Builder&& b) {
        b.field("musicOff", &UI_Setting::musicOff)
            .field("soundOff", &UI_Setting::soundOff)
            .field("vibrationOff", &UI_Setting::vibrationOff)
            .field("groupButtonSetting", &UI_Setting::groupButtonSetting)
            .field("m_BG", &UI_Setting::m_BG)
            .field("m_Anim_Tween", &UI_Setting::m_Anim_Tween)
            .field("btnMusic", &UI_Setting::btnMusic)
            .field("btnSound", &UI_Setting::btnSound)
            .field("btnVibration", &UI_Setting::btnVibration)
            .field("btnExit", &UI_Setting::btnExit)
            .field("sizeTarget", &UI_Setting::sizeTarget);
    }

    engine::Ref<engine::GameObject> musicOff;
    engine::Ref<engine::GameObject> soundOff;
    engine::Ref<engine::GameObject> vibrationOff;
    // The group of buttons, shrunk on screens narrower than sizeTarget.
    engine::Ref<engine::GameObject> groupButtonSetting;
    engine::Ref<engine::ui::Image> m_BG;
    engine::Ref<engine::Transform> m_Anim_Tween;
    engine::Ref<engine::ui::Button> btnMusic;
    engine::Ref<engine::ui::Button> btnSound;
    engine::Ref<engine::ui::Button> btnVibration;
    engine::Ref<engine::ui::Button> btnExit;

    float sizeTarget = 0.5f;  // narrowest aspect (width / height) at which the buttons keep their size
    float sizeReality = 1.0f;
    float sizeRealityWidth = 1.0f;
    float sizeRealityHeight = 1.0f;
    float percentage = 1.0f;
    bool isMusicOn = false;
    bool isSoundOn = false;
    bool isVibrationOn = false;
    engine::Tween m_Tween_Fade_BG;

    std::string type_name() const override { return "UI_Setting"; }

    void _On_Click_Btn_Music();
    void _On_Click_Btn_Sound();
    void _On_Click_Btn_Vibration();
    virtual void OnClickExit();

    void UpdateUI_ToggleMusic();
    void UpdateUI_ToggleSound();
    void UpdateUI_ToggleVibrationOn();

    // The exit shrink is running (the panel is still shown until it ends).
    bool Is_Closing() const { return m_Tween_Exit.is_active(); }

protected:
    void OnReadyOpenUI() override;

private:
    static void Pulse(const engine::Ref<engine::ui::Button>& button);
    engine::Tween m_Tween_Exit;
};
