/*
 * Checks the parts of rendering that can be judged as plain data, without opening a window: mesh
 * shapes, the sorting of renderers into batches, camera matrices, frame figures, focus
 * notifications and PNG writing. The batching tests fill a scene with renderers, run it through
 * DrawList's collect and then finish, and read back batches that point into one shared list of
 * instances. Tests that need a scene or the focus state create their own Engine, so nothing
 * carries over between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <string>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "engine/render/AppLifecycle.h"
#include "engine/render/CameraRig.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderStats.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// ---------------------------------------------------------------- meshes

TEST(MeshData, EveryTriangleFacesOutwardsAndTheSizesAreAsDocumented) {
    // Each shape is tried at each detail level against the same extents, so a coarser mesh may
    // have fewer triangles but must not shrink: its outermost vertices still have to reach the
    // full size.
    struct Case {
        MeshKind kind;
        glm::vec3 half_extent;  // of the bounding box
    };
    // Half sizes around the origin: the capsule and cylinder are 2 units high and 1 wide, and the
    // torus reaches 0.65 because its 0.5 ring carries a tube of radius 0.15.
    const std::vector<Case> cases = {{MeshKind::Box, {0.5f, 0.5f, 0.5f}},      {MeshKind::Sphere, {0.5f, 0.5f, 0.5f}},
                                     {MeshKind::Capsule, {0.5f, 1.0f, 0.5f}},  {MeshKind::Cylinder, {0.5f, 1.0f, 0.5f}},
                                     {MeshKind::Torus, {0.65f, 0.15f, 0.65f}}, {MeshKind::Quad, {0.5f, 0.5f, 0.0f}}};
    for (const auto detail : {MeshData::Detail::Full, MeshData::Detail::Light, MeshData::Detail::Far})
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(mesh_kind_name(c.kind)) + " detail " + std::to_string(static_cast<int>(detail)));
        const MeshData m = MeshData::build(c.kind, detail);
        ASSERT_GT(m.triangle_count(), 0u);
        // The bounds start inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const auto& v : m.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        }
        for (int a = 0; a < 3; ++a) {
            EXPECT_NEAR(hi[a], c.half_extent[a], 1e-3f);
            EXPECT_NEAR(lo[a], -c.half_extent[a], 1e-3f);
        }
        for (std::size_t i = 0; i < m.indices.size(); i += 3) {
            const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                            d = m.vertices[m.indices[i + 2]].position;
            // The cross product follows the order of the three corners, so this tests the winding,
            // which decides the visible side under face culling. The vertex normals above could be
            // right while this is wrong.
            const glm::vec3 n = glm::cross(b - a, d - a);
            const glm::vec3 centre = (a + b + d) / 3.0f;
            // Outwards: away from the centre, or for the torus away from its ring line.
            glm::vec3 out = centre;
            // The nearest point of the ring line lies 0.5 from the axis in the direction of the
            // triangle. A centre at (0.4, 0, 0) gives (-0.1, 0, 0): it faces the hole, which is
            // outwards for the tube, though it points towards the origin.
            if (c.kind == MeshKind::Torus) out = centre - glm::normalize(glm::vec3(centre.x, 0, centre.z)) * 0.5f;
            // The quad is flat and passes through the origin, so its centres give no direction;
            // its front is the -Z side.
            if (c.kind == MeshKind::Quad) out = {0, 0, -1};
            ASSERT_GT(glm::dot(n, out), 0.0f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshData, NamesReadBack) {
    // Running up to Count takes in kinds added later, and fails for one whose name does not read
    // back.
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k)
        EXPECT_EQ(mesh_kind_from_name(mesh_kind_name(static_cast<MeshKind>(k))), static_cast<MeshKind>(k));
    // An unknown name gives an empty optional, not some default shape.
    EXPECT_FALSE(mesh_kind_from_name("Cone").has_value());
}

// ---------------------------------------------------------------- batching

struct BatchFixture : ::testing::Test {
    Engine engine;
    std::shared_ptr<Material> red = Material::create("Red", {1, 0, 0, 1});
    std::shared_ptr<Material> blue = Material::create("Blue", {0, 0, 1, 1});
    // The alpha of 0.4 is what puts boxes of this material into the transparent batch.
    std::shared_ptr<Material> glass = Material::create("Glass", {1, 1, 1, 0.4f});

    // Returns the renderer, so a test can go on to hide it, scale it or change its material.
    MeshRenderer& add(MeshKind mesh, const std::shared_ptr<Material>& m, glm::vec3 pos = glm::vec3(0.0f)) {
        GameObject& go = engine.scene().create("R");
        go.transform().set_position(pos);
        return go.add_component<MeshRenderer>(mesh, m);
    }
    // With no matrices nothing is culled, so tests that pass none count every visible renderer.
    // The batches are read only after finish.
    DrawList collect(const glm::mat4* view = nullptr, const glm::mat4* shadow = nullptr) {
        DrawList l;
        l.collect(engine.scene(), view, shadow);
        l.finish();
        return l;
    }
};

TEST_F(BatchFixture, OneBatchPerMeshAndBlendWhateverTheMaterial) {
    // i = 1 and 3 give red, i = 0, 2 and 4 give blue: the two and three counted below.
    for (int i = 0; i < 5; ++i) add(MeshKind::Box, i % 2 ? red : blue);
    add(MeshKind::Sphere, red);
    add(MeshKind::Box, glass);
    // A renderer without a material is still drawn. It joins the opaque boxes as the sixth, and
    // its colour matches neither red nor blue.
    add(MeshKind::Box, nullptr);
    const DrawList l = collect();
    using K = DrawList::BatchKey;
    using B = DrawList::Blend;
    ASSERT_EQ(l.batches().size(), 3u);
    EXPECT_EQ(l.batches()[0].key, (K{MeshKind::Box, B::Opaque}));
    EXPECT_EQ(l.batches()[0].count, 6u);
    EXPECT_EQ(l.batches()[1].key, (K{MeshKind::Sphere, B::Opaque}));
    EXPECT_EQ(l.batches()[2].key, (K{MeshKind::Box, B::Transparent}));
    // Each instance carries its own material's colour.
    int reds = 0, blues = 0;
    // A batch is a run of neighbouring instances, starting at first and count long.
    for (std::size_t i = 0; i < l.batches()[0].count; ++i) {
        const glm::vec4 c = l.instances()[l.batches()[0].first + i].color;
        reds += c == red->color();
        blues += c == blue->color();
    }
    EXPECT_EQ(reds, 2);
    EXPECT_EQ(blues, 3);
    // Transparent surfaces cast no shadow.
    EXPECT_EQ(l.shadow_instances().size(), 7u);
}

TEST_F(BatchFixture, OpaqueNearestFirstSeeThroughFarthestFirst) {
    // Added neither near to far nor far to near, so both orders below must come from sorting.
    for (float z : {20.0f, 5.0f, 40.0f}) {
        add(MeshKind::Box, red, {0, 0, z});
        add(MeshKind::Box, glass, {0, 0, z});
    }
    DrawList::DetailView d;  // eye at the origin
    DrawList l;
    l.collect(engine.scene(), nullptr, nullptr, &d);
    l.finish();
    ASSERT_EQ(l.batches().size(), 2u);
    auto zs = [&](const DrawList::Batch& b) {
        std::vector<float> out;
        // Column 3 of the model matrix is the translation, so this reads the position each
        // instance is drawn at.
        for (std::size_t i = 0; i < b.count; ++i) out.push_back(l.instances()[b.first + i].model[3].z);
        return out;
    };
    // Near surfaces first let the depth test reject what they cover. Blending needs the opposite
    // order, since each see-through surface mixes with what is already behind it.
    EXPECT_EQ(zs(l.batches()[0]), (std::vector<float>{5, 20, 40}));
    EXPECT_EQ(zs(l.batches()[1]), (std::vector<float>{40, 20, 5}));
}

TEST_F(BatchFixture, HiddenRenderersAreLeftOut) {
    add(MeshKind::Box, red);
    add(MeshKind::Box, red).game_object().set_active(false);
    add(MeshKind::Box, red).set_enabled(false);
    add(MeshKind::Box, red).transform().set_local_scale(glm::vec3(0.0f));  // shrunk into a portal
    auto& quiet = add(MeshKind::Box, red);
    quiet.set_cast_shadows(false);
    const DrawList l = collect();
    // Only the first box and the quiet one are drawn, and of those two only the first casts a
    // shadow.
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(l.shadow_instances().size(), 1u);
}

TEST_F(BatchFixture, OutOfViewCastersStillCastShadows) {
    add(MeshKind::Box, red, {0, 0, 10});    // in view
    add(MeshKind::Box, red, {0, 0, -50});   // behind the camera, inside the shadow box
    add(MeshKind::Box, red, {500, 0, 10});  // far away from both
    CameraRig& rig = engine.scene().create("Cam").add_component<CameraRig>();
    rig.transform().set_position({0, 0, 0});
    const glm::mat4 view = rig.projection_matrix(1.0f) * rig.view_matrix();
    // The box reaches 60 units to each side and 100 in depth both ways: the caster at z = -50 is
    // inside, the one at x = 500 is not.
    const glm::mat4 shadow = glm::ortho(-60.0f, 60.0f, -60.0f, 60.0f, -100.0f, 100.0f);
    const DrawList l = collect(&view, &shadow);
    EXPECT_EQ(l.size(), 1u);
    EXPECT_EQ(l.shadow_instances().size(), 2u);
}

TEST_F(BatchFixture, SmallOrFarInstancesTakeTheLightOrTheFarMesh) {
    add(MeshKind::Sphere, red, {0, 0, 3});     // close: about 80 px of radius
    add(MeshKind::Sphere, red, {0, 0, 12});    // about 20 px
    add(MeshKind::Sphere, red, {0, 0, 60});    // far: about 4 px
    add(MeshKind::Sphere, red, {0, 0, 3}).transform().set_local_scale(glm::vec3(0.05f));  // tiny
    DrawList::DetailView d;
    // The size on screen is radius times this figure over distance. The sphere's radius is 0.5, so
    // 0.5 * 480 / 3 = 80 px, at 12 units 20 px and at 60 units 4 px. The tiny one has a radius of
    // 0.025 and also comes to 4 px at 3 units, so it shares the far batch.
    d.pixels_per_unit_at_1m = 480.0f;
    DrawList l;
    l.collect(engine.scene(), nullptr, nullptr, &d);
    l.finish();
    using K = DrawList::BatchKey;
    using B = DrawList::Blend;
    using D = DrawList::Detail;
    ASSERT_EQ(l.batches().size(), 3u);
    EXPECT_EQ(l.batches()[0].key, (K{MeshKind::Sphere, B::Opaque, D::Full}));
    EXPECT_EQ(l.batches()[0].count, 1u);
    EXPECT_EQ(l.batches()[1].key, (K{MeshKind::Sphere, B::Opaque, D::Light}));
    EXPECT_EQ(l.batches()[1].count, 1u);
    EXPECT_EQ(l.batches()[2].key, (K{MeshKind::Sphere, B::Opaque, D::Far}));
    EXPECT_EQ(l.batches()[2].count, 2u);
    // Shadows never need the full mesh: the far cascade's texels take the far one.
    ASSERT_EQ(l.shadow_batches().size(), 1u);
    EXPECT_EQ(l.shadow_batches()[0].key.detail, D::Far);
    EXPECT_EQ(l.shadow_batches()[0].count, 4u);
}

TEST_F(BatchFixture, GroundFloorsAndTheirDressingShowTiles) {
    const int ground = Layers::ensure("Ground");
    GameObject& floor = engine.scene().create("Floor");
    floor.set_layer(ground);
    // The deck is given no layer here; it counts as ground through the floor it hangs under.
    GameObject& deck = engine.scene().create("Deck", &floor.transform());
    deck.add_component<MeshRenderer>(MeshKind::Box, red);
    add(MeshKind::Box, blue);  // not a floor
    auto plain = Material::create("Plain");
    plain->set_float("_Grid", 0.0f);  // a floor that asks for none
    GameObject& bare = engine.scene().create("Bare");
    bare.set_layer(ground);
    bare.add_component<MeshRenderer>(MeshKind::Box, plain);
    const DrawList l = collect();
    std::vector<float> tiles;
    // flags.y carries the tile setting to the instance: 2 for the deck, 0 for the box that is no
    // floor and for the floor whose material sets _Grid to 0.
    for (const auto& i : l.instances()) tiles.push_back(i.flags.y);
    // Sorted because the instances come in batch order, which this test does not care about.
    std::sort(tiles.begin(), tiles.end());
    EXPECT_EQ(tiles, (std::vector<float>{0.0f, 0.0f, 2.0f}));
}

TEST_F(BatchFixture, OwnMaterialLeavesTheSharedOneAlone) {
    auto& a = add(MeshKind::Box, red);
    auto& b = add(MeshKind::Box, red);
    // Asking for material() gives this renderer a copy of its own before the change, while
    // shared_material() only reads what is in use. Writing through the shared one would recolour
    // every renderer that uses it.
    a.material().set_color({0, 1, 0, 1});
    EXPECT_EQ(red->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(b.shared_material(), red);
    EXPECT_NE(a.shared_material()->id(), red->id());
    a.material().set_color({0, 1, 1, 1});  // the copy is made once
    EXPECT_EQ(a.shared_material()->color(), glm::vec4(0, 1, 1, 1));
    // Nothing set an emission on red, and it still reads as opaque black after the changes to the
    // copy.
    EXPECT_EQ(red->get_color("_EmissionColor"), glm::vec4(0, 0, 0, 1));
}

// ---------------------------------------------------------------- camera

TEST(CameraRig, FollowsWithItsOffsetAndKeepsTheGameAxesOnScreen) {
    Engine engine;
    GameObject& target = engine.scene().create("Runner");
    target.transform().set_position({0, 0, 10});
    CameraRig& rig = engine.scene().create("Cam").add_component<CameraRig>();
    rig.set_follow(&target.transform());
    engine.run_frames(1);
    // The default offset is (0, 5, -10) from the target at z = 10. It is reached in a single
    // frame, so a new follow starts in place and does not glide in from the origin.
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0, 5, 0)), 0.0f, 1e-4f);

    const glm::mat4 view = rig.view_matrix();
    const glm::vec4 ahead = view * glm::vec4(0, 1, 10, 1);   // the look-at point
    // With Y up, an ordinary right-handed view looking along +Z would show +X on the left. The
    // view matrix flips that, so x must come out positive here.
    const glm::vec4 right = view * glm::vec4(2, 1, 10, 1);   // +X of the game
    const glm::vec4 above = view * glm::vec4(0, 3, 10, 1);
    EXPECT_LT(ahead.z, 0.0f);  // GL's eye looks down -Z
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    EXPECT_NEAR(ahead.y, 0.0f, 1e-4f);
    EXPECT_GT(right.x, 0.0f);  // right stays right: the mirror is in the view, not the picture
    EXPECT_GT(above.y, 0.0f);

    // The game writes the offset; the rig glides there.
    rig.set_follow_offset({0, 9, -10});
    target.transform().set_position({0, 0, 20});
    // The target at (0, 0, 20) plus the new offset puts the goal at (0, 9, 10). Gliding only gets
    // close to it, hence the wide tolerance; snap then closes the rest at once.
    engine.run_seconds(2.0f);
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0, 9, 10)), 0.0f, 0.05f);
    rig.snap();
    EXPECT_NEAR(glm::distance(rig.transform().position(), glm::vec3(0, 9, 10)), 0.0f, 1e-4f);
}

TEST(CameraRig, LostTargetLeavesTheCameraWhereItIs) {
    Engine engine;
    GameObject& target = engine.scene().create("Runner");
    CameraRig& rig = engine.scene().create("Cam").add_component<CameraRig>();
    rig.set_follow(&target.transform());
    engine.run_frames(2);
    const glm::vec3 before = rig.transform().position();
    // After this the rig must report no target instead of keeping a pointer to a destroyed object,
    // and hold its last position.
    engine.scene().destroy(&target);
    engine.run_frames(3);
    EXPECT_EQ(rig.follow(), nullptr);
    EXPECT_EQ(rig.transform().position(), before);
}

// ---------------------------------------------------------------- figures

TEST(RenderStats, NearestRankPercentilesAndPerFrameCounts) {
    RenderStats s;
    // With no frames recorded a percentile is 0, not an error.
    EXPECT_EQ(s.percentile_ms(50), 0.0);
    // Times go in from longest to shortest, so a percentile read in order of arrival would be
    // wrong.
    for (int i = 100; i >= 1; --i) {
        s.begin_frame();
        s.count_draw(12, 3);
        s.count_draw(2);
        s.end_frame(static_cast<double>(i));
    }
    struct Case {
        double p, ms;
    };
    // Nearest rank picks a recorded time and never blends two: p90 of 100 frames is the 90th
    // shortest, 90 ms. p0 has no rank of its own and gives the shortest, 1 ms.
    for (const Case c : {Case{50, 50}, Case{99, 99}, Case{100, 100}, Case{0, 1}, Case{90, 90}})
        EXPECT_EQ(s.percentile_ms(c.p), c.ms) << "p" << c.p;
    EXPECT_EQ(s.draw_calls(), 2);  // per frame, not summed over the run
    // 12 triangles for each of 3 instances make 36, and the second draw adds 2 for its single
    // instance.
    EXPECT_EQ(s.triangles(), 38);
    EXPECT_EQ(s.frames(), 100);
    EXPECT_NE(s.summary().find("draw calls 2 (max 2)"), std::string::npos);
    EXPECT_EQ(s.summary().find("passes"), std::string::npos) << "no pass timing asked for";
}

TEST(RenderStats, PassTimingKeepsEachPassInTheOrderFirstTimed) {
    RenderStats s;
    s.pass_done("world");  // off: nothing kept
    s.set_pass_timing(true);
    for (int frame = 0; frame < 3; ++frame) {
        s.begin_frame();
        for (const char* pass : {"shadow", "world", "ui"}) s.pass_done(pass);
        s.end_frame(1.0);
    }
    // The passes are timed by a real clock and may take next to nothing, so only the sign can be
    // checked. A pass that was never timed reads as 0.
    EXPECT_GE(s.pass_percentile_ms("world", 50), 0.0);
    EXPECT_EQ(s.pass_percentile_ms("sky", 50), 0.0);
    const std::string line = s.summary();
    // The spaces around each name make it match as a whole word in the summary.
    const auto shadow = line.find(" shadow "), world = line.find(" world "), ui = line.find(" ui ");
    ASSERT_NE(shadow, std::string::npos) << line;
    EXPECT_LT(shadow, world);
    EXPECT_LT(world, ui);
}

// ---------------------------------------------------------------- app focus

TEST(AppLifecycle, ListenersHearEachChangeOnceAndMayLeaveWhileCalled) {
    Engine e;  // the focus state belongs to the running engine
    std::vector<bool> heard;
    int self = 0;
    const int a = AppLifecycle::add([&](bool fg) { heard.push_back(fg); });
    // The listener captures self by reference: its id is known only after add returns, and is read
    // when the first notification comes. Removing itself in the middle of a notification must not
    // upset the walk over the listeners.
    self = AppLifecycle::add([&](bool) { AppLifecycle::remove(self); });
    AppLifecycle::notify(false);
    AppLifecycle::notify(false);  // the window repeats focus-lost; once is news
    EXPECT_FALSE(AppLifecycle::in_foreground());
    AppLifecycle::notify(true);
    AppLifecycle::remove(a);
    AppLifecycle::notify(false);
    AppLifecycle::notify(true);
    // The last two notifications are real changes, but they come after the removal and so are not
    // in the list.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

// ---------------------------------------------------------------- screenshots

TEST(Screenshot, WritesAReadablePngAndSaysWhyWhenItCannot) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "or_render_test";
    std::filesystem::create_directories(dir);
    const int w = 4, h = 3;
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w * h * 4));
    // The values wrap at 256 and no two of the 48 bytes are alike, so swapped channels or flipped
    // rows would show in the comparison.
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7);
    // With alpha at 255 throughout, the comparison holds whether or not the file stores an alpha
    // channel, as the reader fills in 255 for a missing one.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    const std::string ok = (dir / "shot.png").string();
    std::string why;
    ASSERT_TRUE(Screenshot::write_png(ok, w, h, rgba, &why)) << why;
    int rw = 0, rh = 0, n = 0;
    // The 4 asks for four channels whatever the file holds, so the result has the same layout as
    // rgba. The buffer belongs to stb and goes back through stbi_image_free.
    unsigned char* back = stbi_load(ok.c_str(), &rw, &rh, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(rw, w);
    EXPECT_EQ(rh, h);
    EXPECT_EQ(std::vector<unsigned char>(back, back + rgba.size()), rgba);
    stbi_image_free(back);

    // The folder is never created, so the write has to fail, and the message has to name the path.
    const std::string bad = (dir / "missing" / "shot.png").string();
    EXPECT_FALSE(Screenshot::write_png(bad, w, h, rgba, &why));
    EXPECT_NE(why.find(bad), std::string::npos);
    // The path is a good one this time: the empty pixel buffer alone must make it fail.
    EXPECT_FALSE(Screenshot::write_png(ok, w, h, {}, &why));  // no frame
    std::filesystem::remove_all(dir);
}

}  // namespace
