#include "engine/ui/Graphic.h"

#include "engine/tween/Tweens.h"

namespace engine::ui {

Tween Graphic::fade_to(float a, float duration) {
    return tweens::fade(*this, [this] { return alpha(); }, [this](float v) { set_alpha(v); }, a, duration);
}

}  // namespace engine::ui
