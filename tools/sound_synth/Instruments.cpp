/*
 * Renders one note and mixes it into a stereo buffer. `render` works out how long the voice
 * sounds, has `drum` or `tonal` build it as a mono buffer, then applies velocity, end fade and pan
 * while adding it to the output and, if given, to the send. Nothing is kept between calls, and
 * samples are added rather than overwritten, so notes can be layered in any order.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace dsp;

namespace {

// How long each voice sounds after the note is released, seconds.
float tail(Instrument ins) {
    // Added to the note's length to size the voice's buffer. A tail shorter than the voice's own
    // decay cuts it off, and then only the short fade in `render` softens the end.
    switch (ins) {
        case Instrument::Kick: return 0.4f;
        case Instrument::Snare: case Instrument::Clap: return 0.3f;
        case Instrument::Hat: case Instrument::Shaker: return 0.1f;
        case Instrument::Open_Hat: return 0.4f;
        case Instrument::Crash: return 1.8f;
        case Instrument::Bass: return 0.08f;
        case Instrument::Pluck: return 0.9f;
        case Instrument::Lead: case Instrument::Flute: return 0.25f;
        case Instrument::Pad: return 1.2f;
        case Instrument::Bell: return 1.4f;
    }
    return 0.2f;
}

// Drums ignore `length`: they are struck. The note number seeds their noise so that two hits
// of the same drum are not identical copies.
std::vector<float> drum(Instrument ins, float note, std::size_t n) {
    std::vector<float> b(n, 0.0f);
    // The product must not be negative, as it is converted to an unsigned number. Note 36 adds
    // 4716 and note 37 adds 4847; equal notes repeat the same noise. The note has no effect on the
    // drum's pitch.
    Noise noise(0x51DEu + static_cast<std::uint32_t>(note * 131.0f));
    Svf f1, f2;
    Osc a, c;
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float x = noise.next();
        float v = 0.0f;
        switch (ins) {
            case Instrument::Kick:
                // The pitch falls from 166 Hz towards 46 Hz, which gives the beat its punch.
                a.step(46.0f + 120.0f * std::exp(-t / 0.03f));
                v = std::tanh(1.6f * a.sine() * perc(t, 0.001f, 0.16f)) + 0.25f * x * perc(t, 0.0002f, 0.002f);
                break;
            case Instrument::Snare:
                a.step(185.0f);
                c.step(330.0f);
                v = 0.5f * a.sine() * perc(t, 0.001f, 0.05f) + 0.25f * c.sine() * perc(t, 0.001f, 0.03f) +
                    0.8f * f1.step(x, 1600.0f, 0.7f).high * perc(t, 0.001f, 0.085f);
                break;
            case Instrument::Clap: {
                // Three quick bursts at 0, 11 and 22 milliseconds imitate several hands, and a
                // longer one at 30 forms the tail. Each is zero before its own start.
                const float bursts = perc(t, 0.0005f, 0.005f) + perc(t - 0.011f, 0.0005f, 0.005f) +
                                     perc(t - 0.022f, 0.0005f, 0.006f) + 0.7f * perc(t - 0.03f, 0.001f, 0.07f);
                v = 1.4f * f1.step(x, 1300.0f, 0.9f).band * bursts;
                break;
            }
            case Instrument::Hat:
                v = f1.step(x, 8000.0f, 0.8f).high * perc(t, 0.0005f, 0.018f);
                break;
            case Instrument::Open_Hat:
                v = f1.step(x, 7500.0f, 0.8f).high * perc(t, 0.001f, 0.12f);
                break;
            case Instrument::Shaker:
                v = 1.3f * f1.step(x, 6500.0f, 1.2f).band * perc(t, 0.012f, 0.03f);
                break;
            case Instrument::Crash:
                v = 0.7f * f1.step(x, 4500.0f, 0.7f).high * perc(t, 0.002f, 0.55f) +
                    0.3f * f2.step(x, 9000.0f, 2.0f).band * perc(t, 0.002f, 0.25f);
                break;
            default:
                break;
        }
        b[i] = v;
    }
    return b;
}

// Builds a pitched voice of `n` samples. Velocity is used here only to shape the bass tone; the
// loudness for all voices is applied in `render`.
std::vector<float> tonal(Instrument ins, float note, float length, float velocity, std::size_t n) {
    std::vector<float> b(n, 0.0f);
    const float f = midi(note);
    Osc o1, o2, o3;
    Svf filter, breath_filter;
    Noise noise(0xA11Au + static_cast<std::uint32_t>(note * 17.0f));
    // The plucked string's delay line, filled with a burst of soft noise.
    std::vector<float> string;
    std::size_t pos = 0;
    if (ins == Instrument::Pluck) {
        // The line holds one period of the note: at 440 Hz, 44100 / 440 rounds to 100 samples. At
        // least two are needed so that the averaging below has two different neighbours.
        string.resize(std::max<std::size_t>(2, static_cast<std::size_t>(kRate / f + 0.5f)));
        float lp = 0.0f;
        for (float& s : string) {
            // A simple low pass that takes the harshest edge off the burst.
            lp += 0.5f * (noise.next() - lp);
            s = lp;
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kRate;
        float v = 0.0f;
        switch (ins) {
            case Instrument::Bass: {
                o1.step(f);
                o2.step(f * 0.5f);
                // Harder notes open the filter further: at velocity 1 the cutoff starts at 1680
                // Hz, at 0.5 it starts at 930 Hz, and both close towards 180 Hz.
                const float cutoff = 180.0f + 1500.0f * velocity * std::exp(-t / 0.09f);
                v = filter.step(0.7f * o1.saw() + 0.3f * o1.pulse(0.5f), cutoff, 1.6f).low + 0.6f * o2.sine();
                v *= adsr(t, length, 0.003f, 0.15f, 0.7f, 0.025f);
                break;
            }
            case Instrument::Pluck: {
                const std::size_t next = (pos + 1) % string.size();
                const float out = string[pos];
                // Each pass round the line averages neighbouring samples and loses a further 0.4
                // percent, so high partials die before low ones, as on a real string. `out` is
                // read first because this overwrites it.
                string[pos] = 0.996f * 0.5f * (out + string[next]);
                pos = next;
                v = out * (t > length ? std::exp(-(t - length) / 0.25f) : 1.0f);
                break;
            }
            case Instrument::Lead: {
                // Vibrato waits 0.18 seconds and then grows over 0.2, so short notes stay steady
                // and held ones reach a swing of 0.4 percent.
                const float vib = 1.0f + 0.004f * std::clamp((t - 0.18f) / 0.2f, 0.0f, 1.0f) *
                                             std::sin(2.0f * kPi * 5.5f * t);
                // The two saws sit about 8 cents above and below the note; their slow beating
                // widens the sound.
                o1.step(f * vib * 1.0046f);
                o2.step(f * vib * 0.9954f);
                o3.step(f * vib);
                const float raw = 0.35f * o1.saw() + 0.35f * o2.saw() + 0.3f * o3.pulse(0.5f);
                v = filter.step(raw, 2200.0f + 2600.0f * perc(t, 0.003f, 0.15f), 1.1f).low;
                v *= adsr(t, length, 0.006f, 0.12f, 0.7f, 0.06f);
                break;
            }
            case Instrument::Flute: {
                const float vib = 1.0f + 0.005f * std::clamp((t - 0.15f) / 0.25f, 0.0f, 1.0f) *
                                             std::sin(2.0f * kPi * 5.0f * t);
                o1.step(f * vib);
                o2.step(2.0f * f * vib);
                // Noise filtered around the octave above the note, so the breath follows the
                // melody.
                const float breath = breath_filter.step(noise.next(), 2.0f * f, 3.0f).band;
                v = (o1.sine() + 0.2f * o2.triangle() + 0.12f * breath) * adsr(t, length, 0.03f, 0.2f, 0.8f, 0.09f);
                break;
            }
            case Instrument::Pad: {
                o1.step(f * 0.9942f);
                o2.step(f);
                o3.step(f * 1.0058f);
                // Divided by the number of saws, so that stacking them does not raise the level.
                v = filter.step(o1.saw() + o2.saw() + o3.saw(), 1300.0f, 0.7f).low / 3.0f;
                v *= adsr(t, length, 0.35f, 1.0f, 0.8f, 0.45f);
                break;
            }
            case Instrument::Bell: {
                const float index = 2.5f * std::exp(-t / 0.15f);
                // Struck like a drum: the envelope runs from the start and ignores `length`, which
                // only affects how many samples are rendered.
                v = std::sin(2.0f * kPi * f * t + index * std::sin(2.0f * kPi * 3.5f * f * t)) *
                    perc(t, 0.002f, 0.45f);
                break;
            }
            default:
                break;
        }
        b[i] = v;
    }
    return b;
}

// Must agree with the cases in `drum`. A drum left out here would be sent to `tonal`, whose
// default case yields silence.
bool is_drum(Instrument ins) {
    switch (ins) {
        case Instrument::Kick: case Instrument::Snare: case Instrument::Clap: case Instrument::Hat:
        case Instrument::Open_Hat: case Instrument::Shaker: case Instrument::Crash: return true;
        default: return false;
    }
}

}  // namespace

void Instruments::render(Instrument ins, float note, float length, float velocity, float pan, std::size_t start,
                         Stereo& out, Stereo* send) {
    // Capped at the output's size, so a voice longer than the loop does not wrap round onto
    // itself. A voice that merely starts near the end does wrap, because `add` takes the index
    // modulo the length.
    const std::size_t n = std::min(out.size(), frames(length + tail(ins)));
    const std::vector<float> b = is_drum(ins) ? drum(ins, note, n) : tonal(ins, note, length, velocity, n);
    // The last few milliseconds fade, so that a voice cut by its tail never clicks.
    const std::size_t fade = std::min<std::size_t>(n, frames(0.005));
    for (std::size_t i = 0; i < n; ++i) {
        // Falls from 1 at the start of the fade to 1 / `fade` on the last sample. If `n` is zero
        // the loop never runs, so there is no division by a zero `fade`.
        const float g = i + fade >= n ? static_cast<float>(n - i) / static_cast<float>(fade) : 1.0f;
        const float v = b[i] * velocity * g;
        out.add(start + i, v, pan);
        // The send wraps at its own length, so it should match `out` in size to stay aligned with
        // it.
        if (send) send->add(start + i, v, pan);
    }
}
