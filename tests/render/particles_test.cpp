/*
 * Checks the life of a particle system: when it emits, how long it keeps playing, how its
 * particles change with age and what happens once nothing is left. Most tests set up one bare
 * emitter through the fixture and advance it either by hand with simulate, in steps of 1/60 s, or
 * through the engine's own frames. Others build emitters from the game's effect templates.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"

using namespace engine;

namespace {

// An effect template of content/effects built into the scene; its root's emitter.
ParticleSystem& effect(Scene& scene, const std::string& name) {
    // The emitter is taken from the root object, so these templates need their ParticleSystem
    // there and not just on a child.
    auto t = JsonTemplate::load_file(std::string(OR_CONTENT_DIR) + "/effects/" + name + ".json", Content_Registration::Types());
    EXPECT_TRUE(t->ok()) << name;
    return *scene.instantiate(*t).get_component<ParticleSystem>();
}

// Members are built in the order they are declared: the object needs the engine's scene, and the
// emitter needs the object.
struct ParticleFixture : ::testing::Test {
    Engine engine;
    GameObject& go = engine.scene().create("Effect");
    ParticleSystem& ps = go.add_component<ParticleSystem>();

    void SetUp() override {
        // Stops and clears whatever adding the component may have started, so each test begins
        // empty and calls play after its settings are made.
        ps.stop(true);
        ps.start_lifetime_min = ps.start_lifetime_max = 0.5f;
        ps.duration = 0.1f;  // emission ends before the particles do
    }
};

TEST_F(ParticleFixture, PlaysUntilEmissionAndParticlesAreBothDone) {
    ps.burst_count = 2;
    ps.duration = 1.0f;
    ps.play();
    // 45 steps are 0.75 s: past the 0.5 s lifetime, short of the 1 s cycle. The 20 steps further
    // down bring the total to about 1.08 s.
    for (int i = 0; i < 45; ++i) ps.simulate(1.0f / 60.0f);  // particles gone, cycle not over
    EXPECT_EQ(ps.particle_count(), 0u);
    EXPECT_TRUE(ps.is_playing());
    for (int i = 0; i < 20; ++i) ps.simulate(1.0f / 60.0f);
    EXPECT_FALSE(ps.is_playing());
}

TEST_F(ParticleFixture, BurstLivesItsLifetimeThenStops) {
    ps.burst_count = 20;
    ps.play();
    // The burst comes out inside play itself, before any time has passed.
    EXPECT_EQ(ps.particle_count(), 20u);
    EXPECT_TRUE(ps.is_playing());
    engine.run_seconds(0.4f);
    EXPECT_EQ(ps.particle_count(), 20u);
    engine.run_seconds(0.2f);
    EXPECT_EQ(ps.particle_count(), 0u);
    EXPECT_FALSE(ps.is_playing());
}

TEST_F(ParticleFixture, RateEmitsOverTheDurationOnly) {
    ps.rate_over_time = 60.0f;
    ps.duration = 0.5f;
    ps.start_lifetime_min = ps.start_lifetime_max = 5.0f;
    ps.play();
    for (int i = 0; i < 120; ++i) ps.simulate(1.0f / 60.0f);
    // 60 a second over 0.5 s makes 30. The 5 s lifetime outlasts the 2 s simulated, so none has
    // died; the tolerance of one allows for rounding at the end of the emission.
    EXPECT_NEAR(static_cast<double>(ps.particle_count()), 30.0, 1.0);
    EXPECT_FALSE(ps.is_emitting());
    EXPECT_TRUE(ps.is_playing());  // still showing what it emitted
}

TEST_F(ParticleFixture, LoopingKeepsPlayingUntilStopped) {
    ps.looping = true;
    ps.duration = 0.25f;
    ps.burst_count = 5;
    ps.play();
    for (int i = 0; i < 300; ++i) ps.simulate(1.0f / 60.0f);
    EXPECT_TRUE(ps.is_playing());
    EXPECT_GT(ps.particle_count(), 0u);
    // Without an argument stop ends the emission only; with true, as below, it also removes the
    // live particles at once.
    ps.stop();
    EXPECT_TRUE(ps.is_playing());  // live particles finish
    for (int i = 0; i < 40; ++i) ps.simulate(1.0f / 60.0f);
    EXPECT_FALSE(ps.is_playing());
    ps.play();
    ps.stop(true);
    EXPECT_EQ(ps.particle_count(), 0u);
    EXPECT_FALSE(ps.is_playing());
}

TEST_F(ParticleFixture, NeverMoreThanMaxParticles) {
    ps.max_particles = 10;
    ps.burst_count = 50;
    ps.rate_over_time = 1000.0f;
    ps.play();
    // 20 steps are 0.33 s, less than the 0.5 s lifetime, so no particle dies to make room and only
    // the cap holds the number down.
    for (int i = 0; i < 20; ++i) ps.simulate(1.0f / 60.0f);
    EXPECT_LE(ps.particle_count(), 10u);
}

TEST_F(ParticleFixture, ColourAndSizeFollowTheLife) {
    ps.palette = {{1.0f, 0.5f, 0.25f, 1.0f}};
    ps.color_end = {0.0f, 0.0f, 0.0f, 0.0f};
    ps.end_keeps_hue = true;
    ps.start_size_min = ps.start_size_max = 2.0f;
    ps.size_start = 1.0f;
    ps.size_end = 0.5f;
    ps.burst_count = 1;
    ps.play();
    // A copy, so its age can be set by hand without running the system.
    ParticleSystem::Particle p = ps.particles().at(0);
    EXPECT_EQ(ps.color_of(p), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    EXPECT_FLOAT_EQ(ps.size_of(p), 2.0f);
    p.age = p.lifetime * 0.5f;
    EXPECT_NEAR(ps.color_of(p).a, 0.5f, 1e-5f);
    EXPECT_NEAR(ps.color_of(p).r, 1.0f, 1e-5f);  // only the alpha fades
    p.age = p.lifetime;
    // The start size of 2 is multiplied by a factor running from 1 to 0.5 over the life, which
    // gives 1 at the end.
    EXPECT_FLOAT_EQ(ps.size_of(p), 1.0f);
}

TEST_F(ParticleFixture, StopActionsApplyOnceNothingIsLeft) {
    ps.burst_count = 3;
    ps.stop_action = ParticleSystem::StopAction::Disable;
    ps.play();
    // 0.7 s is enough for the 0.1 s of emission and the 0.5 s lifetime.
    engine.run_seconds(0.7f);
    EXPECT_FALSE(go.active_self());

    auto& puff = effect(engine.scene(), "player_die");
    GameObject& other = puff.game_object();
    puff.stop_action = ParticleSystem::StopAction::Destroy;
    puff.play();
    Ref<GameObject> ref(other);
    engine.run_seconds(1.5f);
    EXPECT_FALSE(ref);
}

TEST_F(ParticleFixture, ReplaysWhenShownAgain) {
    ps.burst_count = 4;
    ps.play_on_awake = true;
    go.set_active(false);
    // Clears anything left while the object is hidden, so the four particles can only come from
    // the burst played on showing it again.
    ps.stop(true);
    go.set_active(true);
    EXPECT_EQ(ps.particle_count(), 4u);
}

TEST(ParticleEffects, EachGameEffectShowsSomething) {
    Engine engine;
    for (const char* name : {"player_die", "confetti", "portal_swirl", "fireworks"}) {
        auto& ps = effect(engine.scene(), name);
        ps.play();
        for (int i = 0; i < 30; ++i) ps.simulate(1.0f / 60.0f);
        EXPECT_GT(ps.particle_count(), 0u);
        EXPECT_TRUE(ps.is_playing());
    }
}

}  // namespace
