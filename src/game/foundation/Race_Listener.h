#pragma once
#include <glm/glm.hpp>

class Character_Controller;
enum class Type_Effect : int;

// What the runners, the checkpoints and the world manager tell the race: the events that go up
// (a death, a checkpoint, the end of a world). Every method does nothing by default, so a notifier
// in a scene without a race (a runner in a test world, a hazard preview) calls it unchecked.
//
// Listeners install themselves in the running engine when they wake (Race_Listener::Install(this):
// the race controller, and the time break for the player's death) and remove themselves when
// they are destroyed (Uninstall(this)). Notifiers call Race_Listener::Current(), which passes
// each call on to every installed listener in the order they were installed, and does nothing
// when there is none.
// Lifetime: a listener must uninstall itself before it goes; an engine forgets its listeners when
// it ends. Calls arrive on the main thread, inside the notifier's own step: a listener may start
// delays and tweens, install or uninstall listeners, but must not destroy the notifier.
// A new event is a new virtual method here plus its forwarding line in Race_Listener.cpp.
class Race_Listener {
public:
    virtual ~Race_Listener() = default;

    // Passes each call on to the running engine's listeners (nothing without an engine).
    static Race_Listener& Current();
    // Adds listener to the running engine's listeners (once). Needs a running engine.
    static void Install(Race_Listener* listener);
    // Removes listener (nothing when it is not installed, as for a destroyed duplicate).
    static void Uninstall(const Race_Listener* listener);

    // A runner died at pos (its model already hidden); effect is what to show at effect_Pos.
    virtual void On_Runner_Died(Character_Controller& /*runner*/, Type_Effect /*effect*/, glm::vec3 /*effect_Pos*/) {}
    // The player's runner died; its death sound and vibration have played.
    virtual void On_Player_Died() {}
    // One second of unscaled time after the player's death: what follows it.
    virtual void On_Player_Die_Follow_Up() {}
    // The player's runner is back in control after a restart (0.125 s after it respawned);
    // is_From_Player: the restart followed a death of the player.
    virtual void On_Player_Restarted(bool /*is_From_Player*/) {}
    // The player took the joystick (true) or let it go (false).
    virtual void On_Player_Steering(bool /*is_Steering*/) {}
    // The current level of the world changed (a checkpoint passed, a skip, a step back) to
    // level; the checkpoint effect belongs at effect_Pos.
    virtual void On_Level_Changed(int /*level*/, glm::vec3 /*effect_Pos*/) {}
    // The player passed the end checkpoint of the world.
    virtual void On_World_Finished() {}
    // A world template has just been built under the world manager.
    virtual void On_World_Loaded() {}
};
