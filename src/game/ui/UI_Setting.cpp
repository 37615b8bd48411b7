/*
 * Runs the settings panel: opening sets the three "off" marks from DataSaved and starts the
 * background fade, and a toggle click goes through SoundController before the stored setting is
 * read back into the flag and the mark. The stored value therefore decides what is finally shown.
 * Exit shrinks the panel and deactivates the object when the shrink ends, or at once if there is
 * no panel. Opening and exit share the fade and exit tween handles, so each kills what the other
 * may have left running.
 */
#include "game/ui/UI_Setting.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundController.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/MyExtensions.h"

namespace {
constexpr float kFade = 0.35f;

// Negated because the mark stands for "off": a setting that is on hides it.
void show_off_mark(const engine::Ref<engine::GameObject>& mark, bool is_On) { MyExtensions::Set_Active(mark, !is_On); }

void flip(const engine::Ref<engine::GameObject>& mark) {
    if (mark) mark->set_active(!mark->active_self());
}
}  // namespace

void UI_Setting::OnReadyOpenUI() {
    const glm::vec2 screen = engine::ui::Canvas::screen_size();
    sizeRealityWidth = screen.x;
    sizeRealityHeight = screen.y;
    // A height of 0 falls back to an aspect of 1 instead of dividing by zero. With sizeTarget 0.5,
    // a 1080 x 2400 screen gives 0.45 and a percentage of 0.9, so the button group is scaled to
    // 0.9.
    sizeReality = screen.y > 0.0f ? screen.x / screen.y : 1.0f;
    percentage = sizeReality / sizeTarget;
    // Screens narrower than 1 : 2 would cut the buttons off at the sides.
    if (sizeTarget > sizeReality && groupButtonSetting) groupButtonSetting->transform().set_local_scale(glm::vec3(percentage));

    show_off_mark(musicOff, DataSaved::Get_Status_Setting(Type_Setting::Music));
    show_off_mark(soundOff, DataSaved::Get_Status_Setting(Type_Setting::Sound));
    show_off_mark(vibrationOff, DataSaved::Get_Status_Setting(Type_Setting::Vibration));

    m_Tween_Fade_BG.kill();
    if (engine::ui::Image* bg = m_BG.get()) m_Tween_Fade_BG = bg->fade_to(0.8f, kFade).set_ease(engine::Ease::Linear).set_unscaled();
    // A reopened panel must not be hidden by the end of its last exit.
    m_Tween_Exit.kill();
    if (engine::Transform* panel = m_Anim_Tween.get()) panel->set_local_scale(glm::vec3(1.0f));
}

void UI_Setting::Pulse(const engine::Ref<engine::ui::Button>& button) {
    engine::ui::Button* b = button.get();
    if (!b) return;
    // The button may be gone when the growth ends, so the callback holds a Ref and tests it before
    // scaling back to 1.
    engine::Ref<engine::Transform> t(&b->transform());
    engine::tweens::scale(b->transform(), 1.2f, 0.1f).set_ease(engine::Ease::OutBack).set_unscaled().on_complete([t] {
        if (t) engine::tweens::scale(*t, 1.0f, 0.1f).set_ease(engine::Ease::OutBack).set_unscaled();
    });
}

void UI_Setting::_On_Click_Btn_Music() {
    SoundController::Play_Sound_Clicks();
    Pulse(btnMusic);
    // Only inverts what the mark shows now; the read-back below overrules it if the stored setting
    // differs.
    flip(musicOff);
    SoundController::Toggle_Music_Click();
    // Must follow the toggle and precede Play_Musics, which needs the refreshed isMusicOn.
    UpdateUI_ToggleMusic();
    SoundController::Play_Musics(isMusicOn);
}

void UI_Setting::_On_Click_Btn_Sound() {
    SoundController::Play_Sound_Clicks();
    Pulse(btnSound);
    flip(soundOff);
    SoundController::Toggle_Sound_Click();
    UpdateUI_ToggleSound();
    // Heard only when sound is now on: the player hears what they switched on.
    SoundController::Play_Sound_Clicks();
}

void UI_Setting::_On_Click_Btn_Vibration() {
    SoundController::Play_Sound_Clicks();
    Pulse(btnVibration);
    flip(vibrationOff);
    SoundController::Toggle_Vibration_Click();
    UpdateUI_ToggleVibrationOn();
}

void UI_Setting::UpdateUI_ToggleMusic() {
    isMusicOn = DataSaved::Get_Status_Setting(Type_Setting::Music);
    show_off_mark(musicOff, isMusicOn);
}

void UI_Setting::UpdateUI_ToggleSound() {
    isSoundOn = DataSaved::Get_Status_Setting(Type_Setting::Sound);
    show_off_mark(soundOff, isSoundOn);
}

void UI_Setting::UpdateUI_ToggleVibrationOn() {
    isVibrationOn = DataSaved::Get_Status_Setting(Type_Setting::Vibration);
    show_off_mark(vibrationOff, isVibrationOn);
}

void UI_Setting::OnClickExit() {
    SoundController::Play_Sound_Clicks();
    Pulse(btnExit);
    m_Tween_Exit.kill();
    engine::Ref<engine::GameObject> self(&game_object());
    if (engine::Transform* panel = m_Anim_Tween.get()) {
        m_Tween_Exit = engine::tweens::scale(*panel, 0.0f, kFade).set_ease(engine::Ease::Linear).set_unscaled().on_complete([self] {
            // Hidden directly: the exit is not a close (no closing step runs).
            if (self) self->set_active(false);
        });
        m_Tween_Exit.set_owner(*this);
    } else {
        game_object().set_active(false);
    }
    // A fade-in still running would compete for the same alpha. The new fade has the shrink's
    // length and clock, so both end together.
    m_Tween_Fade_BG.kill();
    if (engine::ui::Image* bg = m_BG.get()) m_Tween_Fade_BG = bg->fade_to(0.0f, kFade).set_ease(engine::Ease::Linear).set_unscaled();
}

void UI_Setting::Register_Type(engine::ComponentRegistry& registry) {
    Register_Fields(registry.add<UI_Setting>("UI_Setting"));
}
