#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/services/AdTypes.h"

namespace engine {
class GameObject;
class Scene;
namespace ui {
class Text;
}

// The pictures of the local ad network's placeholder ads, drawn with the engine's UI on a canvas
// of their own above everything the game draws. Each builder returns the root of one ad; the
// caller destroys it when the ad goes.
class LocalAdScreen {
public:
    // An invented product that a placeholder advertises.
    struct Creative {
        std::string title;
        std::string tagline;
        glm::vec4 colour{1.0f};
        std::string sprite;  // a procedural picture of engine/ui's Image
    };

    // Button names, for players' scripts and tests.
    static constexpr const char* kCloseButton = "Btn_Ad_Close";
    static constexpr const char* kActionButton = "Btn_Ad_Action";
    static constexpr int kSortOrder = 1000;

    // The canvas the placeholders live on; it survives scene loads.
    static GameObject& make_canvas(Scene& scene);

    // A strip at the top or bottom edge; the size follows the banner size of the phone SDKs,
    // scaled to the 1080-unit-wide reference.
    static GameObject& banner(GameObject& canvas, BannerSize size, AdPosition position, const Creative& creative);
    static glm::vec2 banner_size(BannerSize size);

    // A full-screen ad: backdrop that takes every touch, the "Ad" badge, the creative, a status
    // line at the top (countdowns) and the close button (name kCloseButton), which calls on_close.
    struct FullScreen {
        Ref<GameObject> root;
        Ref<ui::Text> status;
        Ref<GameObject> close;
    };
    static FullScreen full_screen(GameObject& canvas, const std::string& name, const Creative& creative,
                                  const std::string& close_label, std::function<void()> on_close);
};

}  // namespace engine
