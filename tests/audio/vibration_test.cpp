// On a desktop the device vibration is a rumble of a connected gamepad; here the gamepad is one
// of SDL's virtual joysticks, which reports every rumble it is asked for.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/SoundObjects.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Engine.h"
#include "game/audio/SoundController.h"

namespace {

struct Virtual_Pad {
    int rumbles = 0;
    int index = -1;
    SDL_GameController* pad = nullptr;

    Virtual_Pad() {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        desc.userdata = this;
        desc.Rumble = [](void* self, Uint16, Uint16) {
            ++static_cast<Virtual_Pad*>(self)->rumbles;
            return 0;
        };
        index = SDL_JoystickAttachVirtualEx(&desc);
        // Held open as the game window holds every pad that connects.
        if (index >= 0) pad = SDL_GameControllerOpen(index);
    }
    ~Virtual_Pad() {
        if (pad) SDL_GameControllerClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
};

}  // namespace

TEST(Vibration, RumblesAConnectedGamepadOnlyWhileTheSettingIsOn) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    Virtual_Pad pad;
    ASSERT_TRUE(pad.pad) << SDL_GetError();
    {
        engine::Engine engine;
        auto& audio = engine.add<engine::AudioSystem>(engine::AudioSystem::Mode::Device);
        ASSERT_TRUE(audio.has_device());
        app::add_sound_objects(engine.scene());
        engine.step(1.0f / 60.0f);

        SoundController::Play_Vibrates();
        EXPECT_EQ(pad.rumbles, 0) << "vibration is off on a fresh install";
        SoundController::Toggle_Vibration_Click();
        SoundController::Play_Vibrates();
        EXPECT_EQ(pad.rumbles, 1);
        SoundController::Toggle_Vibration_Click();
        engine.run_seconds(0.5f);
        SoundController::Play_Vibrates();
        EXPECT_EQ(pad.rumbles, 1) << "switched off again";
    }
    unsetenv("SDL_AUDIODRIVER");
}
