#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Template;
class GameObject;

// A link to another template, by name ("hazards/laser_arm"); null when it could not be loaded.
using TemplateRef = std::shared_ptr<const Template>;

// The typed kinds a design field can hold.
enum class FieldKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Colour,         // [r, g, b] or [r, g, b, a], or "#rrggbb" / "#rrggbbaa"
    Enum,           // a registered enum's value name, or its integer
    ObjectLink,     // path to an object inside the same template ("Course/Gate_1"; "." is the root)
    TransformLink,  // same path form, read as the object's transform
    ComponentLink,  // same path form, read as the object's first component of the field's type
    TemplateLink,   // name of another template
};

const char* field_kind_name(FieldKind kind);

// One decoded field value from a template file; links hold the index of their target node.
struct FieldValue {
    FieldKind kind = FieldKind::Int;
    bool is_list = false;
    bool b = false;
    int i = 0;
    float f = 0.0f;
    std::string s;          // string, enum name, link path or template name
    glm::vec4 v{0.0f};      // vec2 / vec3 / colour
    int target = -1;        // object links: node index in the template, -1 for null
    std::vector<FieldValue> items;  // list elements
};

// What a field setter needs while a template is being built.
class LinkResolver {
public:
    virtual ~LinkResolver() = default;
    virtual GameObject* object(int node_index) const = 0;
    virtual TemplateRef template_named(const std::string& name) const = 0;
};

}  // namespace engine
