#include "app/GameApp.h"

#include <chrono>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"

namespace app {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

int GameApp::run() {
    if (options_.no_log) engine::Log::set_enabled(false);
    engine::Random::seed(options_.seed_given ? options_.seed
                                             : static_cast<unsigned long long>(
                                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    return run_headless();
}

int GameApp::run_headless() {
    engine::Engine engine;
    engine.add<engine::PhysicsWorld>();
    const float dt = 1.0f / 60.0f;
    long frames = options_.frames.value_or(-1);
    if (options_.seconds) frames = static_cast<long>(*options_.seconds / dt + 0.5);
    if (frames < 0) frames = 600;
    const double wall_start = engine::Time::realtime_since_startup();
    for (long i = 0; i < frames && !engine.quit_requested(); ++i) engine.step(dt);
    const double wall = engine::Time::realtime_since_startup() - wall_start;
    std::printf("obstacle-rush: %ld frames, %.2f s game time, seed %llu, %zu objects, %.3f s wall\n",
                engine::Time::frame_count(), engine::Time::time(), static_cast<unsigned long long>(engine::Random::current_seed()),
                engine.scene().object_count(), wall);
    return 0;
}

}  // namespace app
