#pragma once
#include "game/audio/Type_Sound.h"
#include "game/foundation/Singleton.h"

// The game's one door to sound effects, music and vibration. Game code calls the static entry
// points, which do nothing while no sound controller lives in the scene. The instance operations
// are virtual so that the sound pools (and tests) can take them over; here they only record the
// request in the game trace.
class SoundController : public Singleton<SoundController> {
public:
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
    virtual void Play_Vibrate();
    virtual void Toggle_Music_OnClick() {}
    virtual void Toggle_Sound_OnClick() {}
    virtual void Toggle_Vibration_OnClick() {}

    std::string type_name() const override { return "SoundController"; }

protected:
    void awake() override;
};
