/*
 * Simulates playback by counting time in a fixed array of voices, where id 0 marks a free slot.
 * play fills a free slot, update advances it, and a voice that stops or runs out is reset to the
 * empty state, which also releases its clip.
 */
#include "engine/audio/HeadlessAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

const HeadlessAudioBackend::Voice* HeadlessAudioBackend::find(VoiceId id) const {
    // Free slots carry id 0, so without this test a search for "none" would return one of them as
    // a playing voice.
    if (id == 0) return nullptr;
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

VoiceId HeadlessAudioBackend::play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) {
    // An empty clip has length 0, which would make the fmod calls for loops yield NaN.
    if (!clip || clip->frames() == 0) return 0;
    for (Voice& v : voices_) {
        if (v.id != 0) continue;
        // Ids count upwards and aren't reused with the slot, so an old id can't control the voice
        // that took its place.
        v = Voice{next_id_++, clip, loop, std::clamp(volume, 0.0f, 1.0f), 0.0};
        return v.id;
    }
    return 0;
}

void HeadlessAudioBackend::stop(VoiceId voice) {
    if (Voice* v = find(voice)) *v = Voice{};
}

void HeadlessAudioBackend::set_volume(VoiceId voice, float volume) {
    if (Voice* v = find(voice)) v->volume = std::clamp(volume, 0.0f, 1.0f);
}

float HeadlessAudioBackend::volume(VoiceId voice) const {
    const Voice* v = find(voice);
    return v ? v->volume : 0.0f;
}

bool HeadlessAudioBackend::is_playing(VoiceId voice) const { return find(voice) != nullptr; }

double HeadlessAudioBackend::position(VoiceId voice) const {
    const Voice* v = find(voice);
    if (!v) return 0.0;
    return v->loop ? std::fmod(v->elapsed, v->clip->length()) : v->elapsed;
}

int HeadlessAudioBackend::playing_count() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id != 0; }));
}

void HeadlessAudioBackend::stop_all() { voices_.fill(Voice{}); }

void HeadlessAudioBackend::update(double unscaled_dt) {
    // Written as a negated test so that NaN is turned away along with zero and negative steps.
    if (!(unscaled_dt > 0.0)) return;
    for (Voice& v : voices_) {
        if (v.id == 0) continue;
        // With a 2 s clip at 1.9 s, a step of 0.3 s wraps a loop to 0.2 s but ends a one-shot.
        v.elapsed += unscaled_dt;
        if (v.loop)
            v.elapsed = std::fmod(v.elapsed, v.clip->length());
        else if (v.elapsed >= v.clip->length())
            v = Voice{};
    }
}

}  // namespace engine
