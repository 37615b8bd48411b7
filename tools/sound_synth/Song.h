#pragma once
#include <string>
#include <vector>

#include "Dsp.h"

// The voices a song is written for.
enum class Instrument {
    Kick,
    Snare,
    Clap,
    Hat,       // closed hi-hat
    Open_Hat,
    Shaker,
    Crash,
    Bass,      // filtered saw with a sub, plucky envelope
    Pluck,     // plucked string (Karplus-Strong)
    Lead,      // two detuned saws and a square, bright, with vibrato
    Flute,     // soft sine lead with breath and vibrato
    Pad,       // slow detuned saws under a low-pass
    Bell,      // two-operator FM bell
};

// A loop of whole 4/4 bars. Notes are placed by beat; the render is periodic: every tail and
// echo that runs past the end is heard at the start, so the loop joins without a seam.
class Song {
public:
    Song(float bpm, int bars) : bpm_(bpm), bars_(bars) {}

    void add(Instrument ins, float beat, float beats, float note, float velocity = 1.0f, float pan = 0.0f);
    // A line of notes from `beat` on: "E5:1 G5:.5 r:.5 | C#6:2" (note or r for a rest, a colon,
    // the length in beats; bar lines are for the reader). Returns the beat after the last note.
    float line(Instrument ins, float beat, const std::string& notes, float velocity = 1.0f, float pan = 0.0f);
    // A ping-pong echo on the Lead, Flute, Pluck and Bell voices.
    void set_echo(float beats, float feedback, float wet) {
        echo_beats_ = beats;
        echo_feedback_ = feedback;
        echo_wet_ = wet;
    }

    float beats() const { return static_cast<float>(bars_ * 4); }
    float seconds_per_beat() const { return 60.0f / bpm_; }
    dsp::Stereo render() const;

private:
    struct Note {
        Instrument ins;
        float beat, beats, note, velocity, pan;
    };
    float bpm_;
    int bars_;
    std::vector<Note> notes_;
    float echo_beats_ = 0.75f, echo_feedback_ = 0.3f, echo_wet_ = 0.0f;
};

// Midi number of a note name such as "C4", "F#5" or "Bb3"; throws on anything else.
float note_number(const std::string& name);
