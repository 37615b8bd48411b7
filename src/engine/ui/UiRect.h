#pragma once
#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle in canvas units: origin at the lower-left corner, y up.
struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
    // Edges count as inside.
    bool contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= max.x && p.y <= max.y; }
};

// Scale-then-offset map from an element's own layout space to canvas units.
struct UiXform {
    glm::vec2 scale{1.0f};
    glm::vec2 offset{0.0f};

    glm::vec2 apply(glm::vec2 p) const { return offset + scale * p; }
    UiRect apply(const UiRect& r) const {
        const glm::vec2 a = apply(r.min), b = apply(r.max);
        return {glm::min(a, b), glm::max(a, b)};
    }
    // this after inner: x -> this(inner(x))
    UiXform after(const UiXform& inner) const { return {scale * inner.scale, offset + scale * inner.offset}; }
};

}  // namespace engine::ui
