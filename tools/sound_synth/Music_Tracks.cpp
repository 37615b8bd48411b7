/*
 * Scores two looping pieces and returns each as a rendered stereo buffer. Both write the tune as
 * text for Song::line, then walk the bars adding pads, bass, plucks and drums, with the pitched
 * parts taken from a per-bar chord table. Positions are beats counted from 0, so bar n starts at
 * beat 4n. Adding only queues notes; the sound is made by the closing render call, so the notes
 * and echo settings must be in place before it.
 */
#include "Music_Tracks.h"

#include <array>
#include <string>

#include "Song.h"

using namespace dsp;

namespace {

// A bar's harmony: the bass root (octave 2) and a triad around middle C.
struct Chord {
    float root;
    std::array<float, 3> triad;
};

// Names become semitone numbers here ("C2" is 36, "C4" is 60), so later code can transpose by
// adding 7 or 12. A name that note_number rejects throws from here.
Chord chord(const char* root, const char* a, const char* b, const char* c) {
    return {note_number(root), {note_number(a), note_number(b), note_number(c)}};
}

void pad(Song& s, int bar, const Chord& c, float velocity) {
    const float pans[] = {-0.5f, 0.0f, 0.5f};
    // Holding 3.8 of the bar's 4 beats releases the chord just before the next one enters.
    for (int k = 0; k < 3; ++k) s.add(Instrument::Pad, 4.0f * bar, 3.8f, c.triad[static_cast<std::size_t>(k)], velocity, pans[k]);
}

}  // namespace

Stereo Music_Tracks::home() {
    const int bars = 8;
    Song s(100.0f, bars);
    // Indexed by bar number, so it must have an entry for each of the `bars` bars.
    const std::array<Chord, 8> chords = {
        chord("C2", "C4", "E4", "G4"), chord("E2", "B3", "E4", "G4"), chord("A2", "C4", "E4", "A4"),
        chord("F2", "C4", "F4", "A4"), chord("C2", "C4", "E4", "G4"), chord("G2", "B3", "D4", "G4"),
        chord("F2", "C4", "F4", "A4"), chord("G2", "B3", "D4", "G4"),
    };
    // Each bar adds up to 4 beats, 32 in all, which keeps the tune over its chords. The bar line
    // ending the first literal also separates tokens: the literals are joined directly, and
    // without it "A4:1" would run into "E5:.5".
    const char* melody =
        "E5:1 G5:1 A5:.5 G5:.5 E5:1 | D5:1 E5:.5 D5:.5 B4:2 | C5:1 E5:1 A5:1 G5:.5 E5:.5 | F5:1.5 E5:.5 C5:1 A4:1 |"
        "E5:.5 G5:.5 C6:1.5 B5:.5 A5:1 | B5:1 G5:1 D5:1 G5:1 | A5:1 G5:.5 F5:.5 E5:1 C5:1 | D5:1.5 E5:.5 D5:1 r:1";
    s.line(Instrument::Flute, 0.0f, melody, 0.55f, 0.1f);
    // An answer on the bell in the bars where the tune rests.
    s.line(Instrument::Bell, 14.0f, "G5:.5 A5:.5 B5:1", 0.18f, 0.5f);
    s.line(Instrument::Bell, 30.0f, "G5:.5 A5:.5 B5:.5 D6:.5", 0.18f, 0.5f);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[static_cast<std::size_t>(bar)];
        const float b0 = 4.0f * bar;
        // Plucked arpeggio on eighths, up and down the chord.
        const std::array<float, 8> arp = {c.triad[0], c.triad[1], c.triad[2], c.triad[0] + 12, c.triad[2],
                                          c.triad[1], c.triad[2], c.triad[1]};
        for (int e = 0; e < 8; ++e)
            s.add(Instrument::Pluck, b0 + 0.5f * e, 0.45f, arp[static_cast<std::size_t>(e)], e % 2 ? 0.22f : 0.3f,
                  e % 2 ? 0.35f : -0.35f);
        pad(s, bar, c, 0.16f);
        // Bass: root, a push on the and of two, the fifth, the octave.
        s.add(Instrument::Bass, b0, 1.0f, c.root, 0.55f);
        // With C2 (36) as the root, the bar's five bass notes are 36, 36, 43, 48, 43.
        s.add(Instrument::Bass, b0 + 1.5f, 0.5f, c.root, 0.4f);
        s.add(Instrument::Bass, b0 + 2.0f, 1.0f, c.root + 7, 0.5f);
        s.add(Instrument::Bass, b0 + 3.0f, 0.5f, c.root + 12, 0.45f);
        s.add(Instrument::Bass, b0 + 3.5f, 0.5f, c.root + 7, 0.4f);
        // Light drums: kick on one and the and of two, a clap on two and four, shaker eighths.
        s.add(Instrument::Kick, b0, 0.1f, 36, 0.7f);
        s.add(Instrument::Kick, b0 + 2.5f, 0.1f, 37, 0.5f);
        s.add(Instrument::Clap, b0 + 1.0f, 0.1f, 38 + bar, 0.35f, 0.1f);
        s.add(Instrument::Clap, b0 + 3.0f, 0.1f, 50 + bar, 0.35f, 0.1f);
        for (int e = 0; e < 8; ++e)
            s.add(Instrument::Shaker, b0 + 0.5f * e, 0.1f, 60 + e + bar, e % 2 ? 0.22f : 0.12f, -0.4f);
    }
    // A lift into the top of the loop.
    s.add(Instrument::Open_Hat, 31.5f, 0.1f, 70, 0.2f, 0.3f);
    s.add(Instrument::Clap, 31.75f, 0.1f, 71, 0.2f, 0.1f);
    // Half a beat at 100 beats a minute is a delay of 0.3 s.
    s.set_echo(0.5f, 0.35f, 0.28f);
    return s.render();
}

