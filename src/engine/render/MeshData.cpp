/*
 * Generates the unit meshes from formulas, centred on the origin. build() picks a generator and
 * its segment counts by kind and detail; curved shapes come from grid(), which samples a surface
 * function, and flat caps from disc(). Both append to the mesh, so one shape can be put together
 * from several pieces. orient() runs last, over the finished index list, which frees the
 * generators from caring about winding.
 */
#include "engine/render/MeshData.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <utility>

namespace engine {

namespace {

using V = MeshData::Vertex;

// Makes every triangle face the way its vertex normals point, whatever order a generator used.
void orient(MeshData& m) {
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const V& a = m.vertices[m.indices[i]];
        const V& b = m.vertices[m.indices[i + 1]];
        const V& c = m.vertices[m.indices[i + 2]];
        // The cross product is the side the triangle faces now. If it opposes the summed corner
        // normals, swapping two corners turns it round; the vertices stay untouched.
        const glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(n, a.normal + b.normal + c.normal) < 0.0f) std::swap(m.indices[i + 1], m.indices[i + 2]);
    }
}

// A grid of (rows + 1) x (cols + 1) vertices from f(u, v) -> (position, normal), u along cols.
template <class F>
void grid(MeshData& m, int rows, int cols, F f) {
    // Indices start at the current vertex count because the mesh may already hold other pieces.
    const auto base = static_cast<std::uint32_t>(m.vertices.size());
    // Both ends are included, so a closed shape repeats its first column at u = 1 as a seam. rows
    // and cols must be at least 1, being divisors.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= cols; ++c)
            m.vertices.push_back(f(static_cast<float>(c) / static_cast<float>(cols), static_cast<float>(r) / static_cast<float>(rows)));
    const auto w = static_cast<std::uint32_t>(cols + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            // Lower corner of the cell; i + w is the same column one row on. With 20 columns w is
            // 21, so row 1, column 2 is base + 23 and its neighbour in the next row base + 44.
            const std::uint32_t i = base + static_cast<std::uint32_t>(r) * w + static_cast<std::uint32_t>(c);
            const glm::vec3 p0 = m.vertices[i].position, p1 = m.vertices[i + 1].position;
            const glm::vec3 p2 = m.vertices[i + w].position, p3 = m.vertices[i + w + 1].position;
            // Skip triangles that collapse at a pole.
            if (glm::length(glm::cross(p1 - p0, p3 - p0)) > 1e-9f) m.indices.insert(m.indices.end(), {i, i + 1, i + w + 1});
            if (glm::length(glm::cross(p3 - p0, p2 - p0)) > 1e-9f) m.indices.insert(m.indices.end(), {i, i + w + 1, i + w});
        }
}

// A fan around a centre vertex. It has its own rim vertices, with the flat normal ny, so the edge
// to a cylinder's side stays sharp in the lighting.
void disc(MeshData& m, float y, float radius, int segments, float ny) {
    const auto centre = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({{0, y, 0}, {0, ny, 0}});
    for (int s = 0; s <= segments; ++s) {
        const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({{radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0}});
    }
    for (int s = 0; s < segments; ++s)
        m.indices.insert(m.indices.end(), {centre, centre + 1 + static_cast<std::uint32_t>(s), centre + 2 + static_cast<std::uint32_t>(s)});
}

