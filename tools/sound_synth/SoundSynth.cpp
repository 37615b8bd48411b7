#include "SoundSynth.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kRate = static_cast<float>(SoundSynth::kRate);

// xorshift32: the same noise on every machine.
struct Noise {
    std::uint32_t s;
    explicit Noise(std::uint32_t seed) : s(seed ? seed : 1u) {}
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s) / 2147483648.0f - 1.0f;
    }
};

std::size_t frames(float seconds) { return static_cast<std::size_t>(seconds * kRate); }

float env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

float midi(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// Adds one tone into the buffer; with wrap the tail continues at the start (seamless loops).
void tone(std::vector<float>& b, float start, float length, float freq, float amp, float attack, float decay,
          float (*wave)(float), bool wrap = false) {
    const std::size_t s0 = frames(start);
    const std::size_t n = frames(length);
    float phase = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        // Fade the last 5 ms so a cut tone never clicks.
        const float tail = std::min(1.0f, static_cast<float>(n - i) / (0.005f * kRate));
        const float v = wave(phase) * amp * env(t, attack, decay) * tail;
        phase += freq / kRate;
        phase -= std::floor(phase);
        std::size_t k = s0 + i;
        if (k >= b.size()) {
            if (!wrap) break;
            k %= b.size();
        }
        b[k] += v;
    }
}

float sine(float p) { return std::sin(2.0f * kPi * p); }
float triangle(float p) { return 4.0f * std::fabs(p - 0.5f) - 1.0f; }
float soft_square(float p) { return std::tanh(3.0f * std::sin(2.0f * kPi * p)); }
float bell(float p) { return std::sin(2.0f * kPi * p) + 0.3f * std::sin(2.0f * kPi * std::fmod(p * 2.76f, 1.0f)); }

void normalise(std::vector<float>& b, float peak) {
    float m = 0.0f;
    for (float v : b) m = std::max(m, std::fabs(v));
    if (m <= 0.0f) return;
    for (float& v : b) v *= peak / m;
}

}  // namespace

std::vector<std::string> SoundSynth::names() {
    return {"click", "play", "jump", "step_1", "step_2", "die_1", "die_2", "win", "hit", "music"};
}

std::shared_ptr<engine::AudioClip> SoundSynth::make(const std::string& name) {
    Buffer b;
    if (name == "click") b = click();
    else if (name == "play") b = play();
    else if (name == "jump") b = jump();
    else if (name == "step_1") b = step(110.0f, 0x1234u, 0.09f);
    else if (name == "step_2") b = step(140.0f, 0x9876u, 0.08f);
    else if (name == "die_1") b = die(720.0f, 180.0f, 7.0f, 0.6f, true);
    else if (name == "die_2") b = die(600.0f, 140.0f, 9.5f, 0.55f, false);
    else if (name == "win") b = win();
    else if (name == "hit") b = hit();
    else if (name == "music") b = music();
    else return nullptr;
    std::vector<std::int16_t> pcm(b.size());
    for (std::size_t i = 0; i < b.size(); ++i)
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(b[i], -1.0f, 1.0f) * 32767.0f));
    return std::make_shared<engine::AudioClip>(name, kRate, 1, std::move(pcm));
}

SoundSynth::Buffer SoundSynth::click() {
    Buffer b(frames(0.04f), 0.0f);
    tone(b, 0.0f, 0.04f, 1800.0f, 1.0f, 0.001f, 0.008f, sine);
    tone(b, 0.0f, 0.04f, 3600.0f, 0.3f, 0.001f, 0.005f, sine);
    normalise(b, 0.6f);
    return b;
}

SoundSynth::Buffer SoundSynth::play() {
    Buffer b(frames(0.6f), 0.0f);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        tone(b, 0.09f * static_cast<float>(i), 0.6f - 0.09f * static_cast<float>(i), midi(notes[i]), 1.0f, 0.004f,
             i == 3 ? 0.18f : 0.07f, soft_square);
    normalise(b, 0.7f);
    return b;
}

