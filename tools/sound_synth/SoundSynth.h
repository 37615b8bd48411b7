#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// Makes the game's sound clips from oscillators, noise and envelopes. The same build always
// gives the same samples: the noise is a fixed-seed generator of our own.
class SoundSynth {
public:
    static constexpr int kRate = 22050;

    // Every clip the game ships, by file name (without ".wav").
    static std::vector<std::string> names();
    // nullptr for an unknown name.
    static std::shared_ptr<engine::AudioClip> make(const std::string& name);

private:
    using Buffer = std::vector<float>;
    static Buffer click();
    static Buffer play();
    static Buffer jump();
    static Buffer step(float pitch, std::uint32_t seed, float length);
    static Buffer die(float from, float to, float vibrato, float length, bool bright);
    static Buffer win();
    static Buffer hit();
    static Buffer music();
};
