#pragma once
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/LocatedJson.h"

namespace engine {

class TemplateLibrary;

// Reads one template document into nodes, decoding every field against the registry and
// reporting each problem with its line, object path and field. Used by JsonTemplate::parse only.
class JsonTemplateParser {
public:
    JsonTemplateParser(JsonTemplate& t, const ComponentRegistry& registry, TemplateLibrary* library)
        : t_(t), registry_(registry), library_(library) {}

    void run(std::string_view text);

private:
    struct PendingLink {
        int node, component, field, item;  // item -1 for a single value
        std::string pointer;
    };

    static bool is_note(const std::string& key) { return !key.empty() && key[0] == '_'; }

    void top_problem(const std::string& ptr, std::string field, std::string message);
    void problem(int node, const std::string& ptr, std::string field, std::string message);
    static bool read_vec(const nlohmann::json& j, int n, glm::vec4& out);

    // An integer that fits the int fields hold.
    static bool read_int(const nlohmann::json& j, long long& out);
    static bool read_colour(const nlohmann::json& j, glm::vec4& out);

    // Decodes one scalar value of the field's kind; returns an error message or "".
    std::string decode(const FieldInfo& f, const nlohmann::json& j, FieldValue& out);
    static bool is_object_link(FieldKind k);

    void parse_fields(int node, int comp, const ComponentType& type, const nlohmann::json& fields, const std::string& ptr);
    void parse_component(int node, const nlohmann::json& j, const std::string& ptr);

    void parse_node(const nlohmann::json& j, const std::string& ptr, int parent);

    // Follows a link path from the root; reports "" or why it is broken.
    std::string follow(const std::string& path, int& out) const;
    void resolve_links();

    static constexpr int kMaxDepth = 64;
    JsonTemplate& t_;
    const ComponentRegistry& registry_;
    TemplateLibrary* library_;
    LocatedJson doc_;
    std::vector<PendingLink> pending_;
    int depth_ = 0;
};

}  // namespace engine
