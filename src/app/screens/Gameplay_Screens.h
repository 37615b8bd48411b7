#pragma once
#include "app/GameScene.h"

namespace app {

// The layout of the scene's canvas Canvas_Gameplay and its screens (home, gameplay HUD, pause,
// settings, skip-level dialog) with the on-screen joystick, in the common style (Screen_Style).
// The race controller and the player's runner must be in the handles already; the canvas is
// stored in them.
class Gameplay_Screens {
public:
    static void Build(engine::Scene& scene, GameScene::Handles& h);
};

}  // namespace app
