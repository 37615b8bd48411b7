#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL2_mixer: one mixer channel per voice. Clips become mixer chunks on first use
// (converted to the device format by the mixer) and are freed once the clip is gone and silent.
class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the device; nullptr with the reason in *error when there is none.
    static std::unique_ptr<MixerAudioBackend> open(std::string* error);
    ~MixerAudioBackend() override;

    const char* name() const override { return "SDL2_mixer"; }
    bool has_device() const override { return true; }
    void prepare(const std::shared_ptr<const AudioClip>& clip) override;
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void stop(VoiceId voice) override;
    void set_volume(VoiceId voice, float volume) override;
    bool is_playing(VoiceId voice) const override;
    double position(VoiceId voice) const override;
    int playing_count() const override;
    void stop_all() override;
    void update(double unscaled_dt) override;

private:
    MixerAudioBackend() = default;
    struct Cached {
        std::weak_ptr<const AudioClip> clip;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        VoiceId id = 0;
        Mix_Chunk* chunk = nullptr;
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        double started = 0.0;  // realtime seconds
    };
    Mix_Chunk* chunk_for(const std::shared_ptr<const AudioClip>& clip);
    int channel_of(VoiceId voice) const;

    std::unordered_map<std::uint64_t, Cached> chunks_;
    std::array<Channel, kVoices> channels_{};
    VoiceId next_id_ = 1;
};

}  // namespace engine
