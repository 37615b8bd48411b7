// Draws each hazard template on a short stretch of course with a runner or two and writes one
// PNG per hazard, for the docs. Needs a display (xvfb-run works):
//   hazard-shots OUTPUT_DIR [kind ...]
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Catalogue_Loader.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Update_Manager.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Tile_Bridge.h"

namespace {

// The rows in `shots()` fill these fields by position, so a field that is added or moved here has
// to be added or moved in each row there too.
struct Shot {
    std::string kind;
    bool pit;                 // no floor under the hazard's stretch
    float length;             // the stretch of course the hazard takes
    glm::vec3 camera;         // where the camera stands, looking at `look`
    glm::vec3 look;
    float seconds;            // how long the hazard runs before the picture
    // World positions: the first becomes the player, later ones become AI runners.
    std::vector<glm::vec3> runners;
};

// Built on the first call and shared afterwards, so the returned reference stays valid for the
// whole run. `kind` does several jobs: it is matched against the command line, completes the
// template name `hazards/<kind>`, and goes into the window title and the PNG's name.
const std::vector<Shot>& shots() {
    static const std::vector<Shot> all = {
        {"laser_arm", false, 16, {7, 6, -11}, {0, 0.5, 0}, 0.7f, {{-2.5f, 0, -5}, {2, 0, 4}}},
        {"turning_platform", true, 14, {8, 7, -12}, {0, 0, 0}, 0.9f, {{1.5f, 0.3f, 0.5f}}},
        {"shuttle", true, 14, {9, 6, -10}, {0, 0, 0}, 1.2f, {{0, 0.3f, -5}}},
        {"lift", false, 12, {9, 5, -10}, {0, 1.2f, 0}, 2.7f, {{1, 0.3f, -1.6f}}},
        {"pendulum", false, 14, {7, 5, -12}, {0, 2, 0}, 2.2f, {{-3, 0, -6}}},
        {"ball_spawner", false, 20, {8, 6, -13}, {0, 0.5, 0}, 3.3f, {{0, 0, -8}}},
        {"bridge", true, 18, {9, 9, -16}, {0, 0, -1}, 0.45f, {{-2.5f, 0.1f, -5.25f}}},
    };
    return all;
}

// Builds a solid box from two opposite corners; `hi` must exceed `lo` on each axis because their
// difference is the size. For a 16 long hazard, "Before" runs from (-5, -1, -20) to (5, 0, -8),
// which gives centre (0, -0.5, -14) and size (10, 1, 12), with its top at height 0.
void block(engine::Scene& s, const std::string& name, glm::vec3 lo, glm::vec3 hi, glm::vec4 color) {
    engine::GameObject& go = s.create(name);
    go.set_layer(engine::Layers::ensure("Ground"));
    go.transform().set_position((lo + hi) * 0.5f);
    go.add_component<engine::BoxCollider>().size = hi - lo;
    engine::GameObject& look = s.create("Visual", &go.transform());
    // Only the visual child is scaled. The parent keeps its own scale, so the collider's size is
    // not multiplied a second time.
    look.transform().set_local_scale(hi - lo);
    look.add_component<engine::MeshRenderer>(engine::MeshKind::Box, engine::Material::create(name, color));
}

// Reveals part of the bridge for the picture: the lit start of the path, one tile dropping.
void reveal(engine::Scene& s) {
    auto* bridge = s.find_object_of_type<Bridge_Controller>();
    if (!bridge) return;
    // Indices go up to 8, and a null entry is skipped.
    for (int i : {1, 6, 7, 8})
        if (Tile_Bridge* t = bridge->m_Map_Bridge[static_cast<std::size_t>(i)].get()) {
            t->m_Is_Lock_Collision = true;
            t->Set_Status(Status_Button::Select);
        }
    // These indices do not overlap the ones above, so neither loop undoes the other's status.
    for (int i : {2, 5})
        if (Tile_Bridge* t = bridge->m_Map_Bridge[static_cast<std::size_t>(i)].get()) {
            t->m_Is_Lock_Collision = true;
            t->Set_Status(Status_Button::Lock);
        }
}

// Sets up a separate window, engine and scene for each picture, so no hazard leaves anything
// behind for the next. Returns 0 when the PNG is written and 1 otherwise, which lets `main` add
// the results up.
int take(const Shot& shot, const std::string& out_dir) {
    std::string why;
    engine::Window::Options options;
    options.width = 960;
    options.height = 640;
    options.title = "Hazard " + shot.kind;
    auto window = engine::Window::open(options, &why);
    if (!window) {
        std::fprintf(stderr, "hazard-shots: %s\n", why.c_str());
        return 1;
    }
    engine::Engine engine;
    // The window now belongs to the render system and the local pointer is empty; later code goes
    // through `render`.
    auto& render = engine.add<engine::RenderSystem>(std::move(window));
    engine.add<engine::PhysicsWorld>();
    engine.add<engine::InputSystem>();
    engine::Scene& s = engine.scene();
    s.create("Update_Manager").add_component<Update_Manager>();
    auto& data = s.create("Data_Manager").add_component<Data_Manager>();
    // Catalogue problems are printed but do not stop the picture.
    for (const std::string& p : Catalogue_Loader::Load(data, std::string(OR_CONTENT_DIR) + "/catalogues"))
        std::fprintf(stderr, "hazard-shots: %s\n", p.c_str());

    engine.set_templates(Content_Registration::Make_Library(OR_CONTENT_DIR));
    auto t = engine.templates()->get("hazards/" + shot.kind);
    if (!t) {
        std::fprintf(stderr, "hazard-shots: no template hazards/%s\n", shot.kind.c_str());
        return 1;
    }

    s.create("Sky").add_component<engine::Environment>();
    s.create("Sun").transform().set_local_euler_angles({50.0f, -30.0f, 0.0f});
    s.find("Sun")->add_component<engine::Light>();
    // The hazard is centred on the origin and takes z from -half to half. With a length of 12 the
    // floor pieces cover -18 to -6 and 6 to 18, and a pit leaves the 12 between them open.
    const float half = shot.length * 0.5f;
    const glm::vec4 grass{0.52f, 0.82f, 0.44f, 1.0f};
    block(s, "Before", {-5, -1, -half - 12}, {5, 0, -half}, grass);
    block(s, "After", {-5, -1, half}, {5, 0, half + 12}, grass);
    if (!shot.pit) block(s, "Under", {-5, -1, -half}, {5, 0, half}, {0.42f, 0.74f, 0.36f, 1.0f});
    s.instantiate(*t, nullptr);
    // Index 0 is named "Player" and index 1 "AI_1", so `laser_arm` gets one of each.
    for (std::size_t i = 0; i < shot.runners.size(); ++i)
        app::GameScene::Build_Runner(s, i ? "AI_" + std::to_string(i) : "Player", i ? Type_Character::AI : Type_Character::Player,
                                     shot.runners[i]);

    engine::GameObject& cam = s.create("Camera");
    cam.transform().set_position(shot.camera);
    // The position is set first because the viewing direction depends on where the camera stands.
    cam.transform().look_at(shot.look);
    cam.add_component<engine::CameraRig>().position_damping = 0.0f;

    // One frame passes before the bridge tiles are changed, so `reveal` works on a scene that has
    // already been stepped. The timed run follows, and the bridge is pictured about 0.467 seconds
    // in: 1/60 plus 0.45.
    engine.step(1.0f / 60.0f);
    if (shot.kind == "bridge") reveal(s);
    engine.run_seconds(shot.seconds);
    const std::string file = out_dir + "/hazard_" + shot.kind + ".png";
    if (!render.save_screenshot(file)) {
        std::fprintf(stderr, "hazard-shots: %s: %s\n", file.c_str(), render.screenshot_error().c_str());
        return 1;
    }
    std::printf("wrote %s\n", file.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: hazard-shots OUTPUT_DIR [kind ...]\n");
        return 2;
    }
    engine::Log::set_enabled(false);
    const std::string out = argv[1];
    // With only the output directory given this list is empty, which selects all kinds.
    std::vector<std::string> wanted(argv + 2, argv + argc);
    int failures = 0;
    for (const Shot& shot : shots()) {
        // The loop follows the table, so pictures come out in table order and a kind named twice
        // is still drawn once.
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), shot.kind) == wanted.end()) continue;
        failures += take(shot, out);
    }
    // The count is reduced to 1 so that it cannot be confused with the 2 returned for wrong usage.
    return failures ? 1 : 0;
}
