/*
 * Synthesises each effect from nothing into a mono buffer, summing oscillators and filtered noise
 * under envelopes that are functions of time. Every sound ends the same way, with `fade_edges` and
 * then `normalise`, so the peak is measured after the fades and the gains inside a sound only set
 * its balance. The two cries share `voiced`, which runs a `Voice` from a small function of time.
 * Oscillators, filters and noise sources are local, so the sounds can be rendered in any order.
 */
#include "Effect_Sounds.h"

#include <algorithm>
#include <array>

#include "Voice.h"

using namespace dsp;

namespace {

float seconds(std::size_t i) { return static_cast<float>(i) / static_cast<float>(kRate); }

// A bell from two-operator FM: a bright strike that mellows as the index decays.
float fm_bell(float t, float freq, float decay) {
    // The index falls faster than the loudness: with a decay of 0.45 its time constant is 0.135
    // seconds, so the brightness goes first.
    const float index = 3.0f * std::exp(-t / (decay * 0.3f));
    // A ratio of 3.5 is not a whole number, which puts partials off the harmonic series and makes
    // the tone metallic.
    const float mod = std::sin(2.0f * kPi * freq * 3.5f * t) * index;
    return std::sin(2.0f * kPi * freq * t + mod) * perc(t, 0.002f, decay);
}

}  // namespace

Buffer Effect_Sounds::click() {
    Buffer b(frames(0.06), 0.0f);
    Noise noise(0xC11Cu);
    Svf hp;
    Osc body, ring;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = seconds(i);
        // The pitch drops from 1800 Hz towards 1500 Hz within a few milliseconds.
        body.step(1500.0f + 300.0f * std::exp(-t / 0.004f));
        ring.step(2450.0f);
        const float tick = hp.step(noise.next(), 2500.0f, 0.7f).high * perc(t, 0.0003f, 0.0015f);
        b[i] = 0.8f * tick + body.sine() * perc(t, 0.0005f, 0.008f) + 0.35f * ring.sine() * perc(t, 0.0005f, 0.005f);
    }
    fade_edges(b, 1.0f);
    normalise(b, 0.6f);
    return b;
}

Buffer Effect_Sounds::play() {
    Buffer b(frames(0.9), 0.0f);
    // A whoosh that opens upwards under a quick major arpeggio ending on a held, shimmering top.
    Noise noise(0x91A7u);
    Svf sweep;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = seconds(i);
        // Rises by equal ratios from 300 Hz to 4200 Hz over 0.3 seconds and then holds; halfway,
        // at 0.15 seconds, it is near 1122 Hz.
        const float f = 300.0f * std::pow(14.0f, std::min(t / 0.3f, 1.0f));
        b[i] += 0.35f * sweep.step(noise.next(), f, 1.5f).band * perc(t, 0.2f, 0.08f);
    }
    const std::array<int, 4> notes = {72, 76, 79, 84};
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const float start = 0.07f * static_cast<float>(n);
        const bool last = n + 1 == notes.size();
        // The short notes last 0.09 seconds but start 0.07 apart, so each runs slightly into the
        // next.
        const float length = last ? 0.4f : 0.09f;
        // Made anew for each note, so no phase or filter state carries over from the one before.
        Osc a, c;
        Svf tone;
        for (std::size_t i = frames(start); i < b.size(); ++i) {
            const float t = seconds(i) - start;
            const float f = midi(static_cast<float>(notes[n]));
            a.step(f * (1.0f + (last ? 0.006f * std::sin(2.0f * kPi * 6.0f * t) : 0.0f)));
            c.step(f * 2.0f);
            const float env = adsr(t, length, 0.004f, 0.08f, 0.55f, last ? 0.1f : 0.03f);
            // By now a short note's release has run for twenty time constants and is inaudible.
            // The last note starts at 0.21 seconds and reaches the end of the buffer before this
            // limit.
            if (t > length + 0.6f) break;
            const float v = tone.step(0.6f * a.pulse(0.3f) + 0.4f * a.saw(), 5000.0f, 0.7f).low + 0.3f * c.sine();
            b[i] += v * env * (last ? 0.9f : 0.7f);
        }
    }
    fade_edges(b, 3.0f);
    normalise(b, 0.75f);
    return b;
}

