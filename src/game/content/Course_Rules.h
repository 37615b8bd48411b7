#pragma once

namespace engine {
class JsonTemplate;
}

// Design rules of the course as a runner meets it, on top of the loader's type checks: colliders
// that have a size, objects that are not flattened to nothing, numbers within the reach of a
// course, and, in a world, a death zone under the course that no spawn point lies inside.
class Course_Rules {
public:
    // Adds every broken rule to the template's problems.
    static void Check(engine::JsonTemplate& t);

    // No course reaches further from its origin than this (units), nor is any object this large.
    static constexpr float kMaxCoordinate = 10000.0f;
};
