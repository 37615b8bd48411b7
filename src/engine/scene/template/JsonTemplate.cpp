/*
 * Turns template text into a flat list of nodes through the parser, then makes live objects from
 * that list as often as asked. A build runs in passes: objects, components, field values, nested
 * templates, and last the inactive flags. This order lets a link point at any object or component
 * of the template, wherever it stands in the file. A standard exception from one component, field
 * or nested template is logged and that part is skipped, so the rest still gets built.
 */
#include "engine/scene/template/JsonTemplate.h"

#include <cmath>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/JsonTemplateParser.h"
#include "engine/scene/template/LocatedJson.h"
#include "engine/scene/template/TemplateLibrary.h"

namespace engine {

using nlohmann::json;

const TemplateComponent::Field* TemplateComponent::field(std::string_view name) const {
    for (auto& f : fields)
        if (f.info && f.info->name == name) return &f;
    return nullptr;
}

const TemplateComponent* TemplateNode::component(std::string_view type) const {
    for (auto& c : components)
        if (c.type == type) return &c;
    return nullptr;
}


namespace {

// Only the last extension goes: "hazards/laser_arm.json" gives "laser_arm" and "a.b.json" gives
// "a.b". A leading dot is kept, so ".json" stays whole.
std::string stem_of(const std::string& path) {
    std::string s = path;
    if (auto slash = s.find_last_of('/'); slash != std::string::npos) s = s.substr(slash + 1);
    if (auto dot = s.rfind('.'); dot != std::string::npos && dot > 0) s = s.substr(0, dot);
    return s;
}

class BuildResolver final : public LinkResolver {
public:
    BuildResolver(const std::vector<GameObject*>& made, TemplateLibrary* library) : made_(made), library_(library) {}
    GameObject* object(int i) const override {
        // A link without a target holds -1, which fails the range check and becomes null.
        return i >= 0 && i < static_cast<int>(made_.size()) ? made_[static_cast<std::size_t>(i)] : nullptr;
    }
    TemplateRef template_named(const std::string& name) const override {
        TemplateLibrary* lib = library_;
        if (!lib) {
            Log::error("template link \"" + name + "\" cannot be followed: no template library");
            return nullptr;
        }
        return lib->get(name);
    }

private:
    // A reference to the list owned by the running build, so a resolver must not outlive that
    // build.
    const std::vector<GameObject*>& made_;
    TemplateLibrary* library_;
};

}  // namespace

std::shared_ptr<JsonTemplate> JsonTemplate::parse(std::string_view text, std::string file_label, const ComponentRegistry& registry,
                                                  TemplateLibrary* library) {
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<JsonTemplate> t(new JsonTemplate());
    t->file_ = std::move(file_label);
    t->name_ = stem_of(t->file_);
    t->library_ = library;
    JsonTemplateParser(*t, registry, library).run(text);
    return t;
}

std::shared_ptr<JsonTemplate> JsonTemplate::load_file(const std::string& path, const ComponentRegistry& registry,
                                                      TemplateLibrary* library) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::shared_ptr<JsonTemplate> t(new JsonTemplate());
        t->file_ = path;
        t->name_ = stem_of(path);
        t->library_ = library;
        t->problems_.push_back({path, 0, "", "", "cannot read the file"});
        return t;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path, registry, library);
}

int JsonTemplate::find_node(std::string_view path) const {
    // Must come before the root case below, which would otherwise return index 0 for a node that
    // does not exist.
    if (nodes_.empty()) return -1;
    if (path == "." || path.empty()) return 0;
    int at = 0;
    std::size_t start = 0;
    // For "Course/Gate_1" (13 characters) start goes 0, 7, 14: the parts are "Course" and
    // "Gate_1", then 14 ends the loop. The <= lets a trailing slash yield one last empty part, so
    // "Course/" normally finds nothing. Matching begins at the root's children, so the root's own
    // name is not part of the path. Among siblings with the same name the first wins.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        int found = -1;
        for (int c : nodes_[static_cast<std::size_t>(at)].children)
            if (nodes_[static_cast<std::size_t>(c)].name == part) {
                found = c;
                break;
            }
        if (found < 0) return -1;
        at = found;
        start = end + 1;
    }
    return at;
}

glm::mat4 JsonTemplate::node_matrix(int index) const {
    glm::mat4 m(1.0f);
    for (int i = index; i >= 0 && i < static_cast<int>(nodes_.size()); i = nodes_[static_cast<std::size_t>(i)].parent) {
        const TemplateNode& n = nodes_[static_cast<std::size_t>(i)];
        glm::mat4 local = glm::translate(glm::mat4(1.0f), n.position) * glm::mat4_cast(Transform::euler_to_quat(n.euler)) *
                          glm::scale(glm::mat4(1.0f), n.scale);
        // Walking upwards, each parent goes on the left, so the result is root * ... * node. With
        // the root at (1,0,0) and its child at (0,2,0), both unrotated and unscaled, the child
        // ends up at (1,2,0). An index out of range gives the identity.
        m = local * m;
    }
    return m;
}

