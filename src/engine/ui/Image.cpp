/*
 * Registers the image type, adding the fields common to all graphics first and then the image's
 * own three.
 */
#include "engine/ui/Image.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine::ui {

void Image::register_type(ComponentRegistry& registry) {
    auto type = registry.add<Image>("Image");
    register_shared_fields(type.type());
    type.field("sprite", &Image::sprite).field("fill_amount", &Image::fill_amount).field("corner_radius", &Image::corner_radius);
}

}  // namespace engine::ui