Buffer Effect_Sounds::jump() {
    Buffer b(frames(0.3), 0.0f);
    Osc osc, sub;
    Svf tone, air;
    Noise noise(0x1A3Fu);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = seconds(i);
        // Fast rise that eases off: the spring of a jump.
        const float x = std::min(t / 0.17f, 1.0f);
        // Climbs from 240 Hz to 768 Hz in 0.17 seconds. At half that time the exponent is already
        // 0.75, giving about 574 Hz, so most of the rise comes early.
        const float f = 240.0f * std::pow(3.2f, 1.0f - (1.0f - x) * (1.0f - x));
        osc.step(f);
        sub.step(f * 0.5f);
        const float voice = tone.step(osc.pulse(0.25f), 3200.0f, 0.8f).low + 0.4f * sub.sine();
        const float whoosh = air.step(noise.next(), 1200.0f + 2500.0f * x, 1.2f).band;
        b[i] = voice * adsr(t, 0.12f, 0.003f, 0.06f, 0.6f, 0.05f) + 0.25f * whoosh * perc(t, 0.03f, 0.05f);
    }
    fade_edges(b, 2.0f);
    normalise(b, 0.7f);
    return b;
}

Buffer Effect_Sounds::step(float thump_hz, float grit_hz, float heel_gap, std::uint32_t seed) {
    Buffer b(frames(0.14), 0.0f);
    Noise noise(seed);
    Svf grit, grit2;
    Osc thump;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = seconds(i);
        // Starts at `thump_hz` and sinks towards half of it.
        thump.step(thump_hz * (0.5f + 0.5f * std::exp(-t / 0.02f)));
        const float n = noise.next();
        const float heel = grit.step(n, grit_hz, 1.1f).band * perc(t, 0.002f, 0.016f);
        // The toe reuses the heel's noise sample but needs its own filter, since each filter
        // carries state. `perc` returns zero for negative time, which keeps the toe silent until
        // `heel_gap` seconds have passed.
        const float toe = grit2.step(n, grit_hz * 1.35f, 1.4f).band * perc(t - heel_gap, 0.002f, 0.012f);
        b[i] = thump.sine() * perc(t, 0.002f, 0.03f) + 0.9f * heel + 0.5f * toe;
    }
    fade_edges(b, 1.5f);
    normalise(b, 0.7f);
    return b;
}

namespace {

// What a voice does at time t: its pitch, its vowel and its loudness.
struct Utterance {
    float pitch;
    Vowel shape;
    // Relative only: `voiced` normalises the finished cry.
    float amp;
};

// Calls `at` once per sample with rising time in seconds, and feeds the pitch and vowel it returns
// to a single voice, so the sound stays continuous while they change.
template <class At>
Buffer voiced(float length, std::uint32_t seed, float breath, At at) {
    Voice v(seed);
    Buffer b(frames(length), 0.0f);
    for (std::size_t i = 0; i < b.size(); ++i) {
        const Utterance u = at(seconds(i));
        b[i] = v.step(u.pitch, u.shape, breath) * u.amp;
    }
    fade_edges(b, 3.0f);
    normalise(b, 0.75f);
    return b;
}

}  // namespace

Buffer Effect_Sounds::die_wah() {
    // "Waaah!": a w-glide into an open "ah" that sinks, shaking, towards "oh".
    const float len = 0.85f;
    return voiced(len, 0xD1E1u, 0.08f, [len](float t) {
        const float rise = std::min(t / 0.09f, 1.0f);
        // Stays at 0 for the first 0.12 seconds and reaches 1 at the end of the clip. The pitch
        // therefore climbs from 360 to about 470 Hz and then sinks to about 179 Hz, before the
        // shake is applied.
        const float fall = std::max(0.0f, (t - 0.12f) / (len - 0.12f));
        const float pitch = (360.0f + 110.0f * rise) * std::pow(0.38f, fall) *
                            (1.0f + 0.035f * std::sin(2.0f * kPi * 7.0f * t) * std::min(t / 0.2f, 1.0f));
        // Squaring `fall` holds back the vowel: halfway down it is only a quarter of the way to
        // "oh".
        return Utterance{pitch, mix(mix(Vowel::u(), Vowel::a(), rise), Vowel::o(), fall * fall),
                         adsr(t, len - 0.25f, 0.015f, 0.2f, 0.85f, 0.09f)};
    });
}

