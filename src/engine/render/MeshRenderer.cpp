#include "engine/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

void MeshRenderer::set_fade(float opacity) { fade_ = std::isfinite(opacity) ? std::clamp(opacity, 0.0f, 1.0f) : 1.0f; }

Material& MeshRenderer::material() {
    if (!material_) {
        material_ = Material::create("Default");
        own_material_ = true;
    } else if (!own_material_) {
        material_ = material_->clone();
        own_material_ = true;
    }
    return *material_;
}

}  // namespace engine
