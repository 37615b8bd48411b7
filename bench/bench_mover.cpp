// The character mover against Bullet's own kinematic character controller: the same scripted
// walk, jump and wall slide over one course, moved by each in one run. Timed runs give moves per
// second; untimed runs at normal and ten times normal speed count tunnelling and penetration,
// judged by a separate referee world holding the same course.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;
constexpr float kGravity = -10.0f;
constexpr float kFallClamp = -9.18f;
constexpr float kJumpSpeed = 6.3245553f;  // reaches 2 units
constexpr float kDt = 1.0f / 60.0f;
constexpr float kEndWallZ = 149.9f;  // near face of the thin wall that ends the course

struct Box {
    glm::vec3 center, size;
};

// Flat ground with a gap, a 0.3 step, a wall to slide along, a ramp up to a ledge and off it,
// pillars, a thin end wall, and clutter beside the course to fill the broadphase.
std::vector<Box> course() {
    std::vector<Box> b = {
        {{0, -0.5f, 32.5f}, {20, 1, 75}},     // ground, z -5..70
        {{0, -0.5f, 136}, {20, 1, 128}},      // ground after the gap, z 72..200
        {{0, 0.15f, 12}, {20, 0.3f, 4}},      // step, z 10..14
        {{2, 1.5f, 30}, {1, 3, 28}},          // slide wall, face at x = 1.5
        {{0, 1, 53}, {20, 2, 7}},             // ledge, top at 2, z 49.5..56.5
        {{0.6f, 1.5f, 90}, {1, 3, 1}},        // pillar slightly off the line
        {{-0.8f, 1.5f, 110}, {1, 3, 1}},      // and another
        {{0, 2.5f, 150}, {20, 5, 0.2f}},      // thin end wall
    };
    // 30 degree ramp whose top edge meets the ledge.
    const float a = glm::radians(30.0f);
    const float len = 2.0f / std::sin(a);
    const glm::vec3 along(0, std::sin(a), std::cos(a));
    const glm::vec3 normal(0, std::cos(a), -std::sin(a));
    b.push_back({glm::vec3(0, 2, 49.5f) - along * (len / 2) - normal * 0.25f, {20, 0.5f, len}});
    for (int i = 0; i < 300; ++i) {
        const float side = (i % 2 == 0) ? 1.0f : -1.0f;
        b.push_back({{side * (12.0f + static_cast<float>(i % 13) * 3.5f), 0.5f, static_cast<float>(i) * 0.65f}, {2, 1 + static_cast<float>(i % 3), 2}});
    }
    return b;
}
const float kRampAngle = 30.0f;
const std::size_t kRampIndex = 8;

// The steering: the same decisions from the same positions for both movers.
struct Script {
    glm::vec2 planar(const glm::vec3& feet) {
        if (feet.z >= 16 && feet.z < 44) return {1.5f, 4};   // press into the slide wall
        return {glm::clamp(-feet.x, -1.5f, 1.5f), 4};  // back to the middle line
    }
    bool jump(const glm::vec3& feet) const {
        return (feet.z > 67.8f && feet.z < 70) || (feet.z > 30 && feet.z < 30.3f);
    }
};

// One static box of the course as a Bullet object; its shape is kept in shapes.
std::unique_ptr<btCollisionObject> course_object(const Box& b, bool ramp, std::vector<std::unique_ptr<btBoxShape>>& shapes) {
    shapes.push_back(std::make_unique<btBoxShape>(btVector3(b.size.x, b.size.y, b.size.z) * 0.5f));
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shapes.back().get());
    btTransform t;
    t.setIdentity();
    t.setOrigin(btVector3(b.center.x, b.center.y, b.center.z));
    if (ramp) t.setRotation(btQuaternion(btVector3(1, 0, 0), glm::radians(-kRampAngle)));
    o->setWorldTransform(t);
    return o;
}

// Judges positions against the course alone.
class Referee {
public:
    explicit Referee(const std::vector<Box>& boxes) : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &config_),
                                                      capsule_(kRadius, kHeight - 2 * kRadius) {
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto o = course_object(boxes[i], i == kRampIndex, shapes_);
            world_.addCollisionObject(o.get());
            objects_.push_back(std::move(o));
        }
        world_.updateAabbs();
    }
    // Deepest penetration of the capsule standing at feet (0 when clear).
    float penetration(const glm::vec3& feet) {
        btCollisionObject probe;
        probe.setCollisionShape(&capsule_);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(feet.x, feet.y + kHeight / 2, feet.z));
        probe.setWorldTransform(t);
        struct CB : btCollisionWorld::ContactResultCallback {
            float deepest = 0;
            btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*, int,
                                     int) override {
                deepest = std::min(deepest, cp.getDistance());
                return 0;
            }
        } cb;
        world_.contactTest(&probe, cb);
        return -cb.deepest;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btCollisionWorld world_;
    btCapsuleShape capsule_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

