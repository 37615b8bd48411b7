/*
 * Loads five JSON files in turn from one folder into a Data_Manager's assets. One Reader serves
 * them all: open parses a file and remembers its name, and the calls after it put that name in the
 * problems they record, so a file's fields must be read before the next one is opened. Problems do
 * not stop the load. A file that cannot be used becomes a null document, which the name readers
 * turn into empty results, and the collected lines go back to the caller.
 */
#include "game/foundation/Catalogue_Loader.h"

#include <filesystem>
#include <fstream>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "game/foundation/Data_Manager.h"

namespace {

using nlohmann::json;

// Holds a reference to the caller's problem list, so that list must outlive the reader.
class Reader {
public:
    Reader(std::filesystem::path dir, std::vector<std::string>& problems) : dir_(std::move(dir)), problems_(problems) {}

    // Null document when the file is missing or not a JSON object.
    json open(const std::string& file) {
        // Set before the first check that can fail, because problem() builds its path from it.
        file_ = file;
        std::ifstream in(dir_ / file);
        if (!in) {
            problem("", "file missing");
            return json();
        }
        // The false turns parse exceptions off: malformed text comes back as a discarded value,
        // which is not an object and so fails the test below.
        json doc = json::parse(in, nullptr, false);
        if (!doc.is_object()) {
            problem("", doc.is_discarded() ? "not valid JSON" : "not a JSON object");
            return json();
        }
        return doc;
    }

    std::vector<std::string> names(const json& doc, const char* field) {
        std::vector<std::string> out;
        // A failed open has been reported already, so its document adds no second line per field.
        if (!doc.is_object()) return out;
        auto it = doc.find(field);
        if (it == doc.end()) {
            problem(field, "missing");
            return out;
        }
        if (!it->is_array()) {
            problem(field, "must be an array of names");
            return out;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& v = (*it)[i];
            if (v.is_string()) out.push_back(v.get<std::string>());
            else problem(std::string(field) + "[" + std::to_string(i) + "]", "must be a name");
        }
        return out;
    }

    std::string name(const json& doc, const char* field) {
        if (!doc.is_object()) return {};
        auto it = doc.find(field);
        if (it == doc.end() || !it->is_string()) {
            problem(field, "must be a name");
            return {};
        }
        return it->get<std::string>();
    }

    // A false result may leave out partly overwritten, so use it only after true.
    bool color(const json& v, const std::string& field, glm::vec4& out) {
        if (!v.is_array() || (v.size() != 3 && v.size() != 4)) {
            problem(field, "must be [r, g, b] or [r, g, b, a] in 0..1");
            return false;
        }
        // Starting from ones gives a three-number colour full alpha: [1, 0.5, 0] becomes (1, 0.5,
        // 0, 1).
        out = glm::vec4(1.0f);
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!v[i].is_number() || v[i].get<double>() < 0.0 || v[i].get<double>() > 1.0) {
                problem(field, "components must be numbers in 0..1");
                return false;
            }
            out[static_cast<int>(i)] = v[i].get<float>();
        }
        return true;
    }

    void problem(const std::string& field, const std::string& what) {
        std::string line = "catalogue " + (dir_ / file_).string();
        if (!field.empty()) line += ": " + field;
        line += ": " + what;
        engine::Log::error(line);
        problems_.push_back(line);
    }

private:
    std::filesystem::path dir_;
    std::string file_;
    std::vector<std::string>& problems_;
};

}  // namespace

// The asset objects inside the manager must exist already, since they are dereferenced without a
// check.
std::vector<std::string> Catalogue_Loader::Load(Data_Manager& m, const std::string& catalogue_dir) {
    std::vector<std::string> problems;
    Reader r(catalogue_dir, problems);

    const json effects = r.open("effects.json");
    m.m_Data_Effect->m_Pref_All_Effect_Refereces = r.names(effects, "m_Pref_All_Effect_Refereces");

    const json skins = r.open("skins.json");
    m.m_Data_Prefaps->m_Prefap_Skin_Character = r.names(skins, "m_Prefap_Skin_Character");

    const json emoji = r.open("emoji.json");
    // Without a usable file the emoji asset is left as it was, while the other assets are
    // overwritten with empty lists.
    if (emoji.is_object()) {
        Data_Emoji& e = *m.m_Data_Emoji;
        e.m_Pref_Canvas_Emoji = r.name(emoji, "m_Pref_Canvas_Emoji");
        e.m_Icon_Emoji_Happy = r.names(emoji, "m_Icon_Emoji_Happy");
        e.m_Icon_Emoji_Sad = r.names(emoji, "m_Icon_Emoji_Sad");
        e.m_Effect_Emoji_Happy = r.names(emoji, "m_Effect_Emoji_Happy");
        e.m_Effect_Emoji_Sad = r.names(emoji, "m_Effect_Emoji_Sad");
    }

    const json sprites = r.open("sprites.json");
    m.m_Data_Icons->m_Icons = r.names(sprites, "m_Icons");

    const json tiles = r.open("tile_materials.json");
    // Cleared before the file is judged, so a repeated load does not append to the old materials.
    m.m_Mat_Tile_Bridge.clear();
    if (tiles.is_object()) {
        auto it = tiles.find("m_Mat_Tile_Bridge");
        if (it == tiles.end() || !it->is_array()) {
            r.problem("m_Mat_Tile_Bridge", "must be an array of materials");
        } else {
            for (std::size_t i = 0; i < it->size(); ++i) {
                const json& v = (*it)[i];
                const std::string field = "m_Mat_Tile_Bridge[" + std::to_string(i) + "]";
                glm::vec4 c(1.0f);
                // The order of the tests matters: [] on a const json needs an existing key, so
                // contains("name") must come before v["name"].
                const bool shaped = v.is_object() && v.contains("name") && v["name"].is_string() && v.contains("color");
                if (!shaped) r.problem(field, "must be {\"name\": ..., \"color\": [r, g, b, a]}");
                if (shaped && r.color(v["color"], field + ".color", c)) {
                    m.m_Mat_Tile_Bridge.push_back(engine::Material::create(v["name"].get<std::string>(), c));
                } else {
                    // A loud stand-in keeps the later entries at their Status_Button index.
                    m.m_Mat_Tile_Bridge.push_back(engine::Material::create("Missing_Material", glm::vec4(1, 0, 1, 1)));
                }
            }
        }
    }
    return problems;
}
