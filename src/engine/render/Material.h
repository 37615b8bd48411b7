#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Surface look shared by every renderer that points at it. Colours are addressed by name:
//   "_Color"          base colour (alpha below 1 draws the surface blended)
//   "_EmissionColor"  light the surface gives off regardless of the sun (lasers, portal glow)
// Unknown names are kept too, so design data can carry extra properties.
class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kEmission = "_EmissionColor";

    explicit Material(std::string name = "Material", glm::vec4 color = glm::vec4(1.0f));
    static std::shared_ptr<Material> create(std::string name, glm::vec4 color = glm::vec4(1.0f));
    // A copy that can be changed without touching the original (own id).
    std::shared_ptr<Material> clone() const;

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    // Unique for the run; identifies the material in draw batching.
    int id() const { return id_; }

    bool has_color(std::string_view property) const;
    // White for "_Color", black for any other missing property.
    glm::vec4 get_color(std::string_view property) const;
    void set_color(std::string_view property, const glm::vec4& color);
    glm::vec4 color() const { return color_; }
    void set_color(const glm::vec4& color) { set_color(kColor, color); }
    glm::vec3 emission() const { return emission_; }

    float get_float(std::string_view property, float fallback = 0.0f) const;
    void set_float(std::string_view property, float value);
    // "_Glossiness" in [0, 1]: size and strength of the sun's highlight.
    float glossiness() const { return glossiness_; }
    // "_Grid": tile size in world units of the seams drawn on up-facing surfaces (0 = none);
    // fallback when the material does not say.
    float grid(float fallback) const { return has_grid_ ? grid_ : fallback; }

    bool is_transparent() const { return color().a < 0.999f; }

private:
    std::string name_;
    int id_;
    std::unordered_map<std::string, glm::vec4> colors_;
    std::unordered_map<std::string, float> floats_;
    // What the renderer reads for every instance every frame, kept at hand.
    glm::vec4 color_{1.0f};
    glm::vec3 emission_{0.0f};
    float glossiness_ = 0.25f;
    float grid_ = 0.0f;
    bool has_grid_ = false;
};

}  // namespace engine
