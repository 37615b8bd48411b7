#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A sound held in memory as interleaved signed 16-bit samples. Loaded from a RIFF/WAVE file
// (8/16/24/32-bit PCM or 32-bit float) and written back as 16-bit PCM.
class AudioClip {
public:
    AudioClip(std::string name, int sample_rate, int channels, std::vector<std::int16_t> samples);

    // nullptr on failure, with the reason in *error when given.
    static std::shared_ptr<AudioClip> load_wav(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<AudioClip> from_wav_bytes(std::string name, const std::uint8_t* data, std::size_t size,
                                                     std::string* error = nullptr);

    std::vector<std::uint8_t> to_wav_bytes() const;
    bool save_wav(const std::string& path, std::string* error = nullptr) const;

    const std::string& name() const { return name_; }
    int sample_rate() const { return sample_rate_; }
    int channels() const { return channels_; }
    std::size_t frames() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    // Length in seconds.
    double length() const { return static_cast<double>(frames()) / sample_rate_; }
    // Unique per clip for the run, so caches never confuse a new clip with a freed one.
    std::uint64_t serial() const { return serial_; }

private:
    std::string name_;
    int sample_rate_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::uint64_t serial_;
};

}  // namespace engine
