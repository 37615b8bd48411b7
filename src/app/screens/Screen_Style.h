#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace engine {
class GameObject;
}

namespace app {

// The one look of every screen and overlay: palette, type sizes and the pieces screens are made
// of. Sizes are canvas units of the portrait 1080 x 1920 reference (on a 1080-wide phone one unit
// is one pixel), so text of kSmall and up stays legible at phone size.
//
// A screen is built as: Screen() (a full-screen panel, hidden) holding its Base_UI component,
// usually a Dim() background and a Card() panel, and inside those Label(), Button(), Icon_Button()
// and Bar() pieces. Button handlers are bound with Call(), which holds the screen weakly.
class Screen_Style {
public:
    using RectSpec = engine::ui::RectSpec;

    // Palette.
    static constexpr glm::vec4 kInk{0.12f, 0.14f, 0.24f, 1.0f};       // text on light surfaces
    static constexpr glm::vec4 kPaper{0.97f, 0.97f, 1.0f, 1.0f};      // cards and panels
    static constexpr glm::vec4 kPaper_Dark{0.86f, 0.88f, 0.95f, 1.0f}; // wells inside cards
    static constexpr glm::vec4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kSun{1.0f, 0.74f, 0.18f, 1.0f};        // the main action, progress
    static constexpr glm::vec4 kSky{0.27f, 0.56f, 0.97f, 1.0f};       // other actions, selection
    static constexpr glm::vec4 kGrass{0.3f, 0.76f, 0.38f, 1.0f};      // done
    static constexpr glm::vec4 kBerry{0.93f, 0.33f, 0.4f, 1.0f};      // off, leave
    static constexpr glm::vec4 kSlate{0.56f, 0.6f, 0.72f, 1.0f};      // locked, secondary text
    static constexpr glm::vec4 kShadow{0.02f, 0.03f, 0.1f, 0.3f};
    static constexpr glm::vec4 kDim{0.03f, 0.05f, 0.13f, 0.8f};       // behind dialogs
    static constexpr glm::vec4 kNight{0.07f, 0.1f, 0.24f, 1.0f};      // full-screen backgrounds

    // Type sizes.
    static constexpr float kTitle = 112.0f;
    static constexpr float kHeading = 76.0f;
    static constexpr float kBody = 56.0f;
    static constexpr float kSmall = 44.0f;

    // The lowest edge of a control at the screen's bottom: above the banner strip (150 high) with a
    // finger's gap, so that a press aimed at Play, Jump or the stick never lands on the ad.
    static constexpr float kBottom_Clear = 190.0f;

    // How a button looks: its face colour and the colour of its label.
    enum class Look {
        Primary,    // sun face, ink label
        Secondary,  // sky face, white label
        Plain,      // grey-blue paper face, ink label (stands out on a card)
        Danger,     // berry face, white label
    };

    // A full-screen panel under the canvas (or overlay holder) root; hidden unless active.
    static engine::GameObject& Screen(engine::GameObject& root, const std::string& name, bool active = false);
    // The dimming background filling its parent: "BG" with alpha.
    static engine::GameObject& Dim(engine::GameObject& parent, float alpha = kDim.a);
    // A rounded panel with a soft shadow under it; children go into the returned object.
    static engine::GameObject& Card(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                    glm::vec4 color = kPaper);
    static engine::GameObject& Label(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                     const std::string& text, float size = kBody, glm::vec4 color = kInk,
                                     engine::ui::Text::Align align = engine::ui::Text::Align::Center);
    // A button named name (the name input scripts click): an invisible hit area holding a shadow,
    // the coloured "Face" (the pressed tint and press scale go there) and, when text is given,
    // the label "Text" on the face.
    static engine::GameObject& Button(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                      const std::string& text, std::function<void()> on_click,
                                      Look look = Look::Primary);
    // A round button with a picture (engine::ui::Image sprite names) instead of a label.
    static engine::GameObject& Icon_Button(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                           const std::string& sprite, std::function<void()> on_click,
                                           Look look = Look::Plain);
    // A picture that takes no touches (an icon, a badge), under parent or, for a button, on its
    // face so that it follows the press.
    static engine::GameObject& Picture(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                       const std::string& sprite, glm::vec4 color = kWhite);
    static engine::GameObject& Face_Of(engine::GameObject& button);
    // The text of a Label() (or of any piece with one), for the screen's component to change.
    static engine::ui::Text* Text_Of(engine::GameObject& label);
    // A progress bar (an engine::ui::Slider, not draggable) with a well and a fill.
    static engine::GameObject& Bar(engine::GameObject& parent, const std::string& name, const RectSpec& rect,
                                   glm::vec4 fill = kSun, glm::vec4 well = kPaper_Dark);

    // A handler that calls target.fn() while target lives.
    template <class T>
    static std::function<void()> Call(T& target, void (T::*fn)()) {
        engine::Ref<T> ref(&target);
        return [ref, fn] {
            if (T* t = ref.get()) (t->*fn)();
        };
    }

    static glm::vec4 Face_Color(Look look);
    static glm::vec4 Label_Color(Look look);
};

}  // namespace app
