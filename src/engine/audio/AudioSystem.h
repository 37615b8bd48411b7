#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

// The engine's sound service: a backend (device or headless), the clip library, music and the
// device vibration. Add one to the engine; sources find it through current().
class AudioSystem final : public Subsystem {
public:
    enum class Mode {
        Headless,  // never touches a device
        Device,    // SDL2_mixer; without a device it says so once and runs headless
    };
    explicit AudioSystem(Mode mode = Mode::Headless);
    ~AudioSystem() override;

    static AudioSystem* current();

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }
    bool has_device() const { return backend_->has_device(); }

    // Clips are loaded from <sound dir>/<name>.wav once and shared. A missing or broken file
    // logs one line and gives nullptr; later asks for the same name stay quiet.
    void set_sound_dir(std::string dir);
    const std::string& sound_dir() const { return sound_dir_; }
    static std::string default_sound_dir();
    std::shared_ptr<const AudioClip> load_clip(std::string_view name);
    // load_clip on the current engine's audio system; nullptr without one.
    static std::shared_ptr<const AudioClip> clip(std::string_view name);

    // One looping music track at a time; a new track replaces the old one.
    void play_music(std::shared_ptr<const AudioClip> clip, float volume = 1.0f, bool loop = true);
    void stop_music();
    bool music_playing() const;

    // One short default vibration: a gamepad rumble when a pad is open, else a logged no-op.
    // True when a device rumbled.
    bool vibrate();
    int vibration_requests() const { return vibration_requests_; }

    void input_step() override;

private:
    std::unique_ptr<AudioBackend> backend_;
    std::string sound_dir_;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
    VoiceId music_ = 0;
    bool use_sdl_ = false;
    int vibration_requests_ = 0;
};

}  // namespace engine
