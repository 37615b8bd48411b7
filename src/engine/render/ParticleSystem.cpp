/*
 * Emits particles in timed cycles, moves them in world space and drops them when their lifetime is
 * up. play() starts a cycle with a burst, and update() hands the frame time to simulate(), which
 * emits what is due, moves and ages the particles, removes the expired ones and finally runs the
 * stop action. emitting_ says whether new particles may come, while playing_ stays true until the
 * last one is gone.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

// A 32-bit xorshift step whose low 24 bits are scaled to 0..1. Both ends can occur, so code that
// turns the result into an index must cap it.
float ParticleSystem::rand01() {
    // Own generator: effects must not shift the game's random sequence.
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

void ParticleSystem::awake() {
    // Mixing in the instance id gives systems different sequences.
    rng_ = 0x9E3779B9u ^ (static_cast<std::uint32_t>(instance_id()) * 2654435761u);
    // Xorshift never leaves zero, so a zero seed would return 0 forever.
    if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::on_enable() {
    if (play_on_awake) play();
}

// Particles still alive are kept, and the new burst joins them up to max_particles.
void ParticleSystem::play() {
    playing_ = emitting_ = true;
    time_ = 0.0f;
    emit_debt_ = 0.0f;
    emit(burst_count);
}

void ParticleSystem::stop(bool clear_now) {
    emitting_ = false;
    if (clear_now) particles_.clear();
    // Live particles keep the system playing, so simulate() goes on ageing them until they are
    // gone.
    playing_ = !particles_.empty();
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::quat rot = t.rotation();
    const glm::vec3 scale = t.lossy_scale();
    glm::vec3 centre = origin;
    if (burst_spread > 0.0f) {
        const glm::vec3 d{rand01() * 2 - 1, rand01() * 2 - 1, rand01() * 2 - 1};
        // The shift is up to burst_spread along each local axis, so centres fill a cube turned
        // with the emitter. With a spread of 2, a draw of 0.75 moves it by +1.
        centre += rot * (d * burst_spread);
    }
    // A burst thrown somewhere of its own (fireworks) shows one colour of the palette.
    const std::size_t burst_colour =
        palette.empty() ? 0 : std::min(palette.size() - 1, static_cast<std::size_t>(rand01() * palette.size()));
    // The cap is checked for each particle: with 250 alive, a limit of 256 and a count of 20, six
    // are added and the rest are dropped.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        Particle p;
        glm::vec3 dir;
        glm::vec3 offset{0.0f};
        switch (shape) {
            case Shape::Sphere: {
                // A uniform height and a uniform angle give directions spread evenly over the
                // sphere; r is the circle's radius at that height.
                const float z = rand01() * 2 - 1, a = rand01() * glm::two_pi<float>();
                const float r = std::sqrt(std::max(0.0f, 1 - z * z));
                dir = {r * std::cos(a), z, r * std::sin(a)};
                // The cube root fills the ball evenly, where a plain random radius would crowd the
                // centre. A draw of 0.125 lands at half the radius.
                offset = dir * (shape_radius * std::cbrt(rand01()));
                break;
            }
            case Shape::Cone: {
                const float a = rand01() * glm::two_pi<float>();
                // The square root keeps particles from bunching around the axis: at 25 degrees, a
                // draw of 0.25 tilts by 12.5.
                const float c = glm::radians(cone_angle) * std::sqrt(rand01());
                dir = {std::sin(c) * std::cos(a), std::cos(c), std::sin(c) * std::sin(a)};
                // The start point uses the same angle as the direction, so particles lean outward
                // from where they start on the disc.
                offset = glm::vec3(std::cos(a), 0, std::sin(a)) * (shape_radius * std::sqrt(rand01()));
                break;
            }
            case Shape::Ring: {
                const float a = rand01() * glm::two_pi<float>();
                const glm::vec3 radial{std::cos(a), 0, std::sin(a)};
                offset = radial * shape_radius;
                // The fixed upward part keeps the vector from being zero, which normalize could
                // not handle.
                dir = glm::normalize(glm::vec3(0, 1, 0) * 0.6f + radial * (rand01() * 0.3f));
                break;
            }
        }
        // The object's scale stretches only this offset; speed, size and burst_spread ignore it.
        p.position = centre + rot * (offset * scale);
        const float speed = start_speed_min + (start_speed_max - start_speed_min) * rand01();
        p.velocity = rot * dir * speed;
        // The floor keeps the divisions by lifetime in color_of() and size_of() valid.
        p.lifetime = std::max(0.01f, start_lifetime_min + (start_lifetime_max - start_lifetime_min) * rand01());
        p.size = start_size_min + (start_size_max - start_size_min) * rand01();
        // The cap matters when rand01() returns exactly 1: with three colours the index would be
        // 3, one past the end.
        p.color = palette.empty()      ? glm::vec4(1.0f)
                  : burst_spread > 0.0f ? palette[burst_colour]
                                        : palette[std::min(palette.size() - 1, static_cast<std::size_t>(rand01() * palette.size()))];
        p.spin = (rand01() * 2 - 1) * spin_max;
        p.angle = rand01() * glm::two_pi<float>();
        p.orbit = orbit_speed;
        particles_.push_back(p);
    }
}

glm::vec4 ParticleSystem::color_of(const Particle& p) const {
    const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    const glm::vec4 end = end_keeps_hue ? glm::vec4(glm::vec3(p.color), color_end.a) : color_end;
    return glm::mix(p.color, end, k);
}

// A particle of size 0.2 with multipliers 1 to 0.2 measures 0.12 at half its life.
float ParticleSystem::size_of(const Particle& p) const {
    const float k = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return p.size * (size_start + (size_end - size_start) * k);
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    if (!emitting_ && particles_.empty() && !playing_) return;  // idle effects cost nothing
    if (emitting_) {
        const float before = time_;
        time_ += dt;
        if (burst_interval > 0.0f) {
            // Counts the interval marks passed in this step, so a long frame misses none: with an
            // interval of 0.5 and a duration of 2, going from 0.4 to 1.1 fires two bursts.
            const int a = static_cast<int>(before / burst_interval), b = static_cast<int>(std::min(time_, duration) / burst_interval);
            for (int i = a; i < b; ++i) emit(burst_count);
        }
        if (rate_over_time > 0.0f) {
            // The fraction is carried over, or low rates would never emit. At 10 per second and
            // 0.016 s steps the debt grows by 0.16, so the seventh step emits one particle and
            // keeps 0.12.
            emit_debt_ += rate_over_time * (std::min(time_, duration) - std::min(before, duration));
            const int n = static_cast<int>(emit_debt_);
            emit_debt_ -= static_cast<float>(n);
            emit(n);
        }
        if (time_ >= duration) {
            if (looping) {
                // Keeps the overshoot so cycles don't drift: 1.05 s into a 1 s cycle becomes 0.05.
                // The floor avoids fmod by zero, which gives NaN.
                time_ = std::fmod(time_, std::max(duration, 1e-3f));
                emit(burst_count);
            } else {
                emitting_ = false;
            }
        }
    }

    const glm::vec3 centre = transform().position();
    const glm::vec3 axis = transform().up();
    // Held at zero so that a large drag or a long step stops particles instead of reversing them.
    const float keep = std::max(0.0f, 1.0f - drag * dt);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity *= keep;
        if (p.orbit != 0.0f) {
            // Turn the offset from the emitter around its up axis.
            const glm::vec3 rel = p.position - centre;
            const glm::quat q = glm::angleAxis(p.orbit * dt, axis);
            p.position = centre + q * rel;
            // The velocity turns with the offset, so the particle's own motion follows the swirl.
            p.velocity = q * p.velocity;
        }
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    // Tested after removal, so the action comes in the step that loses the last particle. Clearing
    // playing_ first limits it to once per play().
    if (!emitting_ && particles_.empty() && playing_) {
        playing_ = false;
        if (stop_action == StopAction::Disable) game_object().set_active(false);
        else if (stop_action == StopAction::Destroy) scene().destroy(&game_object());
    }
}

void ParticleSystem::update() { simulate(Time::delta_time()); }

void ParticleSystem::register_type(ComponentRegistry& registry) {
    registry.add_enum<Shape>("ParticleSystem.Shape", {{"Sphere", Shape::Sphere}, {"Cone", Shape::Cone}, {"Ring", Shape::Ring}});
    registry.add_enum<Look>("ParticleSystem.Look", {{"Soft", Look::Soft}, {"Flake", Look::Flake}});
    registry.add_enum<StopAction>("ParticleSystem.StopAction",
                                  {{"None", StopAction::None}, {"Disable", StopAction::Disable}, {"Destroy", StopAction::Destroy}});
    // Templates refer to fields by these strings, so renaming one breaks the data that uses it.
    registry.add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("play_on_awake", &ParticleSystem::play_on_awake)
        .field("burst_count", &ParticleSystem::burst_count)
        .field("burst_interval", &ParticleSystem::burst_interval)
        .field("burst_spread", &ParticleSystem::burst_spread)
        .field("rate_over_time", &ParticleSystem::rate_over_time)
        .field("max_particles", &ParticleSystem::max_particles)
        .field("shape", &ParticleSystem::shape)
        .field("shape_radius", &ParticleSystem::shape_radius)
        .field("cone_angle", &ParticleSystem::cone_angle)
        .field("start_lifetime_min", &ParticleSystem::start_lifetime_min)
        .field("start_lifetime_max", &ParticleSystem::start_lifetime_max)
        .field("start_speed_min", &ParticleSystem::start_speed_min)
        .field("start_speed_max", &ParticleSystem::start_speed_max)
        .field("start_size_min", &ParticleSystem::start_size_min)
        .field("start_size_max", &ParticleSystem::start_size_max)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("orbit_speed", &ParticleSystem::orbit_speed)
        .field("spin_max", &ParticleSystem::spin_max)
        .field("palette", &ParticleSystem::palette)
        .field("color_end", &ParticleSystem::color_end)
        .field("end_keeps_hue", &ParticleSystem::end_keeps_hue)
        .field("size_start", &ParticleSystem::size_start)
        .field("size_end", &ParticleSystem::size_end)
        .field("look", &ParticleSystem::look)
        .field("emissive", &ParticleSystem::emissive)
        .field("stop_action", &ParticleSystem::stop_action);
}

}  // namespace engine
