#pragma once
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"

// One component of a template as the design rules see it: its object, its fields, and how to
// report a broken rule at the field's line, without repeating what the loader already said.
struct Rule_Site {
    engine::JsonTemplate& t;
    int node;
    const engine::TemplateComponent& c;

    // Every component of that type in the template, in object order.
    static std::vector<Rule_Site> All_Of(engine::JsonTemplate& t, std::string_view type);

    const engine::TemplateComponent::Field* field(std::string_view name) const { return c.field(name); }
    // The field's line, or the component's when the field is not written.
    int line(std::string_view name) const;
    // "Type.field", as problems name a field.
    std::string label(std::string_view name) const;
    const std::string& path() const { return t.nodes()[static_cast<std::size_t>(node)].path; }
    // Was this field (or an entry of it) already refused by the loader? Its value is then absent
    // or partial, and the rules leave it alone.
    bool reported(std::string_view name) const;
    void report(std::string_view name, const std::string& message) const;

    // The usual rules of one field; each says nothing when the loader already refused the field.
    // A link the component cannot work without.
    void needs_link(std::string_view name, const char* why) const;
    // A number that must be above zero; `fallback` is what an absent field reads as.
    void needs_positive(std::string_view name, float fallback, const char* why) const;
    void needs_not_negative(std::string_view name, const char* why) const;

    // A single link's target node, -1 when unset or broken.
    int link(std::string_view name) const;
    // A list field's entries, null when the field is not written.
    const std::vector<engine::FieldValue>* list(std::string_view name) const;
    float number(std::string_view name, float fallback) const;
    bool flag(std::string_view name) const;
    glm::vec3 vec3(std::string_view name, glm::vec3 fallback) const;
    // The object's position relative to the template's root parent.
    glm::vec3 position() const { return t.node_position(node); }
};

// Shortest form of a number for messages ("0.5", "1e+30").
std::string Rule_Number(float v);
