#pragma once
#include <utility>

// What a waypoint, or a platform's riding trigger, asks of an AI runner.
enum class Type_Action_AI : int {
    Jump = 0,    // jump now in the waypoint's jump direction
    Normal = 1,  // forget the current waypoint and choose the next one ahead
    Stand = 2,   // carry on to the current target; on a platform trigger: stand still when landing
};

// The names templates write for each value; registered by the module's type list.
inline constexpr std::pair<const char*, Type_Action_AI> kType_Action_AI_Names[] = {
    {"Jump", Type_Action_AI::Jump}, {"Normal", Type_Action_AI::Normal}, {"Stand", Type_Action_AI::Stand}
};
