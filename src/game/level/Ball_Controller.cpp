/*
 * Moves a ball with a single tween: Set_Data starts it, its completion destroys the ball's object,
 * and on_destroy kills whatever is still running.
 */
#include "game/level/Ball_Controller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

void Ball_Controller::Set_Data(glm::vec3 pos_End, float speed_Move) {
    // The tween takes a time, so speed is converted: 10 units at speed 5 last 2 seconds.
    const float duration = glm::distance(transform().position(), pos_End) / speed_Move;
    tweenerCore.kill();
    engine::Ref<Ball_Controller> self(this);
    tweenerCore = engine::tweens::move(transform(), pos_End, duration);
    tweenerCore.set_ease(engine::Ease::Linear).on_complete([self] {
        if (self) self->scene().destroy(&self->game_object());
    });
}

void Ball_Controller::on_destroy() { tweenerCore.kill(); }

void Ball_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Ball_Controller>("Ball_Controller");
}
