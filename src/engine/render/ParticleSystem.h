#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// A cheap particle emitter, simulated on the game clock headless too (so game code may ask
// is_playing() and rely on auto-hide), drawn by the renderer as soft billboards or small
// tumbling flakes. Particles live in world space once emitted. Effects are design data:
// templates such as content/effects/player_die.json or confetti.json set these fields.
class ParticleSystem : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    enum class Shape { Sphere, Cone, Ring };
    enum class Look { Soft, Flake };
    enum class StopAction { None, Disable, Destroy };

    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        glm::vec4 color{1.0f};  // start colour of this particle (palette pick)
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        float spin = 0.0f;      // radians per second (flakes)
        float angle = 0.0f;
        float orbit = 0.0f;     // radians per second around the emitter's up axis (swirls)
    };

    std::string type_name() const override { return "ParticleSystem"; }

    // --- emission
    float duration = 1.0f;        // seconds of emission per cycle
    bool looping = false;         // starts the next cycle when one ends
    bool play_on_awake = true;    // plays whenever the object becomes active
    int burst_count = 0;          // particles emitted at the start of each cycle
    float burst_interval = 0.0f;  // > 0: a further burst every so many seconds within the cycle
    float burst_spread = 0.0f;    // each burst centred at a random point this far from the emitter
    float rate_over_time = 0.0f;  // particles per second during the cycle
    int max_particles = 256;      // alive at once at most (a count)
    Shape shape = Shape::Sphere;
    float shape_radius = 0.2f;    // metres
    float cone_angle = 25.0f;     // degrees around +Y (Cone)

    // --- each particle
    float start_lifetime_min = 0.6f, start_lifetime_max = 1.0f;  // seconds
    float start_speed_min = 1.0f, start_speed_max = 3.0f;        // metres per second
    float start_size_min = 0.15f, start_size_max = 0.3f;         // metres across
    float gravity = 0.0f;          // metres per second squared downwards
    float drag = 0.0f;             // fraction of speed lost per second
    float orbit_speed = 0.0f;      // swirl around the emitter (radians per second)
    float spin_max = 0.0f;         // random tumble up to this (radians per second)

    // --- over life: colour from start (palette pick, tinted) to end, size multiplier start to end
    std::vector<glm::vec4> palette{glm::vec4(1.0f)};
    glm::vec4 color_end{1.0f, 1.0f, 1.0f, 0.0f};  // RGBA, 0 to 1, at the end of a life
    bool end_keeps_hue = true;     // colour_end's rgb is ignored and only alpha fades
    float size_start = 1.0f;       // multiplies the start size at birth, no unit
    float size_end = 0.2f;         // multiplies the start size at death, no unit
    Look look = Look::Soft;
    bool emissive = false;         // unlit and bright (sparks, portal)

    StopAction stop_action = StopAction::None;  // what happens once nothing is left to show

    // --- control
    void play();                   // restarts the cycle
    void stop(bool clear = false); // stops emitting; live particles finish unless clear
    void clear() { particles_.clear(); }
    bool is_playing() const { return playing_; }        // emitting or particles still alive
    bool is_emitting() const { return emitting_; }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particle_count() const { return particles_.size(); }

    // Colour and size of a particle now (over-life curves applied).
    glm::vec4 color_of(const Particle& p) const;
    float size_of(const Particle& p) const;

    // Advances by dt seconds; update() calls it with the frame time.
    void simulate(float dt);

protected:
    void awake() override;
    void update() override;
    void on_enable() override;

private:
    void emit(int count);
    float rand01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0.0f;
    float emit_debt_ = 0.0f;
    std::uint32_t rng_ = 0x9E3779B9u;
};

}  // namespace engine
