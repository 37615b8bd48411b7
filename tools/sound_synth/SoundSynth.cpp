/*
 * Maps clip names to functions that synthesise the sound and pack it as 16-bit samples. Listing
 * and making read the same table, so each listed name can be made. Nothing is synthesised until a
 * clip is requested.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "Effect_Sounds.h"
#include "Music_Tracks.h"

namespace {

// Clamping comes first so that the scaled value fits 16 bits: 1.0 gives 32767, 0.5 gives 16384,
// and 3.0 also gives 32767.
std::int16_t pcm(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

std::shared_ptr<engine::AudioClip> mono(const std::string& name, const dsp::Buffer& b) {
    std::vector<std::int16_t> s(b.size());
    std::transform(b.begin(), b.end(), s.begin(), pcm);
    return std::make_shared<engine::AudioClip>(name, dsp::kRate, 1, std::move(s));
}

std::shared_ptr<engine::AudioClip> stereo(const std::string& name, const dsp::Stereo& b) {
    std::vector<std::int16_t> s(2 * b.size());
    // Channels are interleaved, so frame i takes slots 2i (left) and 2i + 1 (right).
    for (std::size_t i = 0; i < b.size(); ++i) {
        s[2 * i] = pcm(b.l[i]);
        s[2 * i + 1] = pcm(b.r[i]);
    }
    return std::make_shared<engine::AudioClip>(name, dsp::kRate, 2, std::move(s));
}

using Maker = std::function<std::shared_ptr<engine::AudioClip>(const std::string&)>;

const std::map<std::string, Maker>& makers() {
    // Wraps an effect that takes no arguments. The pointer is captured by value, so the stored
    // function stays valid after this call returns.
    auto fx = [](dsp::Buffer (*f)()) { return [f](const std::string& n) { return mono(n, f()); }; };
    static const std::map<std::string, Maker> m = {
        {"click", fx(Effect_Sounds::click)},
        {"play", fx(Effect_Sounds::play)},
        {"jump", fx(Effect_Sounds::jump)},
        {"step_1", [](const std::string& n) { return mono(n, Effect_Sounds::step(105.0f, 1100.0f, 0.028f, 0x1234u)); }},
        {"step_2", [](const std::string& n) { return mono(n, Effect_Sounds::step(130.0f, 1550.0f, 0.02f, 0x9876u)); }},
        {"die_1", fx(Effect_Sounds::die_wah)},
        {"die_2", fx(Effect_Sounds::die_uh_oh)},
        {"win", fx(Effect_Sounds::win)},
        {"hit", fx(Effect_Sounds::hit)},
        {"music_home", [](const std::string& n) { return stereo(n, Music_Tracks::home()); }},
        {"music_race", [](const std::string& n) { return stereo(n, Music_Tracks::race()); }},
    };
    return m;
}

}  // namespace

std::vector<std::string> SoundSynth::names() {
    std::vector<std::string> out;
    // The map is ordered by key, so names come out sorted.
    for (const auto& [name, make] : makers()) out.push_back(name);
    return out;
}

// Each call synthesises the clip anew. Exceptions from a score pass through to the caller.
std::shared_ptr<engine::AudioClip> SoundSynth::make(const std::string& name) {
    const auto it = makers().find(name);
    return it == makers().end() ? nullptr : it->second(name);
}