struct Tally {
    int moves = 0;
    int tunnelled = 0;    // frames found past a wall or under the floor
    int penetrating = 0;  // frames ending more than 2 cm inside the course
    float deepest = 0;
    float final_z = 0;
};

void judge(Referee& ref, const glm::vec3& prev, const glm::vec3& feet, Tally& t) {
    const bool over_ground = !(feet.z > 69.5f && feet.z < 72.5f);
    if (feet.z > kEndWallZ + 0.05f) ++t.tunnelled;
    else if (over_ground && feet.y < -0.3f && prev.y >= -0.3f) ++t.tunnelled;
    else if (feet.z > 16.5f && feet.z < 43.5f && feet.y < 2.9f && feet.x > 1.5f) ++t.tunnelled;
    const float p = ref.penetration(feet);
    if (p > 0.02f) ++t.penetrating;
    t.deepest = std::max(t.deepest, p);
}

int frame_budget(float speed) { return static_cast<int>(2400.0f / speed) + 60; }

// Ours: one move per frame with the runner's vertical integration, then the physics sync step.
class OurRun {
public:
    OurRun() : world_(engine_.add<engine::PhysicsWorld>()) {
        const auto boxes = course();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto& go = engine_.scene().create("Box");
            go.transform().set_position(boxes[i].center);
            if (i == kRampIndex) go.transform().set_euler_angles({-kRampAngle, 0, 0});
            go.add_component<engine::BoxCollider>().size = boxes[i].size;
        }
        auto& r = engine_.scene().create("Runner");
        mover_ = &r.add_component<engine::CharacterMover>();
        mover_->radius = kRadius;
        mover_->height = kHeight;
        mover_->center = {0, kHeight / 2, 0};
        engine_.step(kDt);
    }
    Tally run(float speed, Referee* ref) {
        Tally t;
        Script s;
        mover_->transform().set_position({0, 0.05f, 0});
        float vy = 0;
        bool grounded = false;
        const float dt = kDt * speed;
        for (int f = 0; f < frame_budget(speed); ++f) {
            const glm::vec3 before = mover_->transform().position();
            if (grounded && s.jump(before)) vy = kJumpSpeed;
            vy = std::max(vy + kGravity * dt, kFallClamp);
            const glm::vec2 p = s.planar(before);
            grounded = engine::has(mover_->move(glm::vec3(p.x * dt, vy * dt, p.y * dt)), engine::CollisionFlags::Below);
            world_.sync_step();
            ++t.moves;
            const glm::vec3 after = mover_->transform().position();
            if (ref) judge(*ref, before, after, t);
            t.final_z = after.z;
            if (after.y < -20) break;
        }
        return t;
    }

private:
    engine::Engine engine_;
    engine::PhysicsWorld& world_;
    engine::CharacterMover* mover_ = nullptr;
};

// Bullet's controller in a dynamics world stepped once per frame, as it is meant to be used.
class PeerRun {
public:
    PeerRun() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), capsule_(kRadius, kHeight - 2 * kRadius) {
        broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghost_pairs_);
        const auto boxes = course();
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            auto o = course_object(boxes[i], i == kRampIndex, shapes_);
            o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
            world_.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            objects_.push_back(std::move(o));
        }
        ghost_.setCollisionShape(&capsule_);
        ghost_.setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        world_.addCollisionObject(&ghost_, btBroadphaseProxy::CharacterFilter,
                                  btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        controller_ = std::make_unique<btKinematicCharacterController>(&ghost_, &capsule_, 0.3f, btVector3(0, 1, 0));
        controller_->setGravity(btVector3(0, kGravity, 0));
        controller_->setFallSpeed(-kFallClamp);
        controller_->setJumpSpeed(kJumpSpeed);
        controller_->setMaxJumpHeight(2.0f);
        controller_->setMaxSlope(glm::radians(45.0f));
        world_.addAction(controller_.get());
    }
    ~PeerRun() {
        world_.removeAction(controller_.get());
        world_.removeCollisionObject(&ghost_);
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }
    glm::vec3 feet() const {
        const btVector3 o = ghost_.getWorldTransform().getOrigin();
        return {o.x(), o.y() - kHeight / 2, o.z()};
    }
    Tally run(float speed, Referee* ref) {
        Tally t;
        Script s;
        controller_->reset(&world_);
        controller_->warp(btVector3(0, kHeight / 2 + 0.05f, 0));
        const float dt = kDt * speed;
        for (int f = 0; f < frame_budget(speed); ++f) {
            const glm::vec3 before = feet();
            const glm::vec2 p = s.planar(before);
            controller_->setWalkDirection(btVector3(p.x * dt, 0, p.y * dt));
            if (controller_->onGround() && s.jump(before)) controller_->jump();
            world_.stepSimulation(dt, 0);
            ++t.moves;
            const glm::vec3 after = feet();
            if (ref) judge(*ref, before, after, t);
            t.final_z = after.z;
            if (after.y < -20) break;
        }
        return t;
    }

