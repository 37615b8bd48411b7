/*
 * Turns a score into a finished stereo loop. Text passes through line, which uses note_number for
 * pitch and add to queue each note; render then converts beats to seconds, mixes the notes, adds
 * the echo and sets the level. Rendering leaves the queued notes unchanged.
 */
#include "Song.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "Instruments.h"

using namespace dsp;

float note_number(const std::string& name) {
    static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') throw std::invalid_argument("bad note " + name);
    int semi = semis[name[0] - 'A'];
    std::size_t pos = 1;
    if (name[pos] == '#') ++semi, ++pos;
    else if (name[pos] == 'b') --semi, ++pos;
    const int octave = std::stoi(name.substr(pos));
    // C4 gives 12 * 5 + 0 = 60, and Bb3 gives 12 * 4 + 10 = 58.
    return static_cast<float>(12 * (octave + 1) + semi);
}

void Song::add(Instrument ins, float beat, float beats, float note, float velocity, float pan) {
    notes_.push_back({ins, beat, beats, note, velocity, pan});
}

float Song::line(Instrument ins, float beat, const std::string& notes, float velocity, float pan) {
    std::string text = notes;
    std::replace(text.begin(), text.end(), '|', ' ');
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        const auto colon = token.find(':');
        if (colon == std::string::npos) throw std::invalid_argument("note without a length: " + token);
        const float length = std::stof(token.substr(colon + 1));
        const std::string name = token.substr(0, colon);
        // A rest queues nothing but still moves the beat on below.
        if (name != "r") add(ins, beat, length, note_number(name), velocity, pan);
        beat += length;
    }
    // Starting at 14, "G5:.5 A5:.5 B5:1" returns 16, ready for a following line.
    return beat;
}

Stereo Song::render() const {
    const float spb = seconds_per_beat();
    Stereo dry(frames(beats() * spb));
    Stereo send(dry.size());
    for (const Note& n : notes_) {
        const bool echoed = n.ins == Instrument::Lead || n.ins == Instrument::Flute || n.ins == Instrument::Pluck ||
                            n.ins == Instrument::Bell;
        Instruments::render(n.ins, n.note, n.beats * spb, n.velocity, n.pan, frames(n.beat * spb), dry,
                            echoed ? &send : nullptr);
    }
    // The wet level starts at 0, so a song that never calls set_echo skips this block.
    if (echo_wet_ > 0.0f) {
        // Ping-pong echo with a darkening feedback path, run three times round the loop so that
        // the kept pass holds the echoes of the pass before: the result is periodic.
        const std::size_t d = frames(echo_beats_ * spb);
        Buffer line_l(d, 0.0f), line_r(d, 0.0f);
        float lp_l = 0.0f, lp_r = 0.0f;
        std::size_t pos = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (std::size_t i = 0; i < dry.size(); ++i) {
                // Read before the slot is overwritten: it holds what was written d frames ago.
                const float out_l = line_l[pos], out_r = line_r[pos];
                lp_l += 0.35f * (out_l - lp_l);
                lp_r += 0.35f * (out_r - lp_r);
                // The send enters the left line only, and each line feeds the other. With feedback
                // 0.35 a note returns left at 1, right at 0.35, then left at about 0.12, before
                // filtering.
                line_l[pos] = 0.5f * (send.l[i] + send.r[i]) + echo_feedback_ * lp_r;
                line_r[pos] = echo_feedback_ * lp_l;
                pos = (pos + 1) % d;
                if (pass == 2) {
                    dry.l[i] += echo_wet_ * out_l;
                    dry.r[i] += echo_wet_ * out_r;
                }
            }
        }
    }
    // Glue: a gentle saturation of the bus, then the final level.
    normalise(dry, 1.0f);
    // Dividing by tanh(drive) keeps an input of 1 at 1, while 0.5 rises to about 0.68.
    const float drive = 1.4f, norm = std::tanh(drive);
    for (std::size_t i = 0; i < dry.size(); ++i) {
        dry.l[i] = std::tanh(drive * dry.l[i]) / norm;
        dry.r[i] = std::tanh(drive * dry.r[i]) / norm;
    }
    normalise(dry, 0.8f);
    return dry;
}
