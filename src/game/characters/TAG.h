#pragma once
#include <string_view>

// Scene tags the game tests. The tag text is the value's name.
enum class TAG : int {
    Player = 0,          // on every runner's collider that triggers see
    Collision_Jump = 1,  // waypoint volumes that order an AI jump
};

constexpr std::string_view To_String(TAG tag) {
    switch (tag) {
        case TAG::Player: return "Player";
        case TAG::Collision_Jump: return "Collision_Jump";
    }
    return "";
}
