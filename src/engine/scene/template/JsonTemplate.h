#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Template.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/FieldValue.h"
#include "engine/scene/template/TemplateProblem.h"

namespace engine {

class TemplateLibrary;

// A component as written in a template, its fields already decoded and type-checked.
struct TemplateComponent {
    struct Field {
        const FieldInfo* info = nullptr;
        FieldValue value;
        int line = 0;
    };
    std::string type;
    const ComponentType* info = nullptr;  // null when the type is unknown
    bool enabled = true;
    int line = 0;
    std::vector<Field> fields;

    const Field* field(std::string_view name) const;
};

// An object as written in a template. Nodes are stored flat, parents before their children.
struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    std::string layer_name = "Default";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 scale{1.0f};
    int parent = -1;
    std::vector<int> children;
    std::vector<TemplateComponent> components;
    int line = 0;
    std::string path;  // "Root/Child/Grandchild"
    // Another template built as this object's child (a hazard placed in a world), or "".
    std::string template_name;
    int template_line = 0;

    const TemplateComponent* component(std::string_view type) const;
};

// A template read from JSON: parsed and checked once, then built any number of times.
//
//   { "name": "world_1",                      (optional; defaults to the file's stem)
//     "root": { "name": "World_1", "tag": "Untagged", "layer": "Default", "active": true,
//               "position": [0,0,0], "euler": [0,0,0], "scale": [1,1,1],
//               "components": [ { "type": "BoxCollider", "enabled": true,
//                                 "fields": { "size": [1,1,1], "is_trigger": true } } ],
//               "children": [ ... ] } }
//
// An object may also say "template": "hazards/laser_arm": a fresh copy of that template is then
// built under it, so shared pieces are designed once.
//
// Link fields are paths from the root ("Course/Gate_1", "." for the root itself, null for none).
class JsonTemplate final : public Template {
public:
    // Never returns null: a file that cannot be read or parsed gives a template with problems
    // whose build makes one empty object. Template links are checked against the library.
    static std::shared_ptr<JsonTemplate> load_file(const std::string& path, const ComponentRegistry& registry,
                                                   TemplateLibrary* library = nullptr);
    static std::shared_ptr<JsonTemplate> parse(std::string_view text, std::string file_label, const ComponentRegistry& registry,
                                               TemplateLibrary* library = nullptr);

    GameObject& build(Scene& scene, Transform* parent) const override;
    std::string name() const override { return name_; }

    bool ok() const { return problems_.empty(); }
    const std::vector<TemplateProblem>& problems() const { return problems_; }
    const std::string& file() const { return file_; }
    const std::vector<TemplateNode>& nodes() const { return nodes_; }
    // Node index for a path from the root ("." is the root), -1 when absent.
    int find_node(std::string_view path) const;
    // A node's pose relative to the template's root parent (what build places under `parent`).
    glm::mat4 node_matrix(int index) const;
    glm::vec3 node_position(int index) const { return glm::vec3(node_matrix(index)[3]); }

    // Adds a problem found by a later check (the game's design rules), at a node and field.
    void add_problem(int node, std::string field, std::string message, int line = 0);

    // Template links resolve through this library at build time (the scene's when unset).
    void set_library(TemplateLibrary* library) { library_ = library; }

    static constexpr int kMaxNesting = 8;

private:
    JsonTemplate() = default;
    // depth: how many templates this build sits inside (the guard against a template containing itself).
    GameObject& build_nested(Scene& scene, Transform* parent, int depth) const;
    friend class JsonTemplateParser;
    std::string name_;
    std::string file_;
    std::vector<TemplateNode> nodes_;
    std::vector<TemplateProblem> problems_;
    TemplateLibrary* library_ = nullptr;
};

}  // namespace engine
