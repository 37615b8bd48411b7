#include "engine/render/MeshKind.h"

#include <array>

namespace engine {

namespace {
constexpr std::array<std::string_view, static_cast<int>(MeshKind::Count)> kNames{"Box",      "Sphere", "Capsule",
                                                                               "Cylinder", "Torus",  "Quad"};
}

std::string_view mesh_kind_name(MeshKind kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(kNames.size()) ? kNames[i] : std::string_view("Box");
}

std::optional<MeshKind> mesh_kind_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<MeshKind>(i);
    return std::nullopt;
}

}  // namespace engine
