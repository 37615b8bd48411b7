#pragma once

namespace engine {

// A platform service plugged into the frame loop. Each hook is one step of the frame:
//   1 input_step  2 fixed_step (every 0.02 s of game time)  5 sync_step (after update and
//   scheduler)  7 draw_step  8 end_frame (after destructions complete)
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void input_step() {}
    virtual void fixed_step(float /*dt*/) {}
    virtual void sync_step() {}
    virtual void draw_step() {}
    virtual void end_frame() {}
};

}  // namespace engine
