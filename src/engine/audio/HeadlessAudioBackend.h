#pragma once
#include <array>

#include "engine/audio/AudioBackend.h"

namespace engine {

// No device: each voice advances by the frame's real time and ends when its clip has run out,
// so code that waits for sounds behaves as it would with speakers.
class HeadlessAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "headless"; }
    bool has_device() const override { return false; }
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    int playing_count() const override;
    void stop_all() override;
    void update(double unscaled_dt) override;

    float volume(VoiceId voice) const;

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        float volume = 1.0f;
        double elapsed = 0.0;
    };
    const Voice* find(VoiceId id) const;
    Voice* find(VoiceId id) { return const_cast<Voice*>(static_cast<const HeadlessAudioBackend*>(this)->find(id)); }

    std::array<Voice, kVoices> voices_{};
    VoiceId next_id_ = 1;
};

}  // namespace engine
