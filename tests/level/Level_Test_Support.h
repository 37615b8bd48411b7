#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/core/Time.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace level_test {

inline constexpr float kFrame = 1.0f / 60.0f;

inline engine::GameObject& make(engine::Scene& scene, const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                                engine::Transform* parent = nullptr) {
    engine::GameObject& go = scene.create(name, parent);
    go.transform().set_position(position);
    return go;
}

// A hazard's motion starts on its first frame and first advances on the frame after; this runs
// that first frame so that later run_seconds(t) reads "t seconds into the motion".
inline void begin(engine::Engine& e) { e.step(kFrame); }

}  // namespace level_test
