/*
 * Fits a background to the main camera's view in one of two ways: ResizeBackGroundSliced, run at
 * start, sets the drawing size of the referenced sprite, while ResizeBackground scales this
 * object.
 */
#include "game/ui/FillScreenBackground.h"

#include "engine/render/CameraRig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

void FillScreenBackground::start() {
    if (engine::CameraRig::main(scene())) ResizeBackGroundSliced();
}

void FillScreenBackground::ResizeBackGroundSliced() {
    engine::CameraRig* cam = engine::CameraRig::main(scene());
    if (!cam) return;
    const glm::vec2 screen = engine::ui::Canvas::screen_size();
    const glm::vec3 corner = cam->screen_to_world_point(glm::vec3(screen.x, screen.y, 0.0f), screen);
    screenBound = glm::vec2(corner.x, corner.y);
    // For a centred camera of orthographic size 5 on a 1920 x 1080 screen the corner is about
    // (8.89, 5), which gives a size of 17.78 x 10.
    if (engine::SpriteRenderer* sprite = backgroundSprite.get()) sprite->size = 2.0f * screenBound;
}

void FillScreenBackground::ResizeBackground() {
    engine::SpriteRenderer* sprite = game_object().get_component<engine::SpriteRenderer>();
    engine::CameraRig* cam = engine::CameraRig::main(scene());
    if (!sprite || !cam) return;
    // Reset before the size check, so a sprite without a usable size ends at scale 1.
    transform().set_local_scale(glm::vec3(1.0f));
    const glm::vec2 screen = engine::ui::Canvas::screen_size();
    // The orthographic size is half the visible height; the width follows from the screen's
    // aspect.
    const float world_h = 2.0f * cam->orthographic_size;
    const float world_w = world_h / screen.y * screen.x;
    if (sprite->size.x <= 0.0f || sprite->size.y <= 0.0f) return;
    transform().set_local_scale(glm::vec3(world_w / sprite->size.x, world_h / sprite->size.y, 1.0f));
}

void FillScreenBackground::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<FillScreenBackground>("FillScreenBackground").field("backgroundSprite", &FillScreenBackground::backgroundSprite);
}
