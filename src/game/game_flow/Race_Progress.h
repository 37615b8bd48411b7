#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <utility>
#include <vector>

class Character_Controller;
class Map_Controller;

// How far along the loaded world's course a point is: first the level (how many checkpoint gates
// lie behind it), then the distance along the AI waypoints (their polyline in course order).
// The race place ranks runners by it.
class Race_Progress {
public:
    struct Progress {
        int level = 0;
        float distance = 0.0f;
        bool operator>(const Progress& o) const { return level != o.level ? level > o.level : distance > o.distance; }
    };

    // The course's marks, read from the loaded world (empty without one).
    static Race_Progress From_Loaded_World();
    Race_Progress(std::vector<float> gates_z, std::vector<glm::vec3> waypoints);

    Progress Of(glm::vec3 pos) const;
    // 1 for the leader; the player's place among the shown runners (the player included; a dead
    // rival counts where it fell until it is back).
    struct Place {
        int place = 1;
        int of = 1;
    };
    static Place Place_Of_Player(const Race_Progress& course);

    // The loaded world's course, read again only when one of its marks moved, the list of marks
    // changed or the scene's structure did (the race place asks for it every frame).
    class Kept;

private:
    std::vector<float> gates_z_;
    std::vector<glm::vec3> points_;
    std::vector<float> along_;  // distance from the first waypoint to each
};

class Race_Progress::Kept {
public:
    const Race_Progress& Get();

private:
    const Map_Controller* map_ = nullptr;
    std::uint64_t structure_ = 0;
    std::vector<std::pair<const void*, unsigned long>> marks_;  // each mark's transform and world version
    std::optional<Race_Progress> course_;
};
