// Draws the eight runner skins side by side in a window, writes the picture and checks that
// every skin looks different from every other. With "effects" it draws the game's particle
// effects instead, with "emoji" the bubble faces of both moods (pictures for the docs).
//   render_showcase CONTENT_DIR OUT.png [effects|emoji]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"

using namespace engine;

namespace {

const char* kSkins[] = {"skin_default", "skin_1", "skin_2", "skin_3", "skin_4", "skin_5", "skin_6", "skin_7"};
const char* kNames[] = {"Default", "Skin 1", "Skin 2", "Skin 3", "Skin 4", "Skin 5", "Skin 6", "Skin 7"};
constexpr float kSpacing = 1.6f;
float x_of(int i) { return (3.5f - static_cast<float>(i)) * kSpacing; }

struct Rgb {
    double r = 0, g = 0, b = 0;
};
double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_showcase CONTENT_DIR OUT.png\n");
        return 2;
    }
    const std::string content = argv[1];
    std::string why;
    auto window = Window::open({1280, 560, "Obstacle Rush - skins", false}, &why);
    if (!window) {
        std::fprintf(stderr, "render_showcase: %s\n", why.c_str());
        return 1;
    }
    Engine engine;
    auto& render = engine.add<RenderSystem>(std::move(window));
    Scene& s = engine.scene();

    s.create("Environment").add_component<Environment>();
    GameObject& sun = s.create("Sun");
    sun.transform().set_euler_angles({45.0f, 160.0f, 0.0f});  // from behind the camera, a little aside
    sun.add_component<Light>().shadow_distance = 12.0f;
    GameObject& stage = s.create("Stage");
    stage.transform().set_position({0.0f, -0.2f, 0.0f});
    stage.transform().set_local_scale({kSpacing * 8.6f, 0.2f, 3.4f});
    stage.add_component<MeshRenderer>(MeshKind::Cylinder, Material::create("Stage", {0.96f, 0.86f, 0.62f, 1.0f}));

    // A picture from a camera 12 units in front of the stage at that height, looking at the
    // focus height, after some frames; 0 when written.
    auto shoot = [&](float height, float focus_height, int frames) {
        GameObject& cam = s.create("Camera");
        auto& rig = cam.add_component<CameraRig>();
        rig.field_of_view = 40.0f;
        cam.transform().set_position({0.0f, height, 12.0f});
        GameObject& focus = s.create("Focus");
        focus.transform().set_position({0.0f, focus_height, 0.0f});
        rig.set_look_at(&focus.transform());
        rig.look_at_offset = glm::vec3(0.0f);
        engine.run_frames(frames);
        if (!render.save_screenshot(argv[2])) {
            std::fprintf(stderr, "render_showcase: %s\n", render.screenshot_error().c_str());
            return 1;
        }
        return 0;
    };
    if (argc > 3 && std::string(argv[3]) == "emoji") {
        // The happy faces above, the sad ones below, each about as large as a bubble over a
        // runner seen by the follow camera on a phone.
        const char* faces[2][5] = {{"emoji_happy", "emoji_grin", "emoji_wink", "emoji_cool", "emoji_star_eyes"},
                                   {"emoji_sad", "emoji_cry", "emoji_angry", "emoji_dizzy", "emoji_worried"}};
        for (int row = 0; row < 2; ++row)
            for (int i = 0; i < 5; ++i) {
                auto& sr = s.create(faces[row][i]).add_component<SpriteRenderer>();
                sr.transform().set_position({2.0f * (2.0f - static_cast<float>(i)), 3.4f - 2.0f * static_cast<float>(row), 0.0f});
                sr.sprite = faces[row][i];
                sr.size = {1.6f, 1.6f};
            }
        return shoot(2.4f, 2.4f, 4);
    }
    if (argc > 3 && std::string(argv[3]) == "effects") {
        auto place = [&](const char* effect, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
            auto t = JsonTemplate::load_file(content + "/effects/" + effect + ".json", Content_Registration::Types());
            for (const auto& p : t->problems()) std::fprintf(stderr, "%s\n", p.format().c_str());
            GameObject& go = s.instantiate(*t, nullptr, at);
            go.transform().set_euler_angles(euler);
            if (auto* ps = go.get_component<ParticleSystem>()) ps->play();
            return &go;
        };
        GameObject& ring = s.create("Portal");
        ring.transform().set_position({3.4f, 1.8f, 0.0f});
        ring.transform().set_euler_angles({90.0f, 0.0f, 0.0f});
        ring.transform().set_local_scale(glm::vec3(3.2f));
        auto portal = Material::create("Portal", {0.6f, 0.4f, 1.0f, 1.0f});
        portal->set_color(Material::kEmission, {0.35f, 0.2f, 0.7f, 1.0f});
        ring.add_component<MeshRenderer>(MeshKind::Torus, portal);
        place("portal_swirl", {3.4f, 1.8f, 0.0f}, {90.0f, 0.0f, 0.0f});
        place("confetti", {-3.2f, 0.2f, 0.0f});
        place("fireworks", {0.0f, 1.2f, -6.0f});
        place("player_die", {0.0f, 0.9f, 0.0f});
        // The pictures sprites can show, in a row above the stage.
        const char* pictures[] = {"emoji_happy", "emoji_sad", "star", "heart", "arrow", "circle", "ring", "square"};
        const glm::vec4 tints[] = {{1, 1, 1, 1},       {1, 1, 1, 1},          {1, 0.85f, 0.2f, 1}, {1, 0.3f, 0.4f, 1},
                                   {0.3f, 0.8f, 0.4f, 1}, {0.3f, 0.6f, 1, 1}, {0.8f, 0.4f, 1, 1}, {1, 0.6f, 0.2f, 1}};
        for (int i = 0; i < 8; ++i) {
            auto& sr = s.create(pictures[i]).add_component<SpriteRenderer>();
            sr.transform().set_position({3.5f - static_cast<float>(i), 4.3f, 0.0f});
            sr.sprite = pictures[i];
            sr.color = tints[i];
            sr.size = {0.8f, 0.8f};
        }
        return shoot(2.6f, 1.6f, 40);
    }

    int failures = 0;
    std::vector<Animator*> animators;
    for (int i = 0; i < 8; ++i) {
        auto t = JsonTemplate::load_file(content + "/skins/" + kSkins[i] + ".json", Content_Registration::Types());
        for (const auto& p : t->problems()) std::fprintf(stderr, "%s\n", p.format().c_str());
        if (!t->ok()) ++failures;
        // Runners face +Z, towards the camera; the camera sees +X on its left, so count from the right.
        GameObject& skin = s.instantiate(*t, nullptr, {x_of(i), 0.0f, 0.0f});
        skin.transform().set_euler_angles({0.0f, (static_cast<float>(i) - 3.5f) * 4.0f, 0.0f});
        auto& label = s.create("Label", &skin.transform()).add_component<WorldLabel>();
        label.text = kNames[i];
        label.height = 0.26f;
        label.offset = {0.0f, 2.55f, 0.0f};
        if (auto* a = skin.get_component<Animator>()) animators.push_back(a);
    }
    GameObject& cam = s.create("Camera");
    auto& rig = cam.add_component<CameraRig>();
    rig.field_of_view = 30.0f;
    cam.transform().set_position({0.0f, 2.4f, 14.0f});
    GameObject& focus = s.create("Focus");
    focus.transform().set_position({0.0f, 0.0f, 0.0f});
    rig.set_look_at(&focus.transform());

    // A little life: alternate standing, cheering and running poses, then let them settle in.
    for (std::size_t i = 0; i < animators.size(); ++i) {
        if (i % 3 == 1) animators[i]->play("win", 0.1f * static_cast<float>(i));
        if (i % 3 == 2) animators[i]->set_float("speed", 1.0f);
    }
    engine.run_frames(40);
    if (!render.save_screenshot(argv[2])) {
        std::fprintf(stderr, "render_showcase: %s\n", render.screenshot_error().c_str());
        return 1;
    }

    // Distinct looks: each runner's column, less the backdrop, has its own average colour.
    // Compared standing still, so the poses of the picture do not get in the way.
    for (Animator* a : animators) {
        a->set_float("speed", 0.0f);
        a->play("Idle", 0.0f, 0.0f);
    }
    engine.run_frames(2);
    const glm::ivec2 px = render.window().drawable_size();
    render.renderer().render(s, px.x, px.y);
    const auto rgba = render.renderer().read_pixels(px.x, px.y);
    auto at = [&](int x, int y) {
        const unsigned char* p = rgba.data() + (static_cast<std::size_t>(y) * px.x + x) * 4;
        return Rgb{double(p[0]), double(p[1]), double(p[2])};
    };
    // Distinct looks: the body colour at the side of the chest and the limb colour at a thigh,
    // each averaged over a few pixels, differ between any two skins.
    const glm::mat4 vp = rig.projection_matrix(float(px.x) / float(px.y)) * rig.view_matrix();
    auto sample = [&](glm::vec3 world) {
        const glm::vec4 clip = vp * glm::vec4(world, 1.0f);
        const int cx = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(px.x));
        const int cy = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * static_cast<float>(px.y));
        Rgb sum;
        int n = 0;
        for (int y = cy - 2; y <= cy + 2; ++y)
            for (int x = cx - 2; x <= cx + 2; ++x)
                if (x >= 0 && y >= 0 && x < px.x && y < px.y) {
                    const Rgb c = at(x, y);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b;
                    ++n;
                }
        return n ? Rgb{sum.r / n, sum.g / n, sum.b / n} : Rgb{};
    };
    std::vector<std::pair<Rgb, Rgb>> looks;
    // Seen from the camera, the runner's own left side (-X) is on the picture's right.
    for (int i = 0; i < 8; ++i) looks.push_back({sample({x_of(i) - 0.24f, 1.3f, 0.1f}), sample({x_of(i) + 0.16f, 0.5f, 0.1f})});
    for (int i = 0; i < 8; ++i)
        std::printf("%s: body (%.0f %.0f %.0f) limb (%.0f %.0f %.0f)\n", kNames[i], looks[i].first.r, looks[i].first.g,
                    looks[i].first.b, looks[i].second.r, looks[i].second.g, looks[i].second.b);
    for (int i = 0; i < 8; ++i)
        for (int j = i + 1; j < 8; ++j) {
            const double d = distance(looks[i].first, looks[j].first) + distance(looks[i].second, looks[j].second);
            if (d < 40) {
                std::printf("FAIL %s and %s look alike (%.0f)\n", kNames[i], kNames[j], d);
                ++failures;
            }
        }
    std::printf("%s: eight skins, %d problems\n", argv[2], failures);
    return failures ? 1 : 0;
}
