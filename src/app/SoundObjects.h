#pragma once

namespace engine {
class Scene;
}
class SoundController;

namespace app {

// The sound controller as the game sets it up: the clip table (one synthesised clip per
// Type_Sound, loaded through the engine's audio system), a looping music source and the two
// pools, one for footsteps. Its fields are in place before it wakes.
SoundController& add_sound_objects(engine::Scene& scene);

}  // namespace app
