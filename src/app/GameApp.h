#pragma once
#include <optional>
#include <vector>

#include "app/AppOptions.h"
#include "app/ContentPaths.h"

namespace engine {
class Engine;
}

namespace app {

// Builds the game's scene and runs the frame loop, headless or in a window.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    int run();
    // The subsystems and the game's scene in engine, as a headless run builds them (the whole-
    // game benchmark steps its frames); false when no world is sound, or an input script or the
    // trace file asked for cannot be used.
    bool build(engine::Engine& engine);

private:
    // Finds the content once (app/ContentPaths); false, said on stderr, when it is nowhere.
    bool find_content();
    // The debug log's file in the data directory and its console mirror (--log, --no-log).
    void start_log();
    // The subsystems and run-long objects both runs share; false (said on stderr) when an input
    // script or the trace file asked for cannot be used.
    bool setup(engine::Engine& engine);
    // Loads the worlds and builds the game's scene; false when no world is sound.
    bool build_scene(engine::Engine& engine);
    // --world: world index (0-based) current for this run only.
    static void Choose_Run_World(int index, const std::vector<int>& max_levels);
    int run_headless();
    int run_windowed();
    AppOptions options_;
    std::optional<ContentPaths> paths_;
    unsigned long long seed_ = 0;  // the run's: --seed, else drawn from the clock at start
};

}  // namespace app