SoundSynth::Buffer SoundSynth::jump() {
    Buffer b(frames(0.22f), 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = 300.0f * std::pow(3.0f, t / 0.22f);
        phase += f / kRate;
        phase -= std::floor(phase);
        b[i] = (0.8f * sine(phase) + 0.2f * soft_square(phase)) * env(t, 0.005f, 0.09f);
    }
    normalise(b, 0.7f);
    return b;
}

SoundSynth::Buffer SoundSynth::step(float pitch, std::uint32_t seed, float length) {
    Buffer b(frames(length), 0.0f);
    Noise noise(seed);
    float low = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        low += 0.25f * (noise.next() - low);  // dull scuff, not hiss
        b[i] = 0.6f * low * env(t, 0.002f, 0.02f) + sine(pitch * t) * env(t, 0.002f, 0.03f);
    }
    normalise(b, 0.5f);
    return b;
}

SoundSynth::Buffer SoundSynth::die(float from, float to, float vibrato, float length, bool bright) {
    Buffer b(frames(length), 0.0f);
    float phase = 0.0f, low = 0.0f;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float f = from * std::pow(to / from, t / length) * (1.0f + 0.04f * std::sin(2.0f * kPi * vibrato * t));
        phase += f / kRate;
        phase -= std::floor(phase);
        const float raw = bright ? 2.0f * phase - 1.0f : triangle(phase);
        low += 0.35f * (raw - low);
        b[i] = low * env(t, 0.01f, length * 0.45f);
    }
    normalise(b, 0.7f);
    return b;
}

SoundSynth::Buffer SoundSynth::win() {
    Buffer b(frames(1.0f), 0.0f);
    const int notes[] = {79, 84, 88, 91};
    for (int i = 0; i < 4; ++i)
        tone(b, 0.08f * static_cast<float>(i), 1.0f - 0.08f * static_cast<float>(i), midi(notes[i]), 1.0f, 0.003f,
             0.3f, bell);
    normalise(b, 0.7f);
    return b;
}

SoundSynth::Buffer SoundSynth::hit() {
    Buffer b(frames(0.25f), 0.0f);
    Noise noise(0xBEEFu);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        b[i] = noise.next() * env(t, 0.001f, 0.03f) + 1.2f * sine(80.0f * t) * env(t, 0.002f, 0.08f);
    }
    normalise(b, 0.8f);
    return b;
}

// Four bars at 120 beats a minute (C, A minor, F, G): kick, off-beat hats, a bass and soft
// chords. Tails wrap to the start, so the loop has no seam.
SoundSynth::Buffer SoundSynth::music() {
    const float beat = 0.5f;
    Buffer b(frames(16 * beat), 0.0f);
    const int roots[] = {48, 45, 41, 43};
    const int chords[][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    Noise noise(0xC0FFEEu);
    for (int bar = 0; bar < 4; ++bar) {
        for (int q = 0; q < 4; ++q) {
            const float t = beat * static_cast<float>(bar * 4 + q);
            // kick: a fast falling sine
            const std::size_t s0 = frames(t);
            float phase = 0.0f;
            for (std::size_t i = 0; i < frames(0.18f); ++i) {
                const float u = static_cast<float>(i) / kRate;
                phase += (50.0f + 90.0f * std::exp(-u / 0.03f)) / kRate;
                b[(s0 + i) % b.size()] += 0.9f * sine(phase) * env(u, 0.001f, 0.06f);
            }
            // off-beat hat
            const std::size_t h0 = frames(t + beat / 2);
            for (std::size_t i = 0; i < frames(0.05f); ++i) {
                const float u = static_cast<float>(i) / kRate;
                b[(h0 + i) % b.size()] += 0.12f * noise.next() * env(u, 0.001f, 0.012f);
            }
            // bass on eighths
            for (int e = 0; e < 2; ++e)
                tone(b, t + beat / 2 * static_cast<float>(e), beat / 2, midi(roots[bar]), 0.35f, 0.005f, 0.15f, triangle,
                     true);
        }
        for (int n : chords[bar])
            tone(b, beat * static_cast<float>(bar * 4), beat * 4.5f, midi(n), 0.12f, 0.05f, 1.2f, triangle, true);
    }
    normalise(b, 0.55f);
    return b;
}
