#pragma once
#include <cstddef>

#include "Dsp.h"
#include "Song.h"

// One note of one instrument, written into a looping stereo buffer from `start` on (wrapped at
// the end). `length` is how long the note is held, in seconds; each voice adds its own release.
// A note also goes to `send` (the echo) when that is given.
class Instruments {
public:
    static void render(Instrument ins, float note, float length, float velocity, float pan, std::size_t start,
                       dsp::Stereo& out, dsp::Stereo* send);
};
