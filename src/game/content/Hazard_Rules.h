#pragma once

namespace engine {
class JsonTemplate;
}

// Design rules of the hazards, on top of the loader's type checks: the links a hazard cannot
// work without, and the durations and speeds that must be positive for its motion to be sound.
class Hazard_Rules {
public:
    // Adds every broken rule to the template's problems.
    static void Check(engine::JsonTemplate& t);
};
