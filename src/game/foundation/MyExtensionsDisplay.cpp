// The helpers of MyExtensions that reach physics and the renderer (the rest need only the core).
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/foundation/MyExtensions.h"

// Looks for this collider by address among the sphere's hits; without a current physics world the
// answer is false.
bool MyExtensions::Check_Is_Point_Inside_Collider(const engine::Collider& collider, glm::vec3 point) {
    engine::PhysicsWorld* world = engine::PhysicsWorld::current();
    if (!world) return false;
    // Riding zones are triggers, so the query must see triggers.
    const auto hits = world->overlap_sphere(point, 0.01f, engine::kDefaultQueryMask, engine::QueryTriggers::Collide);
    return std::find(hits.begin(), hits.end(), &collider) != hits.end();
}

// The active state is set first, so hiding returns before anything is played, and is_Auto_Hide
// matters only when showing.
void MyExtensions::PLay_Effect(const engine::Ref<engine::ParticleSystem>& particles, bool is_Active, bool is_Auto_Hide) {
    engine::ParticleSystem* ps = particles.get();
    if (!ps) return;
    Set_Active(&ps->game_object(), is_Active);
    if (!is_Active) return;
    ps->play();
    if (!is_Auto_Hide) return;
    // The callback holds a Ref instead of ps because the object may be destroyed before the delay
    // ends; Set_Active then receives null and does nothing.
    engine::Ref<engine::GameObject> obj(ps->game_object());
    engine::tweens::delayed_call(ps->duration, [obj] { Set_Active(obj.get(), false); }).set_owner(ps->game_object());
}

// Unlike PLay_Effect, this leaves the object's active state alone and schedules no hiding.
void MyExtensions::Play_Effect(const engine::Ref<engine::ParticleSystem>& particles) {
    if (engine::ParticleSystem* ps = particles.get()) ps->play();
}

void MyExtensions::Update_Color_Materal(const std::shared_ptr<engine::Material>& material, engine::MeshRenderer& renderer,
                                        const glm::vec4& color, const std::string& key) {
    if (!material) return;
    // The colour is written into the shared material itself, not a copy, so anything else holding
    // this material sees the change.
    material->set_color(key, color);
    renderer.set_material(material);
}

bool MyExtensions::Is_Pointer_Over_UI_Object() { return engine::ui::UiSystem::pointer_over_ui(); }

void MyExtensions::SetLeft(engine::ui::RectTransform* rect, float left) {
    if (rect) rect->set_left(left);
}
void MyExtensions::SetRight(engine::ui::RectTransform* rect, float right) {
    if (rect) rect->set_right(right);
}
void MyExtensions::SetTop(engine::ui::RectTransform* rect, float top) {
    if (rect) rect->set_top(top);
}
void MyExtensions::SetBottom(engine::ui::RectTransform* rect, float bottom) {
    if (rect) rect->set_bottom(bottom);
}

float MyExtensions::Resize_By_Cam(float input, float defaultScreenWidth, float defaultScreenHeight) {
    const glm::vec2 screen = engine::ui::Canvas::screen_size();
    // A proportionally wider screen gives a smaller result: with a reference of 1000 by 2000 (0.5)
    // and a screen of 1000 by 1000 (1.0) the ratio is 2, so an input of 10 becomes 5.
    return input / ((screen.x / screen.y) / (defaultScreenWidth / defaultScreenHeight));
}

void MyExtensions::Resize(engine::CameraRig& camera, float defaultCameraOrthoGraphicSize, float defaultScreenWidth,
                          float defaultScreenHeight) {
    if (defaultScreenWidth == 0.0f || defaultScreenHeight == 0.0f) return;
    const glm::vec2 screen = engine::ui::Canvas::screen_size();
    // A narrower screen gets a larger size: reference 1080 by 1920 (0.5625) and screen 1080 by
    // 2160 (0.5) give about 0.889, so 5 becomes about 5.63.
    camera.orthographic_size = defaultCameraOrthoGraphicSize / ((screen.x / screen.y) / (defaultScreenWidth / defaultScreenHeight));
}
