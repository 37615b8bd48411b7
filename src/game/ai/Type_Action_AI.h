#pragma once

// What a waypoint, or a platform's riding trigger, asks of an AI runner.
enum class Type_Action_AI : int {
    Jump = 0,    // jump now in the waypoint's jump direction
    Normal = 1,  // forget the current waypoint and choose the next one ahead
    Stand = 2,   // carry on to the current target; on a platform trigger: stand still when landing
};
