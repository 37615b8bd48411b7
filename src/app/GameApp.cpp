#include "app/GameApp.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/FoundationObjects.h"
#include "app/InputScript.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/runtime/Engine.h"
#include "game/content/Template_Validator.h"

namespace app {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

int GameApp::run() {
    // The designers' tools run instead of the game.
    if (!options_.validate_files.empty())
        return Template_Validator::Validate(options_.validate_files, OR_CONTENT_DIR, std::cout, std::cerr);
    if (!options_.fix_ground_layer_file.empty())
        return Template_Validator::Fix_Ground_Layer(options_.fix_ground_layer_file, std::cout, std::cerr);
    if (options_.no_log) engine::Log::set_enabled(false);
    engine::Random::seed(options_.seed_given ? options_.seed
                                             : static_cast<unsigned long long>(
                                                   std::chrono::steady_clock::now().time_since_epoch().count()));
    return run_headless();
}

int GameApp::run_headless() {
    engine::Engine engine;
    engine.add<engine::PhysicsWorld>();
    engine.add<engine::PreferenceStore>(engine::DataDirectory::resolve(options_.data_dir));
    engine.add<engine::Reachability>(options_.offline);
    engine.add<engine::InputSystem>();
    if (!options_.input_file.empty()) engine.add<InputScript>().load_file(options_.input_file);
    engine::Trace::set_every(options_.trace_every);
    if (!options_.trace_file.empty()) engine::Trace::open(options_.trace_file);
    add_foundation_objects(engine.scene(), options_);
    const float dt = 1.0f / 60.0f;
    long frames = options_.frames.value_or(-1);
    if (options_.seconds) frames = static_cast<long>(*options_.seconds / dt + 0.5);
    if (frames < 0) frames = 600;
    const double wall_start = engine::Time::realtime_since_startup();
    for (long i = 0; i < frames && !engine.quit_requested(); ++i) engine.step(dt);
    const double wall = engine::Time::realtime_since_startup() - wall_start;
    engine::Trace::close();
    std::printf("obstacle-rush: %ld frames, %.2f s game time, seed %llu, %zu objects, %.3f s wall\n",
                engine::Time::frame_count(), engine::Time::time(), static_cast<unsigned long long>(engine::Random::current_seed()),
                engine.scene().object_count(), wall);
    return 0;
}

}  // namespace app
