#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/MeshKind.h"

namespace engine {

// CPU side of a procedural mesh: positions with outward normals, indexed triangles whose
// corners turn counter-clockwise seen from outside (cross(b - a, c - a) points outwards).
struct MeshData {
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t triangle_count() const { return indices.size() / 3; }
    // Radius of the sphere around the origin that holds every vertex (culling bound).
    float bounding_radius() const;

    // Full for what is seen up close; Light (a third of the triangles or fewer) for small or far
    // instances and for shadows. Both keep the documented sizes.
    // Full for what is seen large, Light for the small and far, Far for specks (a few pixels
    // across) and the far shadow cascade's casters.
    enum class Detail { Full = 0, Light = 1, Far = 2, Count = 3 };
    static MeshData build(MeshKind kind, Detail detail = Detail::Full);
};

}  // namespace engine
