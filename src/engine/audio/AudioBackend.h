#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one playback of a clip; 0 is "none". A voice that ended or was replaced reads as
// not playing.
using VoiceId = std::uint64_t;

// Where sound goes: a real device or a clock that only keeps time.
class AudioBackend {
public:
    static constexpr int kVoices = 32;

    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual bool has_device() const = 0;
    // Makes the clip ready to start without delay (a device converts it to its format).
    virtual void prepare(const std::shared_ptr<const AudioClip>& /*clip*/) {}
    // Starts the clip from its beginning; 0 when no voice is free.
    virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void set_volume(VoiceId voice, float volume) = 0;
    virtual bool is_playing(VoiceId voice) const = 0;
    // Seconds into the clip (wrapped for loops); 0 when not playing.
    virtual double position(VoiceId voice) const = 0;
    virtual int playing_count() const = 0;
    virtual void stop_all() = 0;
    // Called once a frame with the real elapsed time.
    virtual void update(double unscaled_dt) = 0;
};

}  // namespace engine
