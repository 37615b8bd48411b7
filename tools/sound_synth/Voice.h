#pragma once
#include <cstdint>

#include "Dsp.h"

// The formants of a vowel: three resonances with their gains.
struct Vowel {
    float f1, f2, f3;
    float g1, g2, g3;
    static Vowel a() { return {800, 1200, 2600, 1.0f, 0.6f, 0.25f}; }
    static Vowel o() { return {500, 850, 2500, 1.0f, 0.45f, 0.15f}; }
    static Vowel u() { return {350, 700, 2400, 1.0f, 0.3f, 0.1f}; }
    static Vowel uh() { return {650, 1150, 2500, 1.0f, 0.5f, 0.2f}; }
};

inline Vowel mix(const Vowel& x, const Vowel& y, float k) {
    auto l = [k](float p, float q) { return p + (q - p) * k; };
    return {l(x.f1, y.f1), l(x.f2, y.f2), l(x.f3, y.f3), l(x.g1, y.g1), l(x.g2, y.g2), l(x.g3, y.g3)};
}

// A cartoon voice: a glottal buzz (band-limited saw) with a little breath, shaped by three
// formant filters. One sample per step at the given pitch and vowel.
class Voice {
public:
    explicit Voice(std::uint32_t seed) : noise_(seed) {}
    float step(float pitch, const Vowel& v, float breath) {
        osc_.step(pitch);
        const float src = osc_.saw() + breath * noise_.next();
        return v.g1 * f1_.step(src, v.f1, 7.0f).band + v.g2 * f2_.step(src, v.f2, 9.0f).band +
               v.g3 * f3_.step(src, v.f3, 11.0f).band;
    }

private:
    dsp::Osc osc_;
    dsp::Noise noise_;
    dsp::Svf f1_, f2_, f3_;
};
