// The transform's dirty marking stops at children that are already dirty. What that could break:
// a world pose read stale from the cache, a version that does not change after a move of the
// object or an ancestor (the physics world and the meshes' bounds trust it), or a watch that is
// not told. Random moves, turns, scalings and re-parentings over a small tree, with reads of poses
// and versions at every level in between, against poses composed afresh from the local values.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/runtime/Engine.h"

using namespace engine;

namespace {

// Notes that it was told; the test acts on it by reading the version, as the physics world does.
struct NoteWatch : TransformWatch {
    bool told = false;
    void world_pose_changed() override { told = true; }
};

glm::mat4 composed(const Transform& t) {
    glm::mat4 m = glm::mat4_cast(t.local_rotation());
    m[0] *= t.local_scale().x;
    m[1] *= t.local_scale().y;
    m[2] *= t.local_scale().z;
    m[3] = glm::vec4(t.local_position(), 1.0f);
    return t.parent() ? composed(*t.parent()) * m : m;
}

}  // namespace

TEST(TransformMarking, PosesVersionsAndWatchesStayTrueUnderRandomEdits) {
    Engine e;
    std::vector<Transform*> nodes;
    // A root with a chain of four below it and a branch of two off its second level.
    const int parent_of[] = {-1, 0, 1, 2, 3, 1, 5};
    for (int i = 0; i < 7; ++i) {
        Transform* parent = parent_of[i] < 0 ? nullptr : nodes[static_cast<std::size_t>(parent_of[i])];
        nodes.push_back(&e.scene().create("N" + std::to_string(i), parent).transform());
    }
    std::vector<NoteWatch> watches(nodes.size());
    std::vector<unsigned long> seen(nodes.size());
    std::vector<bool> changed(nodes.size(), false);  // a pose change since the version was read
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->watch(watches[i]);
        seen[i] = nodes[i]->world_version();
    }
    auto below = [&](std::size_t root, auto&& fn) {  // root and everything under it
        for (std::size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i]->is_child_of(nodes[root])) fn(i);
    };

    std::mt19937 rng(23);
    std::uniform_int_distribution<std::size_t> pick(0, nodes.size() - 1);
    std::uniform_int_distribution<int> op(0, 9);
    std::uniform_real_distribution<float> u(-2.0f, 2.0f);
    for (int step = 0; step < 3000; ++step) {
        const std::size_t n = pick(rng);
        Transform& t = *nodes[n];
        const int what = op(rng);
        const std::string at = "step " + std::to_string(step) + " on N" + std::to_string(n);
        if (what <= 3) {  // read the version and the pose, acting on the watch as its owner would
            EXPECT_EQ(t.world_version() != seen[n], changed[n]) << at;
            EXPECT_TRUE(!changed[n] || watches[n].told) << at;
            seen[n] = t.world_version();
            changed[n] = false;
            watches[n].told = false;
            const glm::mat4 expected = composed(t);
            const glm::mat4 got = t.local_to_world();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r) ASSERT_NEAR(got[c][r], expected[c][r], 1e-3f) << at;
            continue;
        }
        if (what == 4) {  // read the pose alone (this brings the matrices up to date, not the watch)
            ASSERT_NEAR(glm::distance(t.position(), glm::vec3(composed(t)[3])), 0.0f, 1e-3f) << at;
            continue;
        }
        if (what == 5) {
            t.set_local_position({u(rng), u(rng), u(rng)});
        } else if (what == 6) {
            t.set_local_euler_angles({40.0f * u(rng), 90.0f * u(rng), 40.0f * u(rng)});
        } else if (what == 7) {
            t.set_local_scale(glm::vec3(1.0f) + 0.2f * glm::vec3(u(rng), u(rng), u(rng)));
        } else if (what == 8) {
            t.set_position({u(rng), u(rng), u(rng)});
        } else {
            Transform* to = nodes[pick(rng)];
            if (to == &t || to->is_child_of(&t)) to = nullptr;
            if (to == t.parent()) continue;  // no change
            t.set_parent(to, step % 2 == 0);
        }
        below(n, [&](std::size_t i) {
            changed[i] = true;
            EXPECT_TRUE(watches[i].told) << at << ": N" << i << " was not told";
        });
    }
    for (std::size_t i = 0; i < nodes.size(); ++i) Transform::unwatch(watches[i]);
}
