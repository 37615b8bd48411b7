/*
 * Chooses the audio backend once at construction and routes clips, music and the per-frame update
 * to it. load_clip caches by name and lets the backend prepare a new clip at load time, so the
 * first play needn't convert it. Music is an ordinary backend voice whose id is kept here, while
 * vibration bypasses the backend and talks to SDL directly.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"

#ifndef OR_SOUNDS_DIR
#define OR_SOUNDS_DIR "content/sounds"
#endif

namespace engine {

AudioSystem::AudioSystem(Mode mode) : sound_dir_(default_sound_dir()) {
    if (mode == Mode::Device) {
        std::string why;
        backend_ = MixerAudioBackend::open(&why);
        if (!backend_) Log::error("audio: no sound device (" + why + "); running silent");
        // Set even when opening the sound device failed: rumble depends on a gamepad, not on a
        // sound card.
        use_sdl_ = true;
    }
    // From here on backend_ is never null, which the other methods rely on.
    if (!backend_) backend_ = std::make_unique<HeadlessAudioBackend>();
}

AudioSystem::~AudioSystem() {
    backend_->stop_all();
    clips_.clear();
}

AudioSystem* AudioSystem::current() {
    Engine* e = Engine::current_or_null();
    return e ? e->get<AudioSystem>() : nullptr;
}

std::string AudioSystem::default_sound_dir() { return OR_SOUNDS_DIR; }

void AudioSystem::set_sound_dir(std::string dir) {
    sound_dir_ = std::move(dir);
    // Cached clips and cached failures belong to the old folder. Voices already playing keep their
    // own reference to their clip.
    clips_.clear();
}

std::shared_ptr<const AudioClip> AudioSystem::load_clip(std::string_view name) {
    if (auto it = clips_.find(name); it != clips_.end()) return it->second;
    std::shared_ptr<const AudioClip> clip;
    // Clip names come from design data: keep them inside the sound folder.
    if (name.empty() || name.find('/') != std::string_view::npos || name.find('\\') != std::string_view::npos ||
        name.front() == '.') {
        Log::error("audio: refused clip name '" + std::string(name) + "'");
    } else {
        std::string why;
        clip = AudioClip::load_wav(sound_dir_ + "/" + std::string(name) + ".wav", &why);
        if (!clip) Log::error("audio: cannot load clip '" + std::string(name) + "': " + why);
        else backend_->prepare(clip);
    }
    // Null results are stored as well, so a missing file isn't searched for or logged again until
    // set_sound_dir clears the map.
    clips_.emplace(std::string(name), clip);
    return clip;
}

std::shared_ptr<const AudioClip> AudioSystem::clip(std::string_view name) {
    AudioSystem* a = current();
    return a ? a->load_clip(name) : nullptr;
}

void AudioSystem::play_music(std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
    // Stopping first frees a voice for the new track. If the new clip is null or can't start,
    // music_ becomes 0 and the old track stays stopped.
    backend_->stop(music_);
    music_ = backend_->play(clip, loop, volume);
}

void AudioSystem::stop_music() {
    backend_->stop(music_);
    music_ = 0;
}

bool AudioSystem::music_playing() const { return backend_->is_playing(music_); }

bool AudioSystem::vibrate() {
    ++vibration_requests_;
    // Only uses the controller subsystem if something else has started it; nothing here
    // initialises it.
    if (use_sdl_ && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i) {
            if (!SDL_IsGameController(i)) continue;
            // Opening an open pad only adds a reference; the close below gives it back.
            SDL_GameController* pad = SDL_GameControllerOpen(i);
            if (!pad) continue;
            // Half strength on the low-frequency motor and full on the high-frequency one, for 200
            // ms. The first pad that accepts ends the search.
            const bool ok = SDL_GameControllerRumble(pad, 0x7FFF, 0xFFFF, 200) == 0;
            SDL_GameControllerClose(pad);
            if (ok) return true;
        }
    }
    Log::info("audio: vibrate (no gamepad to rumble)");
    return false;
}

void AudioSystem::input_step() { backend_->update(Time::unscaled_delta_time()); }

}  // namespace engine
