#pragma once
#include "Dsp.h"

// The game's one-shot sounds, each drawn to be recognised for what it is: a rising spring for
// the jump, two different scuffs for the feet, two voiced cries for a death ("waaah", "uh-oh"),
// a bell arpeggio for a checkpoint, a short tick for buttons, a start jingle and a dull impact.
class Effect_Sounds {
public:
    static dsp::Buffer click();
    static dsp::Buffer play();
    static dsp::Buffer jump();
    // One foot: a low thump and a gritty scuff; the two feet differ in pitch, grit and timing.
    static dsp::Buffer step(float thump_hz, float grit_hz, float heel_gap, std::uint32_t seed);
    static dsp::Buffer die_wah();
    static dsp::Buffer die_uh_oh();
    static dsp::Buffer win();
    static dsp::Buffer hit();
};
