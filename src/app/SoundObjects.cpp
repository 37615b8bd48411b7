#include "app/SoundObjects.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/Multi_Sound_Controller.h"
#include "game/audio/SoundController.h"

namespace app {
namespace {

// Clip file per Type_Sound value. The two request slots (Character_Run, Die) are never played
// themselves: they pick a step or a cry.
constexpr std::array<const char*, 13> kClips = {
    "music_home", "play", "click", "jump", "step_1", "step_2", "", "", "die_1", "die_2", "win", "hit", "music_race",
};

// Music sits under the effects so that a cry or a click is heard over it.
constexpr float kMusicVolume = 0.55f;
// Footsteps come many a second: they stay in the background.
constexpr float kStepVolume = 0.5f;
constexpr int kEffectSources = 3;
constexpr int kStepSources = 2;

}  // namespace

SoundController& add_sound_objects(engine::Scene& scene) {
    engine::Scene::BuildScope scope(scene);
    engine::GameObject& root = scene.create("SoundController");
    auto& sound = root.add_component<SoundController>();
    for (const char* name : kClips) sound.m_All_Clips.push_back(*name ? engine::AudioSystem::clip(name) : nullptr);

    auto& music = scene.create("Music", &root.transform()).add_component<engine::AudioSource>();
    music.set_loop(true);
    music.set_volume(kMusicVolume);
    sound.m_AudioSource_Music = &music;

    // A few sources from the start, so that a click during a cry is heard rather than only
    // growing the pool.
    auto& effects = scene.create("Multi_Sound", &root.transform()).add_component<Multi_Sound_Controller>();
    effects.m_Min_Sound = kEffectSources;
    sound.m_Multi_Sound = &effects;
    auto& steps = scene.create("Multi_Sound_Run", &root.transform()).add_component<Multi_Sound_Controller>();
    steps.m_Min_Sound = kStepSources;
    steps.m_Volume = kStepVolume;
    sound.m_Multi_Sound_Run = &steps;
    return sound;
}

}  // namespace app
