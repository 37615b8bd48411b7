#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

class Graphic;

// A clickable rectangle. A press that is released over the button clicks it; while held it
// shows the pressed tint on its target graphic (the Graphic on its own object unless set) and,
// when that graphic sits on an object of its own, scales that object by pressed_scale (the
// button's own transform is left to the screen's tweens).
class Button : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    using Handler = std::function<void()>;

    Ref<Graphic> target_graphic;
    // Tints RGBA multipliers, 0 to 1.
    glm::vec4 normal_tint{1.0f};
    glm::vec4 pressed_tint{0.75f, 0.75f, 0.75f, 1.0f};
    glm::vec4 disabled_tint{0.7f, 0.7f, 0.7f, 0.6f};
    float pressed_scale = 0.94f;  // the target's scale while held, fraction of its rest scale

    int add_listener(Handler fn);
    void remove_listener(int id);
    void remove_all_listeners();

    bool interactable() const { return interactable_; }
    void set_interactable(bool on);

    // Runs the handlers when the button is active and interactable; false otherwise. A handler
    // that throws is logged and the others still run.
    bool click();
    bool is_pressed() const { return pressed_; }
    void set_pressed(bool pressed);
    // Canvas point inside the button's rectangle.
    bool hit_test(glm::vec2 canvas_point) const;

protected:
    void on_enable() override { refresh_tint(); }
    void on_disable() override;

private:
    void refresh_tint();
    void refresh_press_scale();
    Graphic* target() const;

    struct Entry {
        int id;
        Handler fn;
    };
    std::vector<Entry> handlers_;
    int next_id_ = 1;
    bool interactable_ = true;
    bool pressed_ = false;
    bool press_scaled_ = false;  // the target's object is shrunk by pressed_scale right now
    glm::vec3 rest_scale_{1.0f};  // its scale before the press
};

}  // namespace engine::ui
