/*
 * Registers the sprite's design fields for templates; the strings are the names templates use, so
 * renaming one affects existing templates.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine {

void SpriteRenderer::register_type(ComponentRegistry& registry) {
    registry.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard);
}

}  // namespace engine
