/*
 * Describes the label component to the template registry: its two alignment enums with their
 * template names, then the type itself with the fields from register_shared_fields and the ones
 * declared in Text.
 */
#include "engine/ui/Text.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine::ui {

void Text::register_type(ComponentRegistry& registry) {
    registry.add_enum<Align>("Text.Align", {{"Left", Align::Left}, {"Center", Align::Center}, {"Right", Align::Right}});
    registry.add_enum<VAlign>("Text.VAlign", {{"Top", VAlign::Top}, {"Middle", VAlign::Middle}, {"Bottom", VAlign::Bottom}});
    auto type = registry.add<Text>("Text");
    register_shared_fields(type.type());
    type.field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("align", &Text::align)
        .field("valign", &Text::valign)
        .field("shrink_to_fit", &Text::shrink_to_fit);
}

}  // namespace engine::ui
