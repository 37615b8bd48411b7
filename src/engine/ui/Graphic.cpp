/*
 * Fades a graphic's alpha through a tween owned by the graphic, and registers the fields that
 * concrete graphics share.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

Tween Graphic::fade_to(float a, float duration) {
    // The closures hold a plain this pointer, which the owner link keeps valid by dropping the
    // tween.
    return tweens::fade(*this, [this] { return alpha(); }, [this](float v) { set_alpha(v); }, a, duration);
}

void Graphic::register_shared_fields(ComponentType& type) {
    TypeBuilder<Graphic>(type)
        .field("color", &Graphic::color)
        .field("tint", &Graphic::tint)
        .field("raycast_target", &Graphic::raycast_target);
}

}  // namespace engine::ui
