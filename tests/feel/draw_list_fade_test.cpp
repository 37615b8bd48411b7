// What the renderer is handed: a faded mesh is drawn blended but keeps its shadow, and the near
// shadow cascade gets only the casters inside its own square.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

engine::MeshRenderer& Box_At(engine::Engine& e, glm::vec3 p) {
    engine::GameObject& go = e.scene().create("Box");
    go.transform().set_position(p);
    return go.add_component<engine::MeshRenderer>(engine::MeshKind::Box, engine::Material::create("M"));
}

TEST(Draw_List, AFadedMeshIsBlendedAndStillCastsItsShadow) {
    engine::Engine e;
    // The material's name plays no part here; the box exists only to yield one batch.
    engine::MeshRenderer& bar = Box_At(e, {0, 4, 0});
    bar.set_fade(0.25f);
    engine::DrawList list;
    list.collect(e.scene());
    list.finish();
    ASSERT_EQ(list.batches().size(), 1u);
    EXPECT_EQ(list.batches()[0].key.blend, engine::DrawList::Blend::Transparent);
    // The fade travels as the instance's alpha, so a fade of 0.25 arrives as alpha 0.25.
    EXPECT_FLOAT_EQ(list.instances()[0].color.a, 0.25f);
    EXPECT_EQ(list.shadow_instances().size(), 1u) << "fading is for the eye, the sun still sees it";
    bar.set_fade(7.0f);
    EXPECT_FLOAT_EQ(bar.fade(), 1.0f) << "opacity stays within 0..1";
}

TEST(Draw_List, TheNearShadowCascadeGetsOnlyTheCastersInsideItsSquare) {
    engine::Engine e;
    Box_At(e, {0, 0, 2});
    Box_At(e, {0, 0, 40});
    // The light looks straight down from y 50, so its up vector has to be horizontal: +Y would be
    // parallel to the view direction and lookAt could not build a basis.
    const glm::mat4 sun = glm::lookAt(glm::vec3(0, 50, 0), glm::vec3(0), glm::vec3(0, 0, 1));
    const glm::mat4 far = glm::ortho(-60.0f, 60.0f, -60.0f, 60.0f, 1.0f, 200.0f) * sun;
    // With z as the light's up axis, a box's z decides whether it fits. The box at 40 is inside
    // the far square's 60 but outside this one's 10, while the box at 2 is inside both.
    const glm::mat4 near = glm::ortho(-10.0f, 10.0f, -10.0f, 10.0f, 1.0f, 200.0f) * sun;
    engine::DrawList list;
    list.collect(e.scene(), nullptr, &far, nullptr, &near);
    list.finish();
    EXPECT_EQ(list.shadow_instances().size(), 2u);
    ASSERT_EQ(list.near_shadow_instances().size(), 1u);
    // Column 3 of a model matrix is its translation, so z 2 identifies which box was kept.
    EXPECT_FLOAT_EQ(list.near_shadow_instances()[0].model[3].z, 2.0f);
}

}  // namespace
