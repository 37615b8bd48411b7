

/*
 * Holds the lookups behind the registry: component types by name or by C++ type, their fields, and
 * the value names of enums. Types live in a map keyed by name, so a search by name uses the map
 * while a search by C++ type walks it. Most lookups return pointers into the registry's own
 * storage, and null when nothing matches.
 */
#include "engine/scene/template/ComponentRegistry.h"
#include <algorithm>

namespace engine {

const std::pair<std::string, int>* EnumInfo::find(std::string_view value_name) const {
    for (auto& v : values)
        if (v.first == value_name) return &v;
    return nullptr;
}

// If two names share a value, the one listed first is returned.
const std::pair<std::string, int>* EnumInfo::find(int value) const {
    for (auto& v : values)
        if (v.second == value) return &v;
    return nullptr;
}

const FieldInfo* ComponentType::field(std::string_view name) const {
    for (auto& f : fields_)
        if (f.name == name) return &f;
    return nullptr;
}

bool ComponentType::has_tag(std::string_view tag) const {
    return std::find(tags_.begin(), tags_.end(), tag) != tags_.end();
}

ComponentType& ComponentRegistry::slot(const std::string& name, std::type_index type) {
    auto& entry = types_[name];
    // Registering a name again for the same C++ type reuses the object, so pointers to it stay
    // valid. A different type replaces it, and pointers to the old one must not be used
    // afterwards.
    if (!entry || entry->type_ != type) entry = std::make_unique<ComponentType>();
    entry->name_ = name;
    entry->type_ = type;
    return *entry;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
    // A type registered under two names is found under the one that sorts first.
    for (auto& [name, t] : types_)
        if (t->type() == type) return t.get();
    return nullptr;
}

const EnumInfo* ComponentRegistry::find_enum(std::type_index type) const {
    auto it = enums_.find(type);
    return it == enums_.end() ? nullptr : &it->second;
}

std::string ComponentRegistry::name_of(const Component& c) const {
    const ComponentType* t = find(std::type_index(typeid(c)));
    return t ? t->name() : std::string();
}

std::vector<const ComponentType*> ComponentRegistry::types() const {
    std::vector<const ComponentType*> out;
    for (auto& [name, t] : types_) out.push_back(t.get());
    return out;
}

}  // namespace engine
