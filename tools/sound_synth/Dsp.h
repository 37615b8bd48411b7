#pragma once
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

// The building blocks of the game's synthesised sounds: a fixed-seed noise source, band-limited
// oscillators, a state-variable filter and envelopes. Everything is plain float arithmetic, so
// the same build always gives the same samples.
namespace dsp {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;

using Buffer = std::vector<float>;

// A stereo buffer; music is written into it modulo its length, so a tail that runs past the end
// continues at the start and the loop has no seam.
struct Stereo {
    Buffer l, r;
    explicit Stereo(std::size_t frames) : l(frames, 0.0f), r(frames, 0.0f) {}
    std::size_t size() const { return l.size(); }
    // Adds v at frame i (wrapped), spread by an equal-power pan (-1 left .. 1 right).
    void add(std::size_t i, float v, float pan) {
        const float a = (pan + 1.0f) * 0.25f * kPi;
        l[i % l.size()] += v * std::cos(a);
        r[i % r.size()] += v * std::sin(a);
    }
};

inline std::size_t frames(double seconds) { return static_cast<std::size_t>(seconds * kRate + 0.5); }
inline float midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

// xorshift32 in [-1, 1): the same noise on every machine.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : s_(seed ? seed : 1u) {}
    float next() {
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t s_;
};

// A phase accumulator with band-limited (poly-BLEP) saw and square, so high notes do not alias.
class Osc {
public:
    // Advances by one sample at freq Hz.
    void step(float freq) {
        dt_ = std::fmin(freq / static_cast<float>(kRate), 0.45f);
        phase_ += dt_;
        phase_ -= std::floor(phase_);
    }
    float phase() const { return phase_; }
    float sine() const { return std::sin(2.0f * kPi * phase_); }
    float triangle() const { return 4.0f * std::fabs(phase_ - 0.5f) - 1.0f; }
    float saw() const { return 2.0f * phase_ - 1.0f - blep(phase_); }
    // Pulse of the given duty (0.5 is a square), centred on zero whatever the duty.
    float pulse(float duty = 0.5f) const {
        float p2 = phase_ + 1.0f - duty;
        p2 -= std::floor(p2);
        return (phase_ < duty ? 1.0f : -1.0f) + blep(phase_) - blep(p2) - (2.0f * duty - 1.0f);
    }
    void set_phase(float p) { phase_ = p - std::floor(p); }

private:
    float blep(float t) const {
        if (t < dt_) {
            t /= dt_;
            return t + t - t * t - 1.0f;
        }
        if (t > 1.0f - dt_) {
            t = (t - 1.0f) / dt_;
            return t * t + t + t + 1.0f;
        }
        return 0.0f;
    }
    float phase_ = 0.0f;
    float dt_ = 0.0f;
};

// Topology-preserving state-variable filter: low, band (unity peak) and high pass at once; the
// cutoff may change every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out step(float x, float cutoff, float q) {
        const float g = std::tan(kPi * std::fmin(cutoff, 0.45f * kRate) / static_cast<float>(kRate));
        const float k = 1.0f / q;
        const float a1 = 1.0f / (1.0f + g * (g + k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = x - ic2_;
        const float v1 = a1 * ic1_ + a2 * v3;
        const float v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, k * v1, x - k * v1 - v2};
    }

private:
    float ic1_ = 0.0f, ic2_ = 0.0f;
};

// Linear attack, then exponential decay with time constant `decay`.
inline float perc(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

// Attack, decay to sustain, hold until `length`, then release.
inline float adsr(float t, float length, float a, float d, float s, float r) {
    if (t < 0.0f) return 0.0f;
    float v;
    if (t < a)
        v = t / a;
    else
        v = s + (1.0f - s) * std::exp(-(t - a) / d);
    if (t > length) v *= std::exp(-(t - length) / r);
    return v;
}

// Raises the start and end to zero over `ms` milliseconds, so a clip never clicks when cut.
void fade_edges(Buffer& b, float ms);
// Scales so that the largest sample is `peak`.
void normalise(Buffer& b, float peak);
void normalise(Stereo& s, float peak);

}  // namespace dsp
