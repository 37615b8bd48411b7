/*
 * Turns template names into shared templates, taken from code or from JSON files under the root
 * directory. get() looks at the code templates first and then goes through load(), which caches
 * what it parses by name. A set of reported names keeps a failing name from being logged on each
 * request.
 */
#include "engine/scene/template/TemplateLibrary.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/scene/template/JsonTemplate.h"

namespace engine {

TemplateLibrary::TemplateLibrary(std::string root_dir, const ComponentRegistry& registry)
    : root_(std::move(root_dir)), registry_(&registry) {}

// Splits at '/' and checks each part. The loop also runs when start equals the size, so "a/"
// yields a final empty part and fails, as does the leading empty part of "/a".
bool TemplateLibrary::valid_name(std::string_view name) {
    if (name.empty() || name.size() > 200) return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.';
            if (!ok) return false;
        }
        start = end + 1;
    }
    return true;
}

void TemplateLibrary::add(const std::string& name, TemplateRef t) { code_[name] = std::move(t); }

bool TemplateLibrary::exists(const std::string& name) const {
    if (code_.count(name) || files_.count(name)) return true;
    if (!valid_name(name)) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::path(root_) / (name + ".json"), ec);
}

std::shared_ptr<const JsonTemplate> TemplateLibrary::load(const std::string& name) {
    if (auto it = files_.find(name); it != files_.end()) return it->second;
    if (!valid_name(name)) return nullptr;
    std::filesystem::path file = std::filesystem::path(root_) / (name + ".json");
    std::error_code ec;
    // A missing file leaves no entry in files_, so a later call looks on disk again.
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    // Entered before parsing so a template that links to itself does not recurse.
    files_[name] = nullptr;
    auto t = JsonTemplate::load_file(file.string(), *registry_, this);
    files_[name] = t;
    return t;
}

TemplateRef TemplateLibrary::get(const std::string& name) {
    if (auto it = code_.find(name); it != code_.end()) return it->second;
    auto t = load(name);
    if (!t) {
        // A null entry in files_, such as the placeholder of a template still being parsed, is not
        // reported as missing.
        if (!files_.count(name) && reported_.insert(name).second) Log::error("template \"" + name + "\" not found in " + root_);
        return nullptr;
    }
    if (!t->ok()) {
        if (reported_.insert(name).second)
            for (auto& p : t->problems()) Log::error(p.format());
        return nullptr;
    }
    return t;
}

}  // namespace engine
