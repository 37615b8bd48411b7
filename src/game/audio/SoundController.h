#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Ref.h"
#include "game/audio/Type_Sound.h"
#include "game/foundation/Singleton.h"

namespace engine {
class AudioSource;
}
class Multi_Sound_Controller;

// The game's one door to sound effects, music and vibration. Game code calls the static entry
// points, which do nothing while no sound controller lives in the scene.
//
// Every request reads its setting from the saved state (sound, music, vibration), so a change on
// the settings screen applies to the very next sound. One-shot sounds go to a pool
// (m_Multi_Sound), footsteps to a pool of their own (m_Multi_Sound_Run); both drop rapid repeats.
// A footstep request (Character_Run) alternates between the two step clips and a death-cry
// request (Die) between the two cries. Music plays on its own looping source, switched off by
// deactivating that source's object. The instance operations are virtual so that tests can
// record what reaches the controller.
class SoundController : public Singleton<SoundController> {
public:
    engine::Ref<engine::AudioSource> m_AudioSource_Music;
    engine::Ref<Multi_Sound_Controller> m_Multi_Sound;      // every one-shot sound but footsteps
    engine::Ref<Multi_Sound_Controller> m_Multi_Sound_Run;  // footsteps
    std::vector<std::shared_ptr<const engine::AudioClip>> m_All_Clips;  // indexed by Type_Sound
    int index_Step = 0;
    int index_Sound_Die = 0;

    static void Play_Sounds(Type_Sound type);
    static void Play_Sound_Clicks();
    static void Play_Sound_Plays();
    static void Play_Musics(Type_Sound type);
    static void Play_Musics(bool is_On);
    static void Play_Vibrates();
    static void Toggle_Music_Click();
    static void Toggle_Sound_Click();
    static void Toggle_Vibration_Click();

    virtual void Play_Sound(Type_Sound type);
    void Play_Sound_Click() { Play_Sound(Type_Sound::Click); }
    void Play_Sound_Play() { Play_Sound(Type_Sound::Play); }
    virtual void Play_Music(Type_Sound type);
    virtual void Play_Music(bool is_On);
    virtual void Toggle_Music_OnClick();
    virtual void Toggle_Sound_OnClick();
    virtual void Toggle_Vibration_OnClick();
    virtual void Play_Vibrate();
    // Advances the rotation counter of a footstep or a death cry before it picks its clip.
    std::shared_ptr<const engine::AudioClip> Get_AudioClip(Type_Sound type);
    void Increase_Index_Step();
    void Increase_Index_Sound_Die();

    // The track the music plays when it is switched on: the one last asked for.
    Type_Sound Get_Type_Music() const { return m_Type_Music; }

    std::string type_name() const override { return "SoundController"; }

protected:
    void awake() override;
    void start() override;

private:
    void Stop_Music();
    void Start_Music();

    Type_Sound m_Type_Music = Type_Sound::Music;
};