void JsonTemplate::add_problem(int node, std::string field, std::string message, int line) {
    const bool valid = node >= 0 && node < static_cast<int>(nodes_.size());
    const TemplateNode* n = valid ? &nodes_[static_cast<std::size_t>(node)] : nullptr;
    // A line that was passed in wins, then the node's own line, then 1. An invalid node leaves the
    // path empty.
    problems_.push_back({file_, line > 0 ? line : (n ? n->line : 1), n ? n->path : std::string(), std::move(field), std::move(message)});
}

GameObject& JsonTemplate::build(Scene& scene, Transform* parent) const { return build_nested(scene, parent, 0); }

GameObject& JsonTemplate::build_nested(Scene& scene, Transform* parent, int depth) const {
    Scene::BuildScope scope(scene);
    if (nodes_.empty()) {
        Log::error("template \"" + name_ + "\" has nothing to build (" + file_ + ")");
        return scene.create(name_.empty() ? std::string("Broken template") : name_, parent);
    }
    std::vector<GameObject*> made(nodes_.size(), nullptr);
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const TemplateNode& n = nodes_[i];
        // Relies on parents standing before their children in the list; otherwise this entry would
        // still be null.
        Transform* p = n.parent < 0 ? parent : &made[static_cast<std::size_t>(n.parent)]->transform();
        GameObject& go = scene.create(n.name, p);
        go.set_tag(n.tag);
        // By name: the run may number a layer otherwise than the registry the template was parsed against.
        const int layer = n.layer_name.empty() ? -1 : Layers::ensure(n.layer_name);
        // An empty layer name or a negative result falls back to the number stored in the node.
        go.set_layer(layer >= 0 ? layer : n.layer);
        go.transform().set_local_position(n.position);
        go.transform().set_local_euler_angles(n.euler);
        go.transform().set_local_scale(n.scale);
        made[i] = &go;
    }
    struct Made {
        Component* c;
        const TemplateComponent* data;
        std::size_t node;
    };
    // Every component is created before any field is set, because a component link is looked up on
    // its target object and would be null if that component came later.
    std::vector<Made> components;
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (const TemplateComponent& tc : nodes_[i].components) {
            if (!tc.info) continue;
            try {
                // A component whose creation throws is not added to the list, so its fields are
                // not applied either.
                components.push_back({&tc.info->create(*made[i]), &tc, i});
            } catch (const std::exception& e) {
                Log::error(file_ + ": " + nodes_[i].path + ": " + tc.type + ": could not be created: " + e.what());
            }
        }
    // Links of a template parsed without a library follow the library of the scene it is built in.
    BuildResolver resolver(made, library_ ? library_ : scene.templates());
    for (const Made& m : components) {
        for (const TemplateComponent::Field& f : m.data->fields) {
            try {
                f.info->set(*m.c, f.value, resolver);
            } catch (const std::exception& e) {
                Log::error(file_ + ": " + nodes_[m.node].path + ": " + m.data->type + "." + f.info->name + ": " + e.what());
            }
        }
        // Disabled only once its fields are set.
        if (!m.data->enabled) m.c->set_enabled(false);
    }
    // Nested templates; a template that (through others) contains itself stops at a fixed depth.
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        if (nodes_[i].template_name.empty()) continue;
        // The outermost build has depth 0, so with a limit of 8 the copies at depths 1 to 8 are
        // built and a ninth level is logged and left out. The object that holds the link stays,
        // without that child.
        if (depth >= kMaxNesting) {
            Log::error(file_ + ": " + nodes_[i].path + ": template: \"" + nodes_[i].template_name + "\" nested too deeply");
            continue;
        }
        TemplateRef inner = resolver.template_named(nodes_[i].template_name);
        if (!inner) continue;
        try {
            // Only a JsonTemplate can carry the depth on; other kinds of template are built
            // through the plain interface, which has no place for it.
            const auto* json_inner = dynamic_cast<const JsonTemplate*>(inner.get());
            GameObject& child = json_inner ? json_inner->build_nested(scene, &made[i]->transform(), depth + 1)
                                           : inner->build(scene, &made[i]->transform());
            // Drops the position the inner root was designed at, so the copy sits exactly on its
            // host object. An inner root at (5,0,0) under a host at (2,0,0) ends up at (2,0,0).
            // Its rotation and scale are kept.
            child.transform().set_local_position(glm::vec3(0.0f));
        } catch (const std::exception& e) {
            Log::error(file_ + ": " + nodes_[i].path + ": template: " + e.what());
        }
    }
    // Runs after the nested templates are in place, and from last to first, so children are
    // switched off before their parents.
    for (std::size_t i = nodes_.size(); i-- > 0;)
        if (!nodes_[i].active) made[i]->set_active(false);
    return *made[0];
}

}  // namespace engine
