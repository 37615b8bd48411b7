/*
 * Loads effect and skin templates from the content directory, builds each in an engine of its own
 * and checks what the game relies on. Effects must show particles within two frames and be gone
 * about four seconds later; skins must carry an animator with the expected states, a model and a
 * named anchor. A fresh engine per template keeps one from affecting the next.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Runner_Model.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"

using namespace engine;

namespace {

// Template problems become test failures here, yet the template is still returned, so the caller
// goes on to its own checks.
std::shared_ptr<JsonTemplate> load(const std::string& name) {
    auto t = JsonTemplate::load_file(std::string(OR_CONTENT_DIR) + "/" + name + ".json", Content_Registration::Types());
    for (const auto& p : t->problems()) ADD_FAILURE() << p.format();
    return t;
}

// The game drops effect copies into the scene and never looks back: each must show at once
// and take itself away when it is done.
TEST(EffectTemplates, ShowAtOnceAndRemoveThemselves) {
    for (const char* name : {"effects/player_die", "effects/check_point", "effects/car_collision"}) {
        SCOPED_TRACE(name);
        Engine engine;
        auto t = load(name);
        // The Ref turns false once the object is destroyed, so it can be asked after the removal,
        // when a plain pointer would dangle.
        Ref<GameObject> copy(engine.scene().instantiate(*t, nullptr, {0, 1, 0}));
        engine.run_frames(2);
        std::size_t live = 0;
        // Summed over the children too, as an effect may spread its emitters over several objects.
        for (auto* ps : copy->get_components_in_children<ParticleSystem>()) live += ps->particle_count();
        EXPECT_GT(live, 0u);
        engine.run_seconds(4.0f);
        EXPECT_FALSE(copy) << "still in the scene";
    }
}

TEST(SkinTemplates, EachBuildsAnAnimatedRunner) {
    for (const char* name : {"skins/skin_default", "skins/skin_1", "skins/skin_2", "skins/skin_3", "skins/skin_4",
                             "skins/skin_5", "skins/skin_6", "skins/skin_7"}) {
        SCOPED_TRACE(name);
        Engine engine;
        auto t = load(name);
        GameObject& skin = engine.scene().instantiate(*t);
        auto* anim = skin.get_component<Animator>();
        // The pointer is used below, so a missing animator ends the whole test, leaving the
        // remaining skins untried.
        ASSERT_NE(anim, nullptr);
        ASSERT_NE(skin.get_component<Runner_Model>(), nullptr);
        EXPECT_NE(skin.transform().find("Pos_Emoji"), nullptr);
        for (const char* state : {"Idle", "Play", "Jump", "win"}) EXPECT_TRUE(anim->has_state(state)) << state;
    }
}

}  // namespace
