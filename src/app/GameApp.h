#pragma once
#include <vector>

#include "app/AppOptions.h"

namespace engine {
class Engine;
}

namespace app {

// Builds the game's scene and runs the frame loop, headless or in a window.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    int run();

private:
    // The debug log's file in the data directory and its console mirror (--log, --no-log).
    void start_log();
    // The subsystems and run-long objects both runs share.
    void setup(engine::Engine& engine);
    // Loads the worlds and builds the game's scene; false when no world is sound.
    bool build_scene(engine::Engine& engine);
    // --world: world index (0-based) current for this run only.
    static void Choose_Run_World(int index, const std::vector<int>& max_levels);
    int run_headless();
    int run_windowed();
    AppOptions options_;
};

}  // namespace app
