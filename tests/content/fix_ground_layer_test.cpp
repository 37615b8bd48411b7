/*
 * These tests run the ground layer fix on real files in the temp folder and read the result back
 * from disk. Each test writes a world, calls Fix_Ground_Layer on its path, then checks the return
 * code, the text of the two streams and what the file now holds. A sound world goes through the
 * layers helper, so the whole tree is compared at once, while a broken one must come back byte for
 * byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "game/content/Template_Validator.h"

namespace fs = std::filesystem;

namespace {

// Owns one temp file for its lifetime. The name depends on the process id alone, so two alive in
// the same process would share a file; each test keeps just one at a time.
struct Scratch_File {
    fs::path path;
    explicit Scratch_File(const std::string& text) {
        path = fs::temp_directory_path() / ("or_fix_" + std::to_string(::getpid()) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the validator opens it.
        std::ofstream(path) << text;
    }
    ~Scratch_File() { fs::remove(path); }
    std::string read() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Layers by object name, walking the whole tree.
void layers(const nlohmann::json& node, std::map<std::string, std::string>& out) {
    // An object with no layer key is recorded as "Default". Entries are keyed by name alone, so a
    // repeated name would overwrite the earlier one; the names in the test world are all
    // different.
    out[node.value("name", "")] = node.value("layer", "Default");
    for (const auto& c : node.value("children", nlohmann::json::array())) layers(c, out);
}

}  // namespace

TEST(FixGroundLayer, EveryObjectWithAColliderMovesToGroundAndNothingElse) {
    Scratch_File f(R"({"root": {"name": "Root", "layer": "UI", "children": [
        {"name": "Floor", "components": [{"type": "BoxCollider"}, {"type": "MeshRenderer"}]},
        {"name": "Ball", "layer": "Obstacle", "components": [{"type": "SphereCollider", "fields": {"radius": 2}}],
         "children": [{"name": "Decor", "layer": "UI", "components": [{"type": "MeshRenderer"}]},
                      {"name": "Pole", "components": [{"type": "CapsuleCollider"}]}]},
        {"name": "Already", "layer": "Ground", "components": [{"type": "BoxCollider", "fields": {"is_trigger": true}}]}
    ]}})");
    std::ostringstream out, err;
    ASSERT_EQ(Template_Validator::Fix_Ground_Layer(f.path.string(), out, err), 0) << err.str();
    // Floor, Ball and Pole make the three. Already has a collider too, but it starts on Ground and
    // so isn't counted as moved.
    EXPECT_NE(out.str().find("3 objects moved to the layer \"Ground\""), std::string::npos) << out.str();

    std::map<std::string, std::string> got;
    layers(nlohmann::json::parse(f.read())["root"], got);
    const std::map<std::string, std::string> expected{{"Root", "UI"},   {"Floor", "Ground"}, {"Ball", "Ground"},
                                                      {"Decor", "UI"},  {"Pole", "Ground"},  {"Already", "Ground"}};
    EXPECT_EQ(got, expected);
    // The rewritten file keeps its fields and still loads.
    EXPECT_NE(f.read().find("\"radius\": 2"), std::string::npos);
    std::ostringstream vout, verr;
    EXPECT_EQ(Template_Validator::Validate({f.path.string()}, "", vout, verr), 0) << vout.str();
}

TEST(FixGroundLayer, BrokenFileIsReportedAndLeftUntouched) {
    // One text per way to fail: a syntax error, an object with no root, and a top level that is
    // not an object.
    for (const char* text : {"{\"root\": {\"name\": \"R\",\n \"children\": [}}", "{\"name\": \"no root\"}", "[]"}) {
        Scratch_File f(text);
        std::ostringstream out, err;
        EXPECT_EQ(Template_Validator::Fix_Ground_Layer(f.path.string(), out, err), 1) << text;
        EXPECT_EQ(f.read(), text);
        EXPECT_NE(err.str().find(f.path.string() + ":"), std::string::npos) << err.str();
    }
    std::ostringstream out, err;
    EXPECT_EQ(Template_Validator::Fix_Ground_Layer("/nonexistent/dir/w.json", out, err), 1);
    EXPECT_NE(err.str().find("cannot read the file"), std::string::npos);
}
