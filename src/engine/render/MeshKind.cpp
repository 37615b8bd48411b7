/*
 * Maps mesh kinds to names, names back to kinds, and kinds to bounding half sizes, with one name
 * table behind both lookups and the registration.
 */
#include "engine/render/MeshKind.h"

#include "engine/scene/template/ComponentRegistry.h"

#include <array>
#include <utility>
#include <vector>


namespace engine {

namespace {
// Indexed by the enum's value, so the order must match MeshKind. A kind added there without a name
// here leaves an empty entry at the end.
constexpr std::array<std::string_view, static_cast<int>(MeshKind::Count)> kNames{"Box",      "Sphere", "Capsule",
                                                                               "Cylinder", "Torus",  "Quad"};
}

std::string_view mesh_kind_name(MeshKind kind) {
    const int i = static_cast<int>(kind);
    // Count or a value cast from outside the range reads as "Box" instead of indexing past the
    // table.
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view("Box");
}

glm::vec3 mesh_half_extents(MeshKind kind) {
    switch (kind) {
        case MeshKind::Capsule:
        case MeshKind::Cylinder: return {0.5f, 1.0f, 0.5f};
        // Ring radius plus tube radius gives the reach in X and Z: 0.5 + 0.15 = 0.65.
        case MeshKind::Torus: return {0.65f, 0.15f, 0.65f};
        case MeshKind::Quad: return {0.5f, 0.5f, 0.0f};
        default: return glm::vec3(0.5f);
    }
}

std::optional<MeshKind> mesh_kind_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MeshKind>(i);
    return std::nullopt;
}

void register_mesh_kind(ComponentRegistry& registry) {
    std::vector<std::pair<std::string_view, MeshKind>> names;
    for (std::size_t i = 0; i < kNames.size(); ++i) names.emplace_back(kNames[i], static_cast<MeshKind>(i));
    registry.add_enum<MeshKind>("MeshKind", names);
}

}  // namespace engine
