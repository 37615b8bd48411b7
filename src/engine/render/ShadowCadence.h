#pragma once
#include <glm/glm.hpp>

namespace engine {

// When the far shadow cascade is drawn again. A software renderer draws it every other frame
// (the near one, round the player, every frame); in between, the lit pass reads the map and the
// matrix of the last time it was drawn, a frame old. Whatever would make that map plainly wrong
// draws it at once: the sun turning, the square changing size or jumping (a respawn, a new world).
class ShadowCadence {
public:
    // A jump of the square's centre by more than this share of its half size redraws it.
    static constexpr float kJumpShare = 0.1f;

    int interval = 1;  // frames between draws; 1 draws every frame

    // Whether this frame draws the far cascade for a square of half size `half` round `centre`,
    // lit along `sun_dir`. Counts the frame either way.
    bool next_frame(glm::vec3 centre, glm::vec3 sun_dir, float half);
    // The map is gone or out of date (remade at another size, not drawn while shadows were off).
    void forget() { drawn_ = false; }

private:
    bool drawn_ = false;
    int age_ = 0;  // frames since the last draw
    glm::vec3 centre_{0.0f}, sun_dir_{0.0f};
    float half_ = 0.0f;
};

}  // namespace engine
