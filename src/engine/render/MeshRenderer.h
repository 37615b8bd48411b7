#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// Draws one procedural mesh on its object's transform with a (usually shared) material.
// Pure data: it works headless and the renderer reads it when a window exists.
class MeshRenderer : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    MeshRenderer() = default;
    explicit MeshRenderer(MeshKind mesh, std::shared_ptr<Material> material = nullptr)
        : mesh_(mesh), material_(std::move(material)) {}

    std::string type_name() const override { return "MeshRenderer"; }

    MeshKind mesh() const { return mesh_; }
    void set_mesh(MeshKind mesh) { mesh_ = mesh; }

    // The shared material (may be null: drawn plain white).
    const std::shared_ptr<Material>& shared_material() const { return material_; }
    void set_material(std::shared_ptr<Material> material) { material_ = std::move(material); }
    // This renderer's own material: the first call replaces the shared one by a private copy,
    // so changing it leaves every other renderer alone.
    Material& material();

    bool cast_shadows() const { return cast_shadows_; }
    void set_cast_shadows(bool on) { cast_shadows_ = on; }
    bool receive_shadows() const { return receive_shadows_; }
    void set_receive_shadows(bool on) { receive_shadows_ = on; }

    // Opacity on top of the material's, 0..1 (1 = as the material says). Set at run time by
    // whoever needs to see through the object (the camera fading what hides its target); a faded
    // object is drawn blended but still casts its shadow.
    float fade() const { return fade_; }
    void set_fade(float opacity);

private:
    MeshKind mesh_ = MeshKind::Box;
    std::shared_ptr<Material> material_;
    bool own_material_ = false;
    bool cast_shadows_ = true;
    bool receive_shadows_ = true;
    float fade_ = 1.0f;
};

}  // namespace engine
