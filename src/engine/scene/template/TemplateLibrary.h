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
//
// A running game's library belongs to its engine (Engine::set_templates), and template links
// that name no library resolve through the scene's. The registry must outlive the library, and
// the library every template it parsed (they keep plain pointers to both).
class TemplateLibrary {
public:
    TemplateLibrary(std::string root_dir, const ComponentRegistry& registry);

    static bool valid_name(std::string_view name);

    // Null (and the problems logged once) when missing or invalid.
    TemplateRef get(const std::string& name);
    // The parsed file with its problems, even when invalid; null when the name is unusable or
    // the file is missing.
    std::shared_ptr<const JsonTemplate> load(const std::string& name);
    bool exists(const std::string& name) const;
    void add(const std::string& name, TemplateRef t);

    const std::string& root_dir() const { return root_; }
    const ComponentRegistry& registry() const { return *registry_; }

private:
    std::string root_;
    const ComponentRegistry* registry_;
    std::map<std::string, TemplateRef, std::less<>> code_;
    std::map<std::string, std::shared_ptr<const JsonTemplate>, std::less<>> files_;
    std::set<std::string, std::less<>> reported_;
};

}  // namespace engine
