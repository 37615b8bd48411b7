#pragma once
#include <functional>
#include <glm/glm.hpp>

namespace engine {

// The logic of the on-screen joystick, without drawing. Positions are canvas pixels with y
// growing downwards; the reported value has y up (forward) and each component in [-1, 1].
// A touch that starts inside the drag area takes the joystick: move start, then a move for every
// drag, then move end when it lifts (or when the joystick is disabled under the finger).
// A floating joystick centres its base where the finger lands.
class VirtualJoystick {
public:
    struct Rect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
        bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
    };

    std::function<void()> on_move_start;
    std::function<void(glm::vec2)> on_move;
    std::function<void()> on_move_end;

    void set_area(Rect area) { area_ = area; }
    Rect area() const { return area_; }
    void set_center(glm::vec2 c) { rest_center_ = c; center_ = c; knob_ = c; }
    glm::vec2 center() const { return center_; }
    void set_radius(float r) { radius_ = r > 0.0f ? r : 1.0f; }
    float radius() const { return radius_; }
    // Fraction of the radius below which the value reads (0, 0).
    void set_dead_zone(float dz) { dead_zone_ = dz; }
    float dead_zone() const { return dead_zone_; }
    void set_floating(bool f) { floating_ = f; }

    void set_enabled(bool enabled);
    bool enabled() const { return enabled_; }

    // Returns true when the touch was taken.
    bool pointer_down(int pointer, glm::vec2 pos);
    void pointer_move(int pointer, glm::vec2 pos);
    void pointer_up(int pointer, glm::vec2 pos);

    bool is_held() const { return pointer_ >= 0; }
    glm::vec2 value() const { return value_; }
    glm::vec2 knob_position() const { return knob_; }  // where the knob is drawn

private:
    void update_value(glm::vec2 pos);
    void release();

    Rect area_;
    glm::vec2 rest_center_{0.0f};
    glm::vec2 center_{0.0f};
    glm::vec2 knob_{0.0f};
    glm::vec2 value_{0.0f};
    float radius_ = 100.0f;
    float dead_zone_ = 0.1f;
    bool floating_ = true;
    bool enabled_ = true;
    int pointer_ = -1;
};

}  // namespace engine
