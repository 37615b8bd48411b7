/*
 * Turns JSON text into a flat array of nodes that refer to one another by index, and collects
 * problems in the same template object instead of stopping at the first one. Control runs from the
 * text to a located document, then recursively through objects, their components and their fields,
 * with a JSON pointer passed down so that a problem can be given a line. A link can name an object
 * that comes later in the text, so links are queued while nodes are read and turned into node
 * indices in a final pass. Text that does not parse yields one problem and adds no nodes.
 */
#include "engine/scene/template/JsonTemplateParser.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Layers.h"
#include "engine/scene/template/TemplateLibrary.h"

namespace engine {

using nlohmann::json;

// Appends to pending_ and to the nodes without clearing either, and follow() takes node 0 for the
// root, so one parser and its template handle one text. Links are resolved last because
// parse_node() has by then added the nodes they can point to.
void JsonTemplateParser::run(std::string_view text) {
    if (!doc_.parse(text)) {
        t_.problems_.push_back({t_.file_, doc_.error_line(), "", "", doc_.error_message()});
        return;
    }
    const json& top = doc_.root();
    if (!top.is_object()) {
        top_problem("", "", "expected an object with a \"root\" object");
        return;
    }
    // The keys are checked before the root is looked up, so a bad name or an unknown key is
    // reported even when there is no root to read.
    for (auto& [key, value] : top.items()) {
        std::string ptr = LocatedJson::child_pointer("", key);
        if (key == "name") {
            if (value.is_string() && !value.get<std::string>().empty())
                t_.name_ = value.get<std::string>();
            else
                top_problem(ptr, "name", "expected a non-empty string");
        } else if (key == "root") {
            if (!value.is_object()) top_problem(ptr, "root", "expected an object");
        } else if (!is_note(key)) {
            top_problem(ptr, key, "unknown property");
        }
    }
    auto root = top.find("root");
    if (root == top.end()) {
        top_problem("", "root", "missing root object");
        return;
    }
    // A root of the wrong type was already reported in the loop above, so this leaves without a
    // second problem.
    if (!root->is_object()) return;
    parse_node(*root, "/root", -1);
    resolve_links();
}

// For problems outside any node, so the object path stays empty. An empty ptr means the whole
// document and gives the line where its top value starts.
void JsonTemplateParser::top_problem(const std::string& ptr, std::string field, std::string message) {
    t_.problems_.push_back({t_.file_, doc_.line_of(ptr), "", std::move(field), std::move(message)});
}

// The node must already be in nodes_, since its path is read from there. That is why parse_node()
// adds a node before it reports anything about it.
void JsonTemplateParser::problem(int node, const std::string& ptr, std::string field, std::string message) {
    t_.problems_.push_back({t_.file_, doc_.line_of(ptr), t_.nodes_[node].path, std::move(field), std::move(message)});
}

// Writes components as it goes, so after a false return out can hold some of the new numbers and
// has to be dropped: [1, "x", 3] sets the first component to 1 and then fails.
bool JsonTemplateParser::read_vec(const json& j, int n, glm::vec4& out) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        if (!std::isfinite(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

bool JsonTemplateParser::read_int(const json& j, long long& out) {
    // The library stores integers without a minus sign as unsigned. They are compared before the
    // conversion because it could wrap: 18446744073709551615 would become -1 and pass the range
    // test below.
    if (j.is_number_unsigned()) {
        const auto u = j.get<json::number_unsigned_t>();
        if (u > static_cast<json::number_unsigned_t>(INT32_MAX)) return false;
        out = static_cast<long long>(u);
        return true;
    }
    // Integers written with a minus sign get here. Callers must have checked is_number_integer():
    // get() would truncate a float and throw on a string.
    out = j.get<long long>();
    return out >= INT32_MIN && out <= INT32_MAX;
}

bool JsonTemplateParser::read_colour(const json& j, glm::vec4& out) {
    // All ones to begin with, so alpha stays 1 when a string has three pairs of digits.
    out = glm::vec4(1.0f);
    if (j.is_array()) return read_vec(j, static_cast<int>(j.size()), out) && (j.size() == 3 || j.size() == 4);
    if (!j.is_string()) return false;
    const std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    // Reads the digits after '#' in pairs; i / 2 maps a pair starting at 1, 3, 5 or 7 to component
    // 0, 1, 2 or 3. "#FF8000" gives 255, 128 and 0, stored as 1.0, about 0.502 and 0.0. The length
    // test above ensures whole pairs, so s[k] stays inside the string.
    for (std::size_t i = 1; i < s.size(); i += 2) {
        int v = 0;
        for (std::size_t k = i; k < i + 2; ++k) {
            char c = s[k];
            int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (d < 0) return false;
            v = v * 16 + d;
        }
        out[static_cast<int>(i / 2)] = static_cast<float>(v) / 255.0f;
    }
    return true;
}

// A break leads to the shared "expected ..." message at the end and means the JSON type or shape
// is wrong; a direct return with text gives a more specific reason. For a list field this runs
// once per entry. After an error out may be partly filled, and parse_fields() discards it.
std::string JsonTemplateParser::decode(const FieldInfo& f, const json& j, FieldValue& out) {
    out.kind = f.kind;
    switch (f.kind) {
        case FieldKind::Bool:
            if (!j.is_boolean()) break;
            out.b = j.get<bool>();
            return {};
        case FieldKind::Int: {
            if (!j.is_number_integer()) break;
            long long v = 0;
            if (!read_int(j, v)) return "integer out of range";
            out.i = static_cast<int>(v);
            return {};
        }
        case FieldKind::Float: {
            if (!j.is_number()) break;
            double d = j.get<double>();
            // The bound lies just below the largest float, about 3.4e38, so the cast cannot
            // overflow: 1e39 fits a double but is refused here.
            if (!std::isfinite(d) || std::fabs(d) > 3.0e38) return "number out of range";
            out.f = static_cast<float>(d);
            return {};
        }
        case FieldKind::String:
            if (!j.is_string()) break;
            out.s = j.get<std::string>();
            return {};
        case FieldKind::Vec2:
            if (!read_vec(j, 2, out.v)) break;
            return {};
        case FieldKind::Vec3:
            if (!read_vec(j, 3, out.v)) break;
            return {};
        case FieldKind::Colour:
            if (!read_colour(j, out.v)) break;
            return {};
        case FieldKind::Enum: {
            // info is null when the registry has no names for this enum type. A name is then
            // refused, as nothing can translate it, and an integer is taken without a membership
            // check. When names are known, both spellings fill in s and i.
            const EnumInfo* info = registry_.find_enum(f.enum_type);
            if (j.is_string()) {
                if (!info) return "enum values of this field have no names; write the integer";
                auto* v = info->find(j.get<std::string>());
                if (!v) return "unknown " + info->name + " value \"" + j.get<std::string>() + "\"";
                out.s = v->first;
                out.i = v->second;
                return {};
            }
            if (!j.is_number_integer()) break;
            long long v = 0;
            if (!read_int(j, v)) return "integer out of range";
            if (info && !info->find(static_cast<int>(v))) return "no " + info->name + " value " + std::to_string(v);
            out.i = static_cast<int>(v);
            if (info) out.s = info->find(out.i)->first;
            return {};
        }
        case FieldKind::ObjectLink:
        case FieldKind::TransformLink:
        case FieldKind::ComponentLink:
            // null means no target and leaves s unset, whereas an empty string is refused.
            // parse_fields() relies on this: a non-empty s means there is a path to resolve.
            if (j.is_null()) {
                out.target = -1;
                return {};
            }
            if (!j.is_string() || j.get<std::string>().empty()) break;
            out.s = j.get<std::string>();
            return {};
        case FieldKind::TemplateLink: {
            if (j.is_null()) return {};
            if (!j.is_string()) break;
            out.s = j.get<std::string>();
            // The form of the name is checked with or without a library; whether the template
            // exists is checked only when a library was given.
            if (!TemplateLibrary::valid_name(out.s)) return "invalid template name \"" + out.s + "\"";
            if (library_ && !library_->exists(out.s)) return "unknown template \"" + out.s + "\"";
            return {};
        }
    }
    return std::string("expected ") + field_kind_name(f.kind);
}

bool JsonTemplateParser::is_object_link(FieldKind k) {
    return k == FieldKind::ObjectLink || k == FieldKind::TransformLink || k == FieldKind::ComponentLink;
}

void JsonTemplateParser::parse_fields(int node, int comp, const ComponentType& type, const json& fields, const std::string& ptr) {
    const std::string label_prefix = type.name() + ".";
    for (auto& [key, value] : fields.items()) {
        std::string fptr = LocatedJson::child_pointer(ptr, key);
        if (is_note(key)) continue;
        const FieldInfo* info = type.field(key);
        if (!info) {
            problem(node, fptr, label_prefix + key, "unknown field");
            continue;
        }
        TemplateComponent::Field field;
        field.info = info;
        field.line = doc_.line_of(fptr);
        field.value.kind = info->kind;
        field.value.is_list = info->is_list;
        // Links wait here until the whole field has decoded. Queued directly, they would outlive a
        // field that is then dropped, and their field index would lead to another field or past
        // the end.
        std::vector<PendingLink> links;
        // The position this field takes if it is kept. Nothing else is added to the component
        // before the push_back at the end of the loop, so the index holds.
        const int field_index = static_cast<int>(t_.nodes_[node].components[comp].fields.size());
        bool good = true;
        if (info->is_list) {
            if (!value.is_array()) {
                problem(node, fptr, label_prefix + key, std::string("expected a list of ") + field_kind_name(info->kind));
                continue;
            }
            for (std::size_t i = 0; i < value.size(); ++i) {
                std::string iptr = LocatedJson::child_pointer(fptr, i);
                FieldValue item;
                // A single link may be null, but a null list entry is not allowed. decode() would
                // accept it for these kinds, so it has to be caught first.
                std::string err = value[i].is_null() && (is_object_link(info->kind) || info->kind == FieldKind::TemplateLink)
                                      ? std::string("empty entry in the list")
                                      : decode(*info, value[i], item);
                if (!err.empty()) {
                    problem(node, iptr, label_prefix + key + "[" + std::to_string(i) + "]", err);
                    // The loop goes on so that later bad entries are reported too, although one
                    // failure already costs the whole field. In a field that is kept, item
                    // positions therefore equal the JSON indexes.
                    good = false;
                    continue;
                }
                if (is_object_link(info->kind))
                    links.push_back({node, comp, field_index, static_cast<int>(field.value.items.size()), iptr});
                field.value.items.push_back(std::move(item));
            }
        } else {
            std::string err = decode(*info, value, field.value);
            if (!err.empty()) {
                problem(node, fptr, label_prefix + key, err);
                continue;
            }
            if (is_object_link(info->kind) && !field.value.s.empty()) links.push_back({node, comp, field_index, -1, fptr});
        }
        if (!good) continue;
        for (auto& l : links) pending_.push_back(std::move(l));
        t_.nodes_[node].components[comp].fields.push_back(std::move(field));
    }
}

void JsonTemplateParser::parse_component(int node, const json& j, const std::string& ptr) {
    if (!j.is_object()) {
        problem(node, ptr, "components", "expected an object with a \"type\"");
        return;
    }
    auto type_it = j.find("type");
    if (type_it == j.end() || !type_it->is_string()) {
        problem(node, ptr, "components", "component without a \"type\" name");
        return;
    }
    const std::string type_name = type_it->get<std::string>();
    const ComponentType* type = registry_.find(type_name);
    // Without a known type there are no field descriptions to decode against, so the whole
    // component is dropped and its fields are not looked at. A bad "enabled" or a bad field
    // further down costs only that value.
    if (!type) {
        problem(node, LocatedJson::child_pointer(ptr, "type"), type_name, "unknown component type");
        return;
    }
    TemplateComponent c;
    c.type = type_name;
    // A plain pointer handed out by the registry, like field.info in parse_fields(), so the
    // registry's entry has to outlive any use of it.
    c.info = type;
    c.line = doc_.line_of(LocatedJson::child_pointer(ptr, "type"));
    for (auto& [key, value] : j.items()) {
        std::string kptr = LocatedJson::child_pointer(ptr, key);
        if (key == "type" || key == "fields" || is_note(key)) continue;
        if (key == "enabled") {
            if (value.is_boolean())
                c.enabled = value.get<bool>();
            else
                problem(node, kptr, type_name + ".enabled", "expected a boolean");
        } else {
            problem(node, kptr, type_name + "." + key, "unknown property (fields go inside \"fields\")");
        }
    }
    auto& comps = t_.nodes_[node].components;
    // Added before its fields are read, because parse_fields() reaches it by index. That index
    // counts accepted components and falls behind the JSON index once an earlier entry was
    // refused.
    comps.push_back(std::move(c));
    auto fields = j.find("fields");
    if (fields == j.end()) return;
    std::string fptr = LocatedJson::child_pointer(ptr, "fields");
    if (!fields->is_object()) {
        problem(node, fptr, type_name + ".fields", "expected an object");
        return;
    }
    parse_fields(node, static_cast<int>(comps.size()) - 1, *type, *fields, fptr);
}

void JsonTemplateParser::parse_node(const json& j, const std::string& ptr, int parent) {
    const std::string parent_path = parent < 0 ? std::string() : t_.nodes_[parent].path;
    TemplateNode n;
    n.parent = parent;
    n.line = doc_.line_of(ptr);
    auto name_it = j.find("name");
    // follow() splits link paths at '/' and reads "." as the root, so neither can serve as a name.
    // A node with a bad name is kept as "?", so its contents are still checked and its problems
    // have a path.
    bool name_ok = name_it != j.end() && name_it->is_string() && !name_it->get<std::string>().empty() &&
                   name_it->get<std::string>().find('/') == std::string::npos && name_it->get<std::string>() != ".";
    n.name = name_ok ? name_it->get<std::string>() : std::string("?");
    // A child Wheel of the root Car gets "Car/Wheel". Names are never empty after the "?"
    // fallback, so an empty parent path means this is the root.
    n.path = parent_path.empty() ? n.name : parent_path + "/" + n.name;
    const int index = static_cast<int>(t_.nodes_.size());
    // A parent is added before its children, so its index is lower than theirs and the root gets
    // 0. From here on the node is addressed by index, since adding further nodes can invalidate
    // references.
    t_.nodes_.push_back(std::move(n));
    if (parent >= 0) t_.nodes_[parent].children.push_back(index);
    if (!name_ok)
        problem(index, name_it == j.end() ? ptr : LocatedJson::child_pointer(ptr, "name"), "name",
                name_it == j.end() ? "missing object name" : "expected a non-empty name without '/'");

    // The loop only remembers these two lists. They are read after it, so the node's own
    // properties are settled and its components done before child nodes are added, whatever order
    // the keys come in.
    const json* components = nullptr;
    const json* children = nullptr;
    for (auto& [key, value] : j.items()) {
        std::string kptr = LocatedJson::child_pointer(ptr, key);
        TemplateNode& node = t_.nodes_[index];
        glm::vec4 v(0.0f);
        // The name was handled before the loop and notes are ignored; the empty branch keeps both
        // from being reported as unknown.
        if (key == "name" || is_note(key)) {
        } else if (key == "tag") {
            if (value.is_string() && !value.get<std::string>().empty())
                node.tag = value.get<std::string>();
            else
                problem(index, kptr, key, "expected a non-empty string");
        } else if (key == "layer") {
            // Stays -1 unless a known name or an integer from 0 to kCount - 1 replaces it, so one
            // test covers every failure. The layer name is then looked up from the number, which
            // fills it in for both spellings.
            int layer = -1;
            if (value.is_string()) layer = registry_.layers().name_to_layer(value.get<std::string>());
            if (value.is_number_integer() && value.get<long long>() >= 0 && value.get<long long>() < Layers::kCount)
                layer = value.get<int>();
            if (layer < 0) {
                problem(index, kptr, key,
                        value.is_string() ? "unknown layer \"" + value.get<std::string>() + "\"" : std::string("expected a layer name"));
            } else {
                node.layer = layer;
                node.layer_name = registry_.layers().layer_to_name(layer);
            }
        } else if (key == "active") {
            if (value.is_boolean())
                node.active = value.get<bool>();
            else
                problem(index, kptr, key, "expected a boolean");
        } else if (key == "position" || key == "euler" || key == "scale") {
            // Read into a scratch vector, so a bad array leaves the node's own value as it was.
            if (!read_vec(value, 3, v)) {
                problem(index, kptr, key, "expected an array of 3 numbers");
                continue;
            }
            (key == "position" ? node.position : key == "euler" ? node.euler : node.scale) = glm::vec3(v);
        } else if (key == "template") {
            std::string err;
            if (!value.is_string())
                err = "expected a template name";
            else if (!TemplateLibrary::valid_name(value.get<std::string>()))
                err = "invalid template name \"" + value.get<std::string>() + "\"";
            else if (library_ && !library_->exists(value.get<std::string>()))
                err = "unknown template \"" + value.get<std::string>() + "\"";
            if (err.empty()) {
                node.template_name = value.get<std::string>();
                node.template_line = doc_.line_of(kptr);
            }
            else
                problem(index, kptr, key, err);
        } else if (key == "components") {
            if (value.is_array())
                components = &value;
            else
                problem(index, kptr, key, "expected a list of components");
        } else if (key == "children") {
            if (value.is_array())
                children = &value;
            else
                problem(index, kptr, key, "expected a list of objects");
        } else {
            problem(index, kptr, key, "unknown property");
        }
    }
    if (components) {
        std::string cptr = LocatedJson::child_pointer(ptr, "components");
        for (std::size_t i = 0; i < components->size(); ++i)
            parse_component(index, (*components)[i], LocatedJson::child_pointer(cptr, i));
    }
    if (children) {
        std::string cptr = LocatedJson::child_pointer(ptr, "children");
        for (std::size_t i = 0; i < children->size(); ++i) {
            const json& child = (*children)[i];
            std::string chptr = LocatedJson::child_pointer(cptr, i);
            if (!child.is_object()) {
                problem(index, chptr, "children", "expected an object");
                continue;
            }
            // depth_ is 0 while the root is read, so 64 levels below it are accepted and an object
            // on the 65th is reported and skipped. This bounds the recursion.
            if (depth_ >= kMaxDepth) {
                problem(index, chptr, "children", "objects nested too deeply");
                continue;
            }
            ++depth_;
            parse_node(child, chptr, index);
            --depth_;
        }
    }
}

// Goes down one child name at a time from node 0, whose own name is not part of a link: with the
// nodes Car/Body/Door, the door is "Body/Door". out stays -1 unless the whole path was found.
std::string JsonTemplateParser::follow(const std::string& path, int& out) const {
    out = -1;
    if (path == ".") {
        out = 0;
        return {};
    }
    int at = 0;
    std::size_t start = 0;
    // The <= lets a trailing slash be noticed: in "Body/" the second pass starts at 5, equal to
    // the size, and finds an empty part. For "Body" start becomes 5, past the size of 4, and the
    // loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        std::string_view part(path.data() + start, end - start);
        if (part.empty()) return "broken link \"" + path + "\": empty path part";
        int found = -1;
        for (int c : t_.nodes_[at].children)
            if (t_.nodes_[c].name == part) {
                // The search goes on after a first match because siblings may share a name. That
                // is an error only for a link whose path uses the shared name.
                if (found >= 0) return "ambiguous link \"" + path + "\": two objects named \"" + std::string(part) + "\"";
                found = c;
            }
        if (found < 0) return "broken link \"" + path + "\": no object at that path";
        at = found;
        start = end + 1;
    }
    out = at;
    return {};
}

void JsonTemplateParser::resolve_links() {
    for (const PendingLink& l : pending_) {
        auto& field = t_.nodes_[l.node].components[l.component].fields[l.field];
        // These references hold for the whole step, since this pass adds no nodes, components or
        // fields.
        FieldValue& v = l.item < 0 ? field.value : field.value.items[l.item];
        const std::string label = t_.nodes_[l.node].components[l.component].type + "." + field.info->name +
                                  (l.item < 0 ? std::string() : "[" + std::to_string(l.item) + "]");
        int target = -1;
        std::string err = follow(v.s, target);
        // A component link needs more than an existing object: one of the object's components must
        // pass the field's accepts test. The stored target is still the node's index, not the
        // component's.
        if (err.empty() && field.info->kind == FieldKind::ComponentLink) {
            bool found = false;
            for (auto& c : t_.nodes_[target].components)
                if (c.info && field.info->accepts && field.info->accepts(*c.info)) found = true;
            if (!found) {
                const ComponentType* want = registry_.find(field.info->target_type);
                err = "broken link \"" + v.s + "\": that object has no " +
                      (want ? want->name() : std::string("component of the linked type"));
            }
        }
        if (!err.empty()) {
            problem(l.node, l.pointer, label, err);
            // The field stays in the template with its path text; -1 is the same target a null
            // link gets.
            v.target = -1;
            continue;
        }
        v.target = target;
    }
}

}  // namespace engine