private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btGhostPairCallback ghost_pairs_;
    btCapsuleShape capsule_;
    btPairCachingGhostObject ghost_;
    std::unique_ptr<btKinematicCharacterController> controller_;
    std::vector<std::unique_ptr<btBoxShape>> shapes_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
};

template <class Run>
void BM_Course(benchmark::State& state) {
    Run run;
    long moves = 0;
    for (auto _ : state) moves += run.run(1.0f, nullptr).moves;
    state.counters["moves_per_s"] = benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}
BENCHMARK_TEMPLATE(BM_Course, OurRun)->Name("CharacterMover")->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Course, PeerRun)->Name("btKinematicCharacterController")->Unit(benchmark::kMillisecond);

// A race-sized frame: 2 000 static boxes, 40 hazards moving every frame, 30 trigger zones, and 6
// runners each making a ground test and two moves (vertical, then planar), then the sync step.
void BM_RaceFrame(benchmark::State& state) {
    engine::Engine e;
    auto& world = e.add<engine::PhysicsWorld>();
    auto& s = e.scene();
    s.create("Ground").add_component<engine::BoxCollider>().size = {200, 1, 400};
    s.find("Ground")->transform().set_position({0, -0.5f, 150});
    for (int i = 0; i < 2000; ++i) {
        auto& go = s.create("Static");
        go.transform().set_position({static_cast<float>((i * 37) % 180) - 90.0f, 0.5f, static_cast<float>((i * 53) % 380) - 40.0f});
        go.add_component<engine::BoxCollider>().size = {0.8f, 1, 0.8f};
    }
    std::vector<engine::Transform*> hazards;
    for (int i = 0; i < 40; ++i) {
        auto& go = s.create("Hazard");
        go.transform().set_position({static_cast<float>(i % 5) * 3.0f - 6.0f, 1, static_cast<float>(i) * 7.0f});
        auto& c = go.add_component<engine::BoxCollider>();
        c.size = {3, 0.3f, 0.3f};
        c.is_trigger = i % 2 == 0;
        c.set_kinematic_marker(true);
        hazards.push_back(&go.transform());
    }
    for (int i = 0; i < 30; ++i) {
        auto& go = s.create("Zone");
        go.transform().set_position({0, 1, static_cast<float>(i) * 10.0f});
        auto& c = go.add_component<engine::BoxCollider>();
        c.size = {20, 2, 1};
        c.is_trigger = true;
    }
    std::vector<engine::CharacterMover*> runners;
    for (int i = 0; i < 6; ++i) {
        auto& go = s.create("Runner");
        go.transform().set_position({static_cast<float>(i) * 1.5f - 4.0f, 0.05f, -2});
        auto& m = go.add_component<engine::CharacterMover>();
        m.radius = 0.35f;
        m.height = 1.7f;
        m.center = {0, 0.9f, 0};
        runners.push_back(&m);
    }
    e.step(kDt);
    long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (std::size_t i = 0; i < hazards.size(); ++i)
            hazards[i]->set_local_euler_angles({0, static_cast<float>(frame * 3 + static_cast<long>(i)), 0});
        for (auto* m : runners) {
            benchmark::DoNotOptimize(world.check_sphere(m->transform().position(), 0.2f));
            m->move({0, kFallClamp * kDt, 0});
            m->move({0.3f * kDt, 0, 4 * kDt});
        }
        world.sync_step();
    }
}
BENCHMARK(BM_RaceFrame)->Name("RaceFrame")->Unit(benchmark::kMicrosecond);

// Keeps every repetition's rate so the ratio of the medians can be printed beside them.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, std::vector<double>> rates;
    std::map<std::string, double> medians;  // when only aggregates are reported
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            auto it = r.counters.find("moves_per_s");
            if (it == r.counters.end()) continue;
            if (r.run_type == Run::RT_Iteration)
                rates[r.run_name.function_name].push_back(it->second.value);
            else if (r.aggregate_name == "median")
                medians[r.run_name.function_name] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double median(const std::string& name) {
        if (medians.count(name)) return medians[name];
        auto v = rates[name];
        if (v.empty()) return 0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

template <class R>
void accuracy(const char* name, R& run, Referee& ref) {
    for (float speed : {1.0f, 10.0f}) {
        const Tally t = run.run(speed, &ref);
        std::printf("%-32s %4.0fx  moves %5d  reached z %7.2f  tunnelled %3d  penetrating frames %3d  deepest %.3f\n", name, speed,
                    t.moves, t.final_z, t.tunnelled, t.penetrating, t.deepest);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double ours = reporter.median("CharacterMover");
    const double peer = reporter.median("btKinematicCharacterController");
    if (ours > 0 && peer > 0)
        std::printf("\nmedian moves per second: CharacterMover %.0f, btKinematicCharacterController %.0f, ratio %.2f\n\n", ours, peer,
                    ours / peer);

    Referee ref(course());
    OurRun ours_run;
    PeerRun peer_run;
    accuracy("CharacterMover", ours_run, ref);
    accuracy("btKinematicCharacterController", peer_run, ref);
    benchmark::Shutdown();
    return 0;
}
