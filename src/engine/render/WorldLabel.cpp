/*
 * Pairs field names with pointers to the members that hold their values, chained onto a single
 * registration of the type "WorldLabel".
 */
#include "engine/render/WorldLabel.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine {

void WorldLabel::register_type(ComponentRegistry& registry) {
    registry.add<WorldLabel>("WorldLabel")
        .field("text", &WorldLabel::text)
        .field("color", &WorldLabel::color)
        .field("outline", &WorldLabel::outline)
        .field("height", &WorldLabel::height)
        .field("offset", &WorldLabel::offset);
}

}  // namespace engine