Stereo Music_Tracks::race() {
    const int bars = 16;
    Song s(140.0f, bars);
    const Chord am = chord("A2", "C4", "E4", "A4"), f = chord("F2", "C4", "F4", "A4"),
                c = chord("C3", "C4", "E4", "G4"), g = chord("G2", "B3", "D4", "G4"),
                e = chord("E2", "B3", "E4", "G#4");
    const std::array<Chord, 16> chords = {am, f, c, g, am, f, c, g, f, g, am, am, f, g, e, e};
    // Two bars long, used in bars 0-1 and 4-5, both times over am then f. As a std::string it also
    // lets + join the literals below.
    const std::string riff_a = "E5:.5 A5:.5 r:.5 A5:.5 G5:.5 A5:.5 C6:.5 A5:.5 | r:.5 F5:.5 A5:.5 C6:.5 A5:1 G5:1 |";
    const std::string melody =
        riff_a + "E5:.5 G5:.5 r:.5 G5:.5 E5:.5 G5:.5 C6:.5 B5:.5 | D6:1.5 B5:.5 G5:1 D5:1 |" + riff_a +
        "E5:.5 G5:.5 C6:.5 E6:.5 D6:1 C6:1 | B5:1 G5:.5 A5:.5 B5:2 |"
        "A5:1.5 G5:.5 F5:1 A5:1 | B5:1.5 A5:.5 G5:1 B5:1 | C6:1 B5:.5 A5:.5 E5:1 A5:1 |"
        "C6:.5 D6:.5 E6:1 D6:.5 C6:.5 A5:1 | A5:.5 C6:.5 F6:1 E6:.5 D6:.5 C6:1 |"
        "B5:.5 D6:.5 G6:1 F6:.5 E6:.5 D6:1 | E6:1.5 D6:.5 C6:.5 B5:.5 G#5:1 | B5:1 G#5:1 E5:1 r:1";
    s.line(Instrument::Lead, 0.0f, melody, 0.5f, 0.05f);

    for (int bar = 0; bar < bars; ++bar) {
        const Chord& ch = chords[static_cast<std::size_t>(bar)];
        const float b0 = 4.0f * bar;
        const bool second_half = bar >= 8;
        // Octave bass on eighths.
        for (int k = 0; k < 8; ++k)
            s.add(Instrument::Bass, b0 + 0.5f * k, 0.4f, ch.root + (k % 2 ? 12.0f : 0.0f), k % 2 ? 0.45f : 0.6f);
        pad(s, bar, ch, second_half ? 0.14f : 0.1f);
        // Sixteenth arpeggio on the plucked string, wider in the second half.
        if (second_half) {
            // Over f this gives 72, 77, 81, 77, played four times a bar. The pan flips on each
            // step, so the middle note stays on one side and the outer two on the other.
            const std::array<float, 4> arp = {ch.triad[0] + 12, ch.triad[1] + 12, ch.triad[2] + 12, ch.triad[1] + 12};
            for (int k = 0; k < 16; ++k)
                s.add(Instrument::Pluck, b0 + 0.25f * k, 0.2f, arp[static_cast<std::size_t>(k % 4)], 0.16f,
                      k % 2 ? 0.5f : -0.5f);
        }
        // Four on the floor, snare on two and four, hats on eighths with sixteenth ghosts.
        for (int q = 0; q < 4; ++q) s.add(Instrument::Kick, b0 + q, 0.1f, 36 + q, 0.9f);
        s.add(Instrument::Snare, b0 + 1.0f, 0.1f, 40 + bar, 0.6f);
        // The last bar of each half, leading into beat 32 and the loop's start, where the crashes
        // fall.
        const bool fill = bar == 7 || bar == 15;
        if (fill) {
            // This roll replaces the snare on beat four, rising through 0.35, 0.45, 0.55 and 0.65.
            for (int k = 0; k < 4; ++k) s.add(Instrument::Snare, b0 + 3.0f + 0.25f * k, 0.1f, 60 + k, 0.35f + 0.1f * k);
        } else {
            s.add(Instrument::Snare, b0 + 3.0f, 0.1f, 50 + bar, 0.6f);
        }
        for (int k = 0; k < 16; ++k) {
            // Step 12 is 3 beats into the bar, where the roll begins, so the hats leave room for
            // it.
            if (fill && k >= 12) break;
            // Steps 2, 6, 10 and 14 lie halfway between kicks and are the loudest.
            const bool offbeat = k % 4 == 2;
            s.add(Instrument::Hat, b0 + 0.25f * k, 0.05f, 70 + k, offbeat ? 0.2f : (k % 2 ? 0.05f : 0.11f), 0.3f);
        }
        if (bar % 2 == 1 && !fill) s.add(Instrument::Open_Hat, b0 + 3.5f, 0.1f, 90 + bar, 0.2f, 0.3f);
    }
    s.add(Instrument::Crash, 0.0f, 0.1f, 1, 0.2f, -0.3f);
    s.add(Instrument::Crash, 32.0f, 0.1f, 2, 0.2f, -0.3f);
    // Three sixteenths, about 0.32 s at this tempo, so echoes of the arpeggio land on its own
    // grid.
    s.set_echo(0.75f, 0.3f, 0.22f);
    return s.render();
}
