/*
 * Stores properties by name in two maps and mirrors the few the renderer reads into plain members.
 * The setters keep both in step, so writes must go through them.
 */
#include "engine/render/Material.h"

#include <atomic>

namespace engine {

namespace {
// Unique for the process, not per run: a material may outlive its engine and be drawn by another.
std::atomic<int> g_next_material_id{1};
}

// Going through set_color puts "_Color" in the map as well as in color_, so has_color finds it
// from the start.
Material::Material(std::string name, glm::vec4 color) : name_(std::move(name)), id_(g_next_material_id++) {
    set_color(kColor, color);
}

std::shared_ptr<Material> Material::create(std::string name, glm::vec4 color) {
    return std::make_shared<Material>(std::move(name), color);
}

std::shared_ptr<Material> Material::clone() const {
    // The constructor hands out the new id; the maps and their mirrors are then both copied, or
    // the clone would draw with default values.
    auto m = std::make_shared<Material>(name_ + " (Instance)");
    m->colors_ = colors_;
    m->floats_ = floats_;
    m->color_ = color_;
    m->emission_ = emission_;
    m->glossiness_ = glossiness_;
    m->grid_ = grid_;
    m->has_grid_ = has_grid_;
    return m;
}

bool Material::has_color(std::string_view property) const { return colors_.count(std::string(property)) > 0; }

glm::vec4 Material::get_color(std::string_view property) const {
    auto it = colors_.find(std::string(property));
    if (it != colors_.end()) return it->second;
    return property == kColor ? glm::vec4(1.0f) : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
}

void Material::set_color(std::string_view property, const glm::vec4& color) {
    colors_[std::string(property)] = color;
    if (property == kColor) color_ = color;
    if (property == kEmission) emission_ = glm::vec3(color);
}

float Material::get_float(std::string_view property, float fallback) const {
    auto it = floats_.find(std::string(property));
    return it != floats_.end() ? it->second : fallback;
}

void Material::set_float(std::string_view property, float value) {
    floats_[std::string(property)] = value;
    if (property == "_Glossiness") glossiness_ = value;
    // has_grid_ tells an explicit 0 from no setting: grid(2) gives 2 before this call and 0 after
    // "_Grid" is set to 0.
    if (property == "_Grid") grid_ = value, has_grid_ = true;
}

}  // namespace engine
