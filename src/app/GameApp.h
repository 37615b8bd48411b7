#pragma once
#include "app/AppOptions.h"

namespace app {

// Builds the game's scene and runs the frame loop, headless or in a window.
class GameApp {
public:
    explicit GameApp(AppOptions options);
    int run();

private:
    int run_headless();
    AppOptions options_;
};

}  // namespace app
