// Particle emitters, simulated by the runtime (deterministically, from the World's
// random source) and drawn by the renderer.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct FloatRange {
    float min = 0, max = 0;
};

class ParticleSystem : public Component {
public:
    struct Particle {
        Vec3 position;  // world
        Vec3 velocity;
        float age = 0, lifetime = 1, size = 0.1f;
    };

    // Settings ("main", "emission", "velocity over lifetime" of an emitter).
    bool play_on_awake = true;
    bool looping = true;
    FloatRange start_lifetime{1, 1};
    FloatRange start_size{0.05f, 0.1f};
    FloatRange start_speed{0, 0};
    float emission_rate = 10;          // particles per second
    float rate_multiplier = 1;
    Vec2 velocity_over_lifetime{0, 0}; // added to every particle, world units per second
    float gravity = 0;
    float simulation_speed = 1;
    Vec2 shape_size{1, 1};             // particles start inside this box around the object
    int max_particles = 500;
    Color color = Color::white();
    SpriteRef sprite;
    std::string sorting_layer = "Efects";
    int sorting_order = 0;

    void play();
    void stop();
    void clear() { particles_.clear(); }
    void emit(int count);
    bool is_playing() const { return playing_; }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void awake() override;
    void update() override;

private:
    std::vector<Particle> particles_;
    bool playing_ = false;
    float emit_accumulator_ = 0;
};

}  // namespace engine