MeshData box() {
    MeshData m;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Four vertices of its own for each face, 24 in all, because a shared corner could not carry
    // three different normals.
    for (const glm::vec3& n : normals) {
        // Two axes spanning the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto base = static_cast<std::uint32_t>(m.vertices.size());
        // k runs round the face: (-,-), (+,-), (+,+), (-,+) along u and v. That order lets 0, 1, 2
        // and 0, 2, 3 cover the square without crossing.
        for (int k = 0; k < 4; ++k) {
            const float su = (k == 1 || k == 2) ? 0.5f : -0.5f;
            const float sv = (k >= 2) ? 0.5f : -0.5f;
            m.vertices.push_back({n * 0.5f + u * su + v * sv, n});
        }
        m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    return m;
}

// Sphere (stretch 0) or capsule (the halves pushed apart by stretch along Y).
MeshData rounded(float stretch, int rings, int segments) {
    MeshData m;
    // Rings are split evenly between the halves, so an odd count would lose one.
    const int half = rings / 2;
    for (int part = 0; part < 2; ++part) {
        const float shift = part == 0 ? stretch : -stretch;
        grid(m, half, segments, [&](float u, float v) {
            // The upper half runs from the pole (v = 0) to the equator, the lower from the equator
            // to the other pole. With stretch 0.5 the poles lie at y = 1 and -1: a capsule 2 high
            // with radius 0.5.
            const float lat = glm::half_pi<float>() * (part == 0 ? (1.0f - v) : -v);
            const float lon = glm::two_pi<float>() * u;
            const glm::vec3 n{std::cos(lat) * std::cos(lon), std::sin(lat), std::cos(lat) * std::sin(lon)};
            return V{n * 0.5f + glm::vec3(0, shift, 0), n};
        });
    }
    // The wall between the halves; a sphere has none, as it would be of zero height. Its normals
    // equal those at the halves' equators, so the shading runs on smoothly.
    if (stretch > 0.0f)
        grid(m, 1, segments, [&](float u, float v) {
            const float lon = glm::two_pi<float>() * u;
            const glm::vec3 n{std::cos(lon), 0, std::sin(lon)};
            return V{n * 0.5f + glm::vec3(0, stretch - 2 * stretch * v, 0), n};
        });
    return m;
}

// Radius 0.5 and height 2, from y = 1 to -1. The triangle count is 4 times segments: two per side
// cell and one per segment in each cap.
MeshData cylinder(int segments) {
    MeshData m;
    grid(m, 1, segments, [](float u, float v) {
        const float a = glm::two_pi<float>() * u;
        const glm::vec3 n{std::cos(a), 0, std::sin(a)};
        return V{n * 0.5f + glm::vec3(0, 1.0f - 2.0f * v, 0), n};
    });
    disc(m, 1.0f, 0.5f, segments, 1.0f);
    disc(m, -1.0f, 0.5f, segments, -1.0f);
    return m;
}

MeshData torus(int rings, int sides) {
    MeshData m;
    // R reaches the middle of the tube and r is the tube's radius, so the ring is 1.3 across, its
    // hole 0.7, and it is 0.3 thick.
    const float R = 0.5f, r = 0.15f;
    grid(m, sides, rings, [&](float u, float v) {
        const float a = glm::two_pi<float>() * u, b = glm::two_pi<float>() * v;
        const glm::vec3 ring{std::cos(a), 0, std::sin(a)};
        const glm::vec3 n = ring * std::cos(b) + glm::vec3(0, std::sin(b), 0);
        return V{ring * R + n * r, n};
    });
    return m;
}

MeshData quad() {
    MeshData m;
    const glm::vec3 n{0, 0, -1};
    m.vertices = {{{-0.5f, -0.5f, 0}, n}, {{0.5f, -0.5f, 0}, n}, {{0.5f, 0.5f, 0}, n}, {{-0.5f, 0.5f, 0}, n}};
    // Listed counter-clockwise seen from +Z while the normal points to -Z, so orient() turns 0, 1,
    // 2 into 0, 2, 1.
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace

// Measured from the origin, not from the middle of the vertices; a box gives about 0.866, half its
// diagonal, and an empty mesh 0.
float MeshData::bounding_radius() const {
    float r = 0.0f;
    for (const auto& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

MeshData MeshData::build(MeshKind kind, Detail detail) {
    const bool full = detail == Detail::Full, far = detail == Detail::Far;
    MeshData m;
    // Ring and segment counts stay multiples of 4 (rings even per half), so that the extremes
    // along every axis are vertices and the sizes hold exactly.
    switch (kind) {
        // Box and Quad have no curves to thin out, so they are the same at every detail.
        case MeshKind::Box: m = box(); break;
        case MeshKind::Sphere: m = full ? rounded(0.0f, 12, 20) : far ? rounded(0.0f, 4, 8) : rounded(0.0f, 8, 12); break;
        case MeshKind::Capsule: m = full ? rounded(0.5f, 12, 16) : far ? rounded(0.5f, 4, 8) : rounded(0.5f, 4, 12); break;
        case MeshKind::Cylinder: m = cylinder(full ? 20 : far ? 8 : 12); break;
        case MeshKind::Torus: m = full ? torus(28, 12) : far ? torus(12, 8) : torus(16, 8); break;
        case MeshKind::Quad:
        case MeshKind::Count: m = quad(); break;
    }
    orient(m);
    return m;
}

}  // namespace engine
