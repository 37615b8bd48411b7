/*
 * Turns requests for sound, music and vibration into calls on two source pools, one music source
 * and the audio system, each gated by its saved setting. A static entry point looks up the live
 * controller and forwards to the matching instance method. Get_AudioClip maps a request to an
 * entry of m_All_Clips and moves the two rotation counters on. The music methods share
 * m_Type_Music, which outlives a switch-off so that the same track can start again.
 */
#include "game/audio/SoundController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Trace.h"
#include "engine/scene/GameObject.h"
#include "game/audio/Multi_Sound_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Managers.h"

namespace {
// Both rotation counters go back to 0 after this value, so they cannot overflow.
constexpr int kRotationLimit = 10000;

// Without a sound controller the game runs silent (said once in the debug log).
SoundController* live() { return Managers::Optional<SoundController>(); }
bool setting(Type_Setting type) { return DataSaved::Get_Status_Setting(type); }
void flip(Type_Setting type) { DataSaved::Set_Status_Setting(type, !setting(type)); }
}  // namespace

void SoundController::awake() {
    Singleton<SoundController>::awake();
    // A duplicate is on its way out; marking it does no harm.
    scene().dont_destroy_on_load(game_object());
}

// This passes through the setting check, so with music off the source's object is deactivated at
// start.
void SoundController::start() { Play_Music(Type_Sound::Music); }

// ---- static entry points ----

void SoundController::Play_Sounds(Type_Sound type) {
    if (SoundController* s = live()) s->Play_Sound(type);
}
void SoundController::Play_Sound_Clicks() {
    if (SoundController* s = live()) s->Play_Sound_Click();
}
void SoundController::Play_Sound_Plays() {
    if (SoundController* s = live()) s->Play_Sound_Play();
}
void SoundController::Play_Musics(Type_Sound type) {
    if (SoundController* s = live()) s->Play_Music(type);
}
void SoundController::Play_Musics(bool is_On) {
    if (SoundController* s = live()) s->Play_Music(is_On);
}
void SoundController::Play_Vibrates() {
    if (SoundController* s = live()) s->Play_Vibrate();
}
void SoundController::Toggle_Music_Click() {
    if (SoundController* s = live()) s->Toggle_Music_OnClick();
}
void SoundController::Toggle_Sound_Click() {
    if (SoundController* s = live()) s->Toggle_Sound_OnClick();
}
void SoundController::Toggle_Vibration_Click() {
    if (SoundController* s = live()) s->Toggle_Vibration_OnClick();
}

// ---- sounds ----

void SoundController::Play_Sound(Type_Sound type) {
    const bool on = setting(Type_Setting::Sound);
    Multi_Sound_Controller* pool = (type == Type_Sound::Character_Run ? m_Multi_Sound_Run : m_Multi_Sound).get();
    std::shared_ptr<const engine::AudioClip> clip;
    // The clip is picked only when it can be handed on, so muted footsteps and cries leave their
    // counters where they were. The request is unforced: the pool may still drop it, although the
    // trace names the clip.
    if (on && pool) {
        clip = Get_AudioClip(type);
        pool->Play_Sound(false, clip);
    }
    engine::Trace::event("sound", {{"sound", static_cast<int>(type)},
                                   {"on", on},
                                   {"clip", clip ? clip->name() : std::string()}});
}

std::shared_ptr<const engine::AudioClip> SoundController::Get_AudioClip(Type_Sound type) {
    // An empty table gives null, for which the pool falls back to its own m_Clip.
    if (m_All_Clips.empty()) return nullptr;
    const int n = static_cast<int>(m_All_Clips.size());
    int index = static_cast<int>(type);
    if (type == Type_Sound::Die) {
        // The counter moves before it is used: from 0 the first cry is 8 + 1 % 2 = 9 and the
        // second 8 + 2 % 2 = 8. Footsteps work the same way from 4.
        Increase_Index_Sound_Die();
        index = static_cast<int>(Type_Sound::Die_1) + index_Sound_Die % 2;
    } else if (type == Type_Sound::Character_Run) {
        Increase_Index_Step();
        index = static_cast<int>(Type_Sound::Character_Step_1) + index_Step % 2;
    }
    // Wraps the index into the table: with 8 clips loaded, index 9 gives entry 1. Adding n before
    // the second remainder keeps a negative index in range too.
    return m_All_Clips[static_cast<std::size_t>(((index % n) + n) % n)];
}

void SoundController::Increase_Index_Step() { index_Step = index_Step + 1 > kRotationLimit ? 0 : index_Step + 1; }
void SoundController::Increase_Index_Sound_Die() {
    index_Sound_Die = index_Sound_Die + 1 > kRotationLimit ? 0 : index_Sound_Die + 1;
}

// ---- music ----

void SoundController::Stop_Music() {
    if (m_AudioSource_Music) m_AudioSource_Music->game_object().set_active(false);
}

void SoundController::Start_Music() {
    engine::AudioSource* source = m_AudioSource_Music.get();
    if (!source) return;
    source->game_object().set_active(true);
    source->set_clip(Get_AudioClip(m_Type_Music));
    source->play();
}

void SoundController::Play_Music(Type_Sound type) {
    // Stored even with music off, so that switching it on later starts the track last asked for.
    m_Type_Music = type;
    const bool on = setting(Type_Setting::Music);
    engine::Trace::event("music", {{"sound", static_cast<int>(type)}, {"on", on}});
    if (on)
        Start_Music();
    else
        Stop_Music();
}

void SoundController::Play_Music(bool is_On) {
    // The argument can silence the music but cannot overrule the setting.
    const bool on = is_On && setting(Type_Setting::Music);
    engine::Trace::event("music", {{"sound", static_cast<int>(m_Type_Music)}, {"on", on}});
    if (on)
        Start_Music();
    else
        Stop_Music();
}

void SoundController::Toggle_Music_OnClick() {
    // The flip comes first because Play_Music(true) reads the new value: off to on starts the
    // track, on to off stops it.
    flip(Type_Setting::Music);
    Play_Music(true);
}

// Sounds read the setting each time they play; a sound already playing finishes.
void SoundController::Toggle_Sound_OnClick() { flip(Type_Setting::Sound); }
void SoundController::Toggle_Vibration_OnClick() { flip(Type_Setting::Vibration); }

// ---- vibration ----

void SoundController::Play_Vibrate() {
    const bool on = setting(Type_Setting::Vibration);
    engine::Trace::event("vibrate", {{"on", on}});
    if (!on) return;
    if (engine::AudioSystem* audio = engine::AudioSystem::current()) audio->vibrate();
}
