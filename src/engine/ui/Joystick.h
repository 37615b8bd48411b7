#pragma once
#include <glm/glm.hpp>

#include "engine/input/VirtualJoystick.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

class RectTransform;

// The drawn on-screen joystick: its own rectangle is the drag area, background is the ring the
// knob moves in and knob follows the finger. The logic (dead zone, events, value) is
// engine::VirtualJoystick; connect to control().on_move_start / on_move / on_move_end.
// Disabling the component disables the control (a held finger gets its move end).
class Joystick : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    Ref<RectTransform> background;
    Ref<RectTransform> knob;
    float radius = 150.0f;  // canvas units the knob may travel
    float dead_zone = 0.1f;  // fraction of radius that reads as no input, 0 to 1
    bool floating = true;   // the background jumps to where the finger lands

    VirtualJoystick& control() { return control_; }
    const VirtualJoystick& control() const { return control_; }

    // Canvas points (y up). pointer_down answers whether the joystick took the pointer.
    bool pointer_down(int pointer, glm::vec2 canvas_point);
    void pointer_move(int pointer, glm::vec2 canvas_point);
    void pointer_up(int pointer, glm::vec2 canvas_point);

protected:
    void on_enable() override;
    void on_disable() override;

private:
    void sync_layout();
    void remember_rest();
    void place_visuals();
    static glm::vec2 flip(glm::vec2 p) { return {p.x, -p.y}; }

    VirtualJoystick control_;
    // Where the layout put the ring and the knob, taken before the first drag moves them.
    bool rest_known_ = false;
    glm::vec2 rest_background_{0.0f};
    glm::vec2 rest_knob_{0.0f};
};

}  // namespace engine::ui