Buffer Effect_Sounds::die_uh_oh() {
    // "Uh-oh!": a short high "uh", a catch of the breath, a lower "oh" that sinks away.
    const float len = 0.8f, second = 0.24f;
    return voiced(len, 0xD1E2u, 0.06f, [len, second](float t) {
        // The "uh" is released at 0.15 seconds with a 0.015 time constant, so it has all but
        // vanished by 0.24, which leaves the catch between the syllables.
        if (t < second)
            return Utterance{400.0f * (1.0f + 0.05f * std::min(t / 0.05f, 1.0f)), Vowel::uh(),
                             adsr(t, 0.15f, 0.01f, 0.05f, 0.9f, 0.015f)};
        // Time restarts for the second syllable, and `k` takes its pitch from 300 down to 210 Hz.
        const float u = t - second, k = u / (len - second);
        return Utterance{300.0f * std::pow(0.7f, k) * (1.0f + 0.02f * std::sin(2.0f * kPi * 6.0f * u)),
                         mix(Vowel::o(), Vowel::u(), std::min(k, 1.0f)), adsr(u, len - 0.46f, 0.02f, 0.15f, 0.8f, 0.08f)};
    });
}

Buffer Effect_Sounds::win() {
    Buffer b(frames(1.3), 0.0f);
    // A rising bell arpeggio, then the chord rings on with a sparkle above it.
    const std::array<int, 4> run = {79, 84, 88, 91};
    for (std::size_t n = 0; n < run.size(); ++n) {
        const float start = 0.075f * static_cast<float>(n);
        // Rounding the start to a frame can make the first time slightly negative; `perc` then
        // gives zero.
        for (std::size_t i = frames(start); i < b.size(); ++i)
            b[i] += fm_bell(seconds(i) - start, midi(static_cast<float>(run[n])), n + 1 == run.size() ? 0.45f : 0.22f);
    }
    const std::array<int, 3> chord = {72, 76, 79};
    for (int note : chord) {
        Osc o;
        // The chord enters 0.075 seconds after the last bell, keeping the arpeggio's spacing.
        for (std::size_t i = frames(0.3); i < b.size(); ++i) {
            const float t = seconds(i) - 0.3f;
            o.step(midi(static_cast<float>(note)));
            b[i] += 0.35f * o.triangle() * adsr(t, 0.4f, 0.01f, 0.2f, 0.6f, 0.25f) *
                    (1.0f + 0.15f * std::sin(2.0f * kPi * 5.0f * t));
        }
    }
    Noise pick(0x5A4Bu);
    for (int k = 0; k < 8; ++k) {
        const float start = 0.3f + 0.07f * static_cast<float>(k);
        // Drawn once per sparkle, so its pitch holds. The draw becomes whole semitones above note
        // 96: a draw of 0 gives 6, which is note 102.
        const float f = midi(96.0f + std::floor((pick.next() + 1.0f) * 6.0f));
        for (std::size_t i = frames(start); i < b.size(); ++i) b[i] += 0.12f * fm_bell(seconds(i) - start, f, 0.08f);
    }
    fade_edges(b, 3.0f);
    normalise(b, 0.75f);
    return b;
}

Buffer Effect_Sounds::hit() {
    Buffer b(frames(0.35), 0.0f);
    Noise noise(0xBEEFu);
    Svf crack, body;
    Osc boom;
    for (std::size_t i = 0; i < b.size(); ++i) {
        const float t = seconds(i);
        const float n = noise.next();
        boom.step(45.0f + 110.0f * std::exp(-t / 0.03f));
        const float v = 0.6f * crack.step(n, 1800.0f, 0.7f).high * perc(t, 0.0005f, 0.004f) +
                        0.8f * body.step(n, 200.0f + 1800.0f * std::exp(-t / 0.03f), 0.9f).low * perc(t, 0.001f, 0.06f) +
                        1.1f * boom.sine() * perc(t, 0.002f, 0.1f);
        // `tanh` rounds off the peaks where the three layers add up, which thickens the impact
        // instead of clipping it hard.
        b[i] = std::tanh(1.8f * v);
    }
    fade_edges(b, 2.0f);
    normalise(b, 0.8f);
    return b;
}
