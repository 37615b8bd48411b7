#pragma once
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// Plays one clip at a time through the engine's AudioSystem. Deactivating or destroying the
// object stops it; with play_on_enable it starts again whenever it is enabled.
class AudioSource final : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);


    void set_clip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    float volume() const { return volume_; }
    void set_volume(float v);
    bool loop() const { return loop_; }
    void set_loop(bool loop) { loop_ = loop; }
    bool play_on_enable() const { return play_on_enable_; }
    void set_play_on_enable(bool on) { play_on_enable_ = on; }

    // Starts the clip from the beginning (once, or looping). Does nothing on an inactive source.
    void play();
    void stop();
    bool is_playing() const;
    // Seconds into the clip.
    float time() const;
    // Length of the clip in seconds, 0 without a clip.
    float clip_length() const;

protected:
    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool play_on_enable_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine
