#pragma once
#include <functional>

namespace engine {

// The windowed run's frame loop.
//
// Natively, run() calls `frame` with each frame's real duration until it returns false, sleeping
// off what is left of each frame at Time::target_frame_rate() (vsync may already have waited),
// then calls `done` and returns.
// In the browser a loop that blocks would freeze the page: the page's animation frames call
// `frame` instead (the browser paces them to the display), run() returns at once, and `done`
// follows the last frame. Whatever the two callbacks use must therefore outlive the caller.
// The first frame has no predecessor and is given one nominal frame of 1/60 s.
class MainLoop {
public:
    using Frame = std::function<bool(float delta_seconds)>;
    static void run(Frame frame, std::function<void()> done);
};

}  // namespace engine
