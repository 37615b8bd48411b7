#pragma once
#include "Dsp.h"

// The game's two music loops.
class Music_Tracks {
public:
    // Home screen: a breezy C major tune at 100 beats a minute, flute over plucked strings.
    static dsp::Stereo home();
    // The race: a driving A minor tune at 140 beats a minute, bright lead over an octave bass.
    static dsp::Stereo race();
};
