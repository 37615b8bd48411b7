#include "game/audio/SoundController.h"

#include "engine/core/Trace.h"

void SoundController::awake() {
    Singleton<SoundController>::awake();
    if (Is_Instance()) scene().dont_destroy_on_load(game_object());
}

void SoundController::Play_Sounds(Type_Sound type) {
    if (Instance) Instance->Play_Sound(type);
}
void SoundController::Play_Sound_Clicks() { Play_Sounds(Type_Sound::Click); }
void SoundController::Play_Sound_Plays() { Play_Sounds(Type_Sound::Play); }
void SoundController::Play_Musics(Type_Sound type) {
    if (Instance) Instance->Play_Music(type);
}
void SoundController::Play_Musics(bool is_On) {
    if (Instance) Instance->Play_Music(is_On);
}
void SoundController::Play_Vibrates() {
    if (Instance) Instance->Play_Vibrate();
}
void SoundController::Toggle_Music_Click() {
    if (Instance) Instance->Toggle_Music_OnClick();
}
void SoundController::Toggle_Sound_Click() {
    if (Instance) Instance->Toggle_Sound_OnClick();
}
void SoundController::Toggle_Vibration_Click() {
    if (Instance) Instance->Toggle_Vibration_OnClick();
}

void SoundController::Play_Sound(Type_Sound type) { engine::Trace::event("sound", {{"sound", static_cast<int>(type)}}); }
void SoundController::Play_Music(Type_Sound type) { engine::Trace::event("music", {{"sound", static_cast<int>(type)}}); }
void SoundController::Play_Music(bool is_On) { engine::Trace::event("music", {{"on", is_On}}); }
void SoundController::Play_Vibrate() { engine::Trace::event("vibrate"); }
