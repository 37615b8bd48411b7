#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/Autopilot.h"
#include "app/ContentPaths.h"
#include "app/RunStats.h"
#include "app/FoundationObjects.h"
#include "app/GameScene.h"
#include "app/Gizmo_Marker.h"
#include "app/InputScript.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlatformHttpClient.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/OpenAddress.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Reachability.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/MainLoop.h"
#include "engine/services/JsonLinesAnalytics.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/ui/UiSystem.h"
#include "game/content/Content_Registration.h"
#include "game/content/Template_Validator.h"
#include "game/foundation/DataSaved.h"
#include "game/content/World_Loader.h"


namespace app {
namespace {
constexpr const char* kLogFile = "debug.log";

// Asked to stop by the system (SIGTERM, Ctrl-C): the run ends after the frame, as if its time
// were up, so the store, the trace and the leak check finish as they should.
volatile std::sig_atomic_t g_stop_requested = 0;
extern "C" void request_stop(int) { g_stop_requested = 1; }

// Closes the trace; false (said on stderr) when its file is incomplete.
bool finish_trace() {
    if (engine::Trace::close()) return true;
    std::fprintf(stderr, "obstacle-rush: the trace is incomplete: %s\n", engine::Trace::failure().c_str());
    return false;
}
}  // namespace

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

bool GameApp::find_content() {
    if (paths_) return true;
    std::string why;
    paths_ = ContentPaths::Find(&why);
    if (!paths_) std::fprintf(stderr, "obstacle-rush: %s; reinstall the game or run it from its build folder\n", why.c_str());
    return paths_.has_value();
}

int GameApp::run() {
    if (!find_content()) return 1;
    std::signal(SIGTERM, request_stop);
    std::signal(SIGINT, request_stop);
    // The designers' tools run instead of the game.
    if (!options_.validate_files.empty())
        return Template_Validator::Validate(options_.validate_files, paths_->content, std::cout, std::cerr);
    if (!options_.fix_ground_layer_file.empty())
        return Template_Validator::Fix_Ground_Layer(options_.fix_ground_layer_file, std::cout, std::cerr);
    start_log();
    seed_ = options_.seed_given ? options_.seed
                                : static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    const int code = options_.headless ? run_headless() : run_windowed();
    engine::Log::close_file();
    return code;
}

void GameApp::start_log() {
    // The console is the player's: the debug log goes to a file unless --log mirrors it there too.
    engine::Log::set_console(options_.log);
    if (options_.no_log) {
        engine::Log::set_enabled(false);
        return;
    }
    const std::filesystem::path dir = engine::DataDirectory::resolve(options_.data_dir);
    // An unusable data directory is reported once, by the preference store.
    if (!engine::DataDirectory::prepare(dir)) return;
    std::string why;
    if (!engine::Log::open_file((dir / kLogFile).string(), &why))
        engine::Log::error("log: cannot write " + why + "; running without a log file");
}

bool GameApp::setup(engine::Engine& engine) {
    engine.add<engine::PhysicsWorld>();
    engine.add<engine::AppInfo>();
    engine.add<engine::OpenAddress>();
    const auto data_dir = engine::DataDirectory::resolve(options_.data_dir);
    engine.add<engine::PreferenceStore>(data_dir);
    engine.add<engine::Reachability>(options_.offline);
    // Headless runs simulate their frames: the network answers in lockstep with them.
    engine.add<engine::PlatformHttpClient>().set_lockstep(options_.headless);
    engine.add<engine::JsonLinesAnalytics>(data_dir);
    {
        engine::LocalAdNetwork::Settings ads;
        ads.fill = options_.ad_fill;
        ads.latency = options_.ad_latency;
        ads.seed = engine::Random::current_seed();
        engine.add<engine::LocalAdNetwork>(ads);
    }
    engine.add<engine::InputSystem>();
    // Headless runs keep sound time without a device; a window tries the real device and falls
    // back to silence by itself.
    auto& audio = engine.add<engine::AudioSystem>(options_.headless ? engine::AudioSystem::Mode::Headless
                                                                     : engine::AudioSystem::Mode::Device);
    if (!paths_->sounds.empty()) audio.set_sound_dir(paths_->sounds);
    if (!options_.input_file.empty()) {
        auto& script = engine.add<InputScript>();
        std::string why;
        if (!script.load_file(options_.input_file, &why)) {
            std::fprintf(stderr, "obstacle-rush: --input %s\n", why.c_str());
            return false;
        }
        // Script clicks press the named button as a player would.
        script.set_click_handler([](const std::string& widget) { engine::ui::UiSystem::click(widget); });
    }
    // The bot feeds the same input actions a player's keys do, after the input step of the frame.
    if (options_.autoplay) engine.add<Autopilot>();
    if (options_.gizmos) engine.add<Gizmo_Marker>();
    engine.add<RunStats>();
    engine::Trace::set_every(options_.trace_every);
    if (!options_.trace_file.empty() && !engine::Trace::open(options_.trace_file)) {
        std::fprintf(stderr, "obstacle-rush: --trace %s\n", engine::Trace::failure().c_str());
        return false;
    }
    add_foundation_objects(engine.scene(), options_, paths_->content);
    engine::Log::info("content: ", paths_->content);
    return true;
}


bool GameApp::build_scene(engine::Engine& engine) {
    // Broken worlds are refused and replaced by the first sound one; with none the game cannot start.
    engine.set_templates(Content_Registration::Make_Library(paths_->content));
    auto worlds = World_Loader::Load(*engine.templates(), std::cerr);
    if (!worlds || worlds->worlds.empty()) {
        std::fprintf(stderr, "obstacle-rush: no sound world to play; see the problems above\n");
        return false;
    }
    if (options_.world) Choose_Run_World(*options_.world - 1, worlds->max_levels);
    GameScene::Config config;
    config.worlds = worlds->worlds;
    config.max_levels = worlds->max_levels;
    if (options_.runners) config.ai_count = *options_.runners;
    // --world N goes straight to that world's race: no loading screen, no home screen.
    config.start_loading = !options_.skip_loading && !options_.world;
    config.play_at_once = options_.world.has_value();
    config.ads_settings_file = paths_->content + "/settings/ads.json";
    // The bundled page works offline; --config-url points at a server instead.
    config.ads_config_url = options_.config_url.empty()
                                ? engine::HttpClient::file_url(
                                      (std::filesystem::absolute(paths_->content) / "remote" / "ad_config.html").string())
                                : options_.config_url;
    GameScene::Build(engine, config);
    return true;
}
bool GameApp::build(engine::Engine& engine) { return find_content() && setup(engine) && build_scene(engine); }

void GameApp::Choose_Run_World(int index, const std::vector<int>& max_levels) {
    // As a pick on the home screen does: the world becomes current and, when it was finished,
    // starts over. Its lock is not looked at and nothing about the choice is stored.
    const auto world = static_cast<Type_Map>(index);
    DataSaved::Set_Run_Type_Map(world);
    const int max = index < static_cast<int>(max_levels.size()) ? max_levels[static_cast<std::size_t>(index)] : 0;
    if (DataSaved::Get_Current_Level(world) + 1 >= max) DataSaved::Set_Current_Level(world, -1);
}

int GameApp::run_headless() {
    engine::Engine engine(seed_);
    if (!build(engine)) return 1;
    if (!options_.screenshot_file.empty())
        std::fprintf(stderr, "obstacle-rush: --screenshot needs a window; nothing is drawn with --headless\n");
    const float dt = 1.0f / 60.0f;
    long frames = options_.frames.value_or(-1);
    if (options_.seconds) frames = static_cast<long>(*options_.seconds / dt + 0.5);
    if (options_.screenshot_at) {  // every headless frame is dt of unscaled time
        const long at = static_cast<long>(*options_.screenshot_at / dt + 0.5);
        frames = frames < 0 ? at : std::min(frames, at);
    }
    if (frames < 0) frames = 600;
    const double wall_start = engine::Time::realtime_since_startup();
    for (long i = 0; i < frames && !engine.quit_requested() && !g_stop_requested; ++i) engine.step(dt);
    const double wall = engine::Time::realtime_since_startup() - wall_start;
    const bool traced = finish_trace();
    std::printf("obstacle-rush: %ld frames, %.2f s game time, seed %llu, %zu objects, %.3f s wall\n",
                engine::Time::frame_count(), engine::Time::time(), static_cast<unsigned long long>(engine::Random::current_seed()),
                engine.scene().object_count(), wall);
    if (options_.stats) std::printf("render stats: headless run, nothing drawn\n");
    return options_.screenshot_file.empty() && traced ? 0 : 1;
}

int GameApp::run_windowed() {
    std::string why;
    auto window = engine::Window::open({}, &why);
    if (!window) {
        std::fprintf(stderr, "obstacle-rush: %s; use --headless to run without a window\n", why.c_str());
        return 1;
    }
    // Owned by the loop's callbacks: in the browser they run after this function has returned.
    struct Run {
        explicit Run(std::uint64_t seed) : engine(seed) {}
        engine::Engine engine;
        engine::RenderSystem* render = nullptr;
        AppOptions options;
        long frame = 0;
        int code = 0;
    };
    auto run = std::make_shared<Run>(seed_);
    run->options = options_;
    engine::Engine& engine = run->engine;
    // First, so that each frame's events are pumped before the input actions step.
    try {
        run->render = &engine.add<engine::RenderSystem>(std::move(window));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "obstacle-rush: the renderer cannot start: %s\n", e.what());
        return 1;
    }
    run->render->set_timing(options_.stats);
    if (options_.render_scale) run->render->set_render_scale(options_.render_scale);
    if (!setup(engine)) return 1;
    if (!engine.get<engine::ui::UiSystem>()) engine.add<engine::ui::UiSystem>();

    if (!build_scene(engine)) return 1;

    engine::MainLoop::run(
        [run](float dt) {
            if (run->options.run_over(run->frame, engine::Time::time(), engine::Time::unscaled_time())) return false;
            if (run->engine.quit_requested() || g_stop_requested) return false;
            ++run->frame;
            if (auto* ui = engine::ui::UiSystem::current()) ui->set_screen_size(glm::vec2(run->render->window().size()));
            run->engine.step(dt);
            return true;
        },
        [run] {
            if (!finish_trace()) run->code = 1;
            const std::string& shot = run->options.screenshot_file;
            if (!shot.empty() && !run->render->save_screenshot(shot)) {
                std::fprintf(stderr, "obstacle-rush: screenshot not written: %s\n", run->render->screenshot_error().c_str());
                run->code = 1;
            }
            if (run->options.stats) std::printf("%s\n", run->render->stats().summary().c_str());
        });
    return run->code;
}

}  // namespace app
