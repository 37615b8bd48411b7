#pragma once
#include <glm/glm.hpp>
#include <optional>
#include <string_view>

namespace engine {

class ComponentRegistry;

// The procedural meshes every renderer draws from. Sizes at scale 1, centred on the origin:
//   Box      1 x 1 x 1
//   Sphere   diameter 1
//   Capsule  diameter 1, height 2 along Y
//   Cylinder diameter 1, height 2 along Y
//   Torus    ring radius 0.5, tube radius 0.15, in the XZ plane
//   Quad     1 x 1 in the XY plane, facing -Z
enum class MeshKind { Box = 0, Sphere, Capsule, Cylinder, Torus, Quad, Count };

std::string_view mesh_kind_name(MeshKind kind);
std::optional<MeshKind> mesh_kind_from_name(std::string_view name);
// Half size of the mesh's bounding box at scale 1.
glm::vec3 mesh_half_extents(MeshKind kind);
// Tells the template registry the mesh names ("Box", "Sphere", ...).
void register_mesh_kind(ComponentRegistry& registry);

}  // namespace engine
