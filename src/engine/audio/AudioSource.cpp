/*
 * Connects a scene component to the current AudioSystem's backend. The source holds its settings
 * and the id of its latest voice, and play, stop and the queries pass that id to the backend,
 * which ignores 0 and ids that have ended. Without a current audio system, playback calls have no
 * audible effect and the queries report silence.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

// Reaches a voice that is already playing as well as later ones, unlike the clip and loop
// settings, which are read only when play() starts a voice.
void AudioSource::set_volume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    if (AudioSystem* a = AudioSystem::current()) a->backend().set_volume(voice_, volume_);
}

void AudioSource::play() {
    AudioSystem* a = AudioSystem::current();
    if (!a) return;
    // The old voice goes first, so a source never overlaps itself, and clearing the id keeps the
    // early returns below from leaving a stale one. Calling play() without a clip therefore just
    // stops the source.
    a->backend().stop(voice_);
    voice_ = 0;
    if (!is_active_and_enabled()) {
        Log::info("audio: '", game_object().name(), "' cannot play while inactive");
        return;
    }
    if (!clip_) return;
    voice_ = a->backend().play(clip_, loop_, volume_);
}

void AudioSource::stop() {
    if (AudioSystem* a = AudioSystem::current()) a->backend().stop(voice_);
    voice_ = 0;
}

bool AudioSource::is_playing() const {
    const AudioSystem* a = AudioSystem::current();
    return a && a->backend().is_playing(voice_);
}

float AudioSource::time() const {
    const AudioSystem* a = AudioSystem::current();
    return a ? static_cast<float>(a->backend().position(voice_)) : 0.0f;
}

float AudioSource::clip_length() const { return clip_ ? static_cast<float>(clip_->length()) : 0.0f; }

void AudioSource::on_enable() {
    if (play_on_enable_) play();
}
void AudioSource::on_disable() { stop(); }
void AudioSource::on_destroy() { stop(); }

// The setters go through the public methods, so a volume from a template is clamped to 0..1 too.
void AudioSource::register_type(ComponentRegistry& registry) {
    registry.add<AudioSource>("AudioSource")
        .setter<float>("volume", [](AudioSource& s, const float& v) { s.set_volume(v); })
        .setter<bool>("loop", [](AudioSource& s, const bool& on) { s.set_loop(on); })
        .setter<bool>("play_on_enable", [](AudioSource& s, const bool& on) { s.set_play_on_enable(on); });
}

}  // namespace engine
