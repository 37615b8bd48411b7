#include "engine/render/MeshRenderer.h"

namespace engine {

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
