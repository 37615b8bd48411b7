#pragma once
#include <glm/glm.hpp>

namespace engine {

// A mouse or touch contact in window coordinates (origin top left, y down).
struct PointerEvent {
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Move;
    int id = 0;  // 0 the mouse, 1.. touch fingers
    glm::vec2 position{0.0f};
    glm::vec2 window_size{0.0f};
    bool pressed = false;  // held down (Move while dragging)
};

}  // namespace engine
