/*
 * Checks template files and repairs their collision layers from the command line. Validate runs
 * Check_File on each file, which loads it and then applies the design rules, and prints the
 * findings by line. Fix_Ground_Layer works on the raw JSON instead, so that it can write the
 * document back. Both return an exit code and keep results on out, while the failure messages and
 * the problem total go to err.
 */
#include "game/content/Template_Validator.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/physics/Collider.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/LocatedJson.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/content/Design_Rules.h"

std::shared_ptr<engine::JsonTemplate> Template_Validator::Check_File(const std::string& file, engine::TemplateLibrary* library) {
    // A library brings its own registry; without one the game's registered types are used.
    const engine::ComponentRegistry& registry = library ? library->registry() : Content_Registration::Types();
    auto t = engine::JsonTemplate::load_file(file, registry, library);
    // The design rules run after the load because they skip fields the loader has already
    // reported.
    Design_Rules::Check(*t, library);
    return t;
}

int Template_Validator::Validate(const std::vector<std::string>& files, const std::string& content_dir, std::ostream& out,
                                 std::ostream& err) {
    if (files.empty()) {
        err << "obstacle-rush: --validate needs at least one template file\n";
        return 1;
    }
    // Declared outside the loop so the library outlives every template loaded through it, as
    // templates keep pointers to it. An empty content_dir leaves it null.
    std::shared_ptr<engine::TemplateLibrary> library = content_dir.empty() ? nullptr : Content_Registration::Make_Library(content_dir);
    std::size_t problems = 0, bad_files = 0;
    for (const std::string& file : files) {
        auto t = Check_File(file, library.get());
        std::vector<engine::TemplateProblem> sorted = t->problems();
        // Loader problems come before design problems in the list, so sorting mixes them by line.
        // The stable sort keeps the found order for problems on the same line.
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
        for (const auto& p : sorted) out << p.format() << '\n';
        problems += t->problems().size();
        if (!t->ok()) ++bad_files;
    }
    // Problems and files are counted apart: two problems in one file and one in another, out of
    // five, give "3 problems in 2 of 5 templates".
    if (problems > 0) {
        err << "obstacle-rush: " << problems << (problems == 1 ? " problem" : " problems") << " in " << bad_files << " of "
            << files.size() << (files.size() == 1 ? " template\n" : " templates\n");
        return 1;
    }
    out << "obstacle-rush: " << files.size() << (files.size() == 1 ? " template" : " templates") << " checked, no problems\n";
    return 0;
}

namespace {

using ojson = nlohmann::ordered_json;

// Works on unchecked JSON, so each shape is tested before use and malformed or unregistered
// components are passed over. The registry tag decides, so a new collider type is covered once it
// is registered with that tag.
bool has_collider(const ojson& node, const engine::ComponentRegistry& registry) {
    auto comps = node.find("components");
    if (comps == node.end() || !comps->is_array()) return false;
    for (const auto& c : *comps) {
        if (!c.is_object()) continue;
        auto type = c.find("type");
        if (type == c.end() || !type->is_string()) continue;
        const auto* info = registry.find(type->get<std::string>());
        if (info && info->has_tag(engine::Collider::kRegistryTag)) return true;
    }
    return false;
}

// Returns how many objects changed in this subtree, this node included.
int fix_node(ojson& node, const engine::ComponentRegistry& registry, int depth) {
    // The root is depth 0, so objects down to depth 64 are handled and deeper ones are left as
    // they are. This bounds the recursion.
    if (!node.is_object() || depth > 64) return 0;
    int changed = 0;
    if (has_collider(node, registry)) {
        auto layer = node.find("layer");
        // A missing layer, another name and a value that is not a string all differ from "Ground"
        // and are overwritten.
        if (layer == node.end() || *layer != "Ground") {
            node["layer"] = "Ground";
            ++changed;
        }
    }
    // Looked up only after the layer is set: ordered_json keeps its members in a vector, and
    // inserting one can invalidate iterators.
    auto children = node.find("children");
    if (children != node.end() && children->is_array())
        for (auto& child : *children) changed += fix_node(child, registry, depth + 1);
    return changed;
}

}  // namespace

int Template_Validator::Fix_Ground_Layer(const std::string& file, std::ostream& out, std::ostream& err) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        err << file << ":0: (file): cannot read the file\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    in.close();
    // Parse with lines first, so a broken file is reported like --validate does.
    engine::LocatedJson located;
    if (!located.parse(text.str())) {
        err << file << ":" << located.error_line() << ": (file): " << located.error_message() << '\n';
        return 1;
    }
    // The ordered form keeps each object's members in file order, so the rewrite does not shuffle
    // them. This parse throws on bad text, which is why the located parse has to succeed first.
    ojson doc = ojson::parse(text.str());
    if (!doc.is_object() || !doc.contains("root") || !doc["root"].is_object()) {
        err << file << ":1: (file): root: missing root object\n";
        return 1;
    }
    const int changed = fix_node(doc["root"], Content_Registration::Types(), 0);
    // With nothing to change the file is not touched, and the call still succeeds and reports 0
    // objects.
    if (changed > 0) {
        // Write beside and rename, so an interrupted write never leaves half a template.
        const std::string tmp = file + ".tmp";
        {
            // The inner block closes the stream before the rename below needs the finished file.
            std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
            o << doc.dump(2) << '\n';
            if (!o) {
                err << file << ":0: (file): cannot write " << tmp << '\n';
                std::remove(tmp.c_str());
                return 1;
            }
        }
        std::error_code ec;
        // Replaces an existing target. The error_code form reports failure without throwing, so
        // the temporary file can be removed.
        std::filesystem::rename(tmp, file, ec);
        if (ec) {
            err << file << ":0: (file): cannot replace the file: " << ec.message() << '\n';
            std::remove(tmp.c_str());
            return 1;
        }
    }
    out << "obstacle-rush: " << file << ": " << changed << (changed == 1 ? " object" : " objects") << " moved to the layer \"Ground\"\n";
    return 0;
}
