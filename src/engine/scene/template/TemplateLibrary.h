#pragma once
#include <map>
#include <set>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

class JsonTemplate;

// Templates by name: "hazards/laser_arm" is <root>/hazards/laser_arm.json. Each file is parsed
// once and shared; code templates can be added under a name too. Names are confined to the root
// (letters, digits, '_', '-', '/' between parts; no "..", no absolute paths).
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::string root_dir, const ComponentRegistry& registry = ComponentRegistry::global());

    // The library template links use when a template names none; may be null.
    static TemplateLibrary* global();
    static void set_global(TemplateLibrary* library);

    // A library for that root that lives as long as the program, for templates that outlive
    // their loader (JsonTemplates keep a plain pointer to the library their links use).
    static TemplateLibrary& shared(const std::string& root_dir);

    static bool valid_name(std::string_view name);

    // Null (and the problems logged once) when missing or invalid.
    TemplateRef get(const std::string& name);
    // The parsed file with its problems, even when invalid; null when the name is unusable or
    // the file is missing.
    std::shared_ptr<const JsonTemplate> load(const std::string& name);
    bool exists(const std::string& name) const;
    void add(const std::string& name, TemplateRef t);

    const std::string& root_dir() const { return root_; }

private:
    std::string root_;
    const ComponentRegistry* registry_;
    std::map<std::string, TemplateRef, std::less<>> code_;
    std::map<std::string, std::shared_ptr<const JsonTemplate>, std::less<>> files_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
