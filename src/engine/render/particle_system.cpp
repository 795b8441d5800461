/*
 * Simulates a set of particles in world space. Each update first ages and moves the particles
 * already alive, then drops the expired ones, and only then emits new ones, so a new particle
 * isn't moved before the next update. Stopping halts only the emission: living particles play out,
 * and emit() still works when called directly.
 */
#include "engine/render/particle_system.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

void ParticleSystem::awake() {
    if (play_on_awake) play();
}

void ParticleSystem::play() { playing_ = true; }

void ParticleSystem::stop() { playing_ = false; }

void ParticleSystem::emit(int count) {
    Random& rnd = world().random();
    const Vec3 origin = game_object().transform().position();
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < max_particles; ++i) {
        Particle p;
        // The order of the random draws (x, y, speed, angle, lifetime, size) decides the result;
        // reordering them changes what a repeated run produces.
        p.position = origin + Vec3{rnd.range(-shape_size.x / 2, shape_size.x / 2),
                                   rnd.range(-shape_size.y / 2, shape_size.y / 2), 0};
        const float speed = rnd.range(start_speed.min, start_speed.max);
        const Vec2 dir = rotate_deg({1, 0}, rnd.range(0.0f, 360.0f));
        p.velocity = Vec3{dir.x * speed, dir.y * speed, 0};
        p.lifetime = std::max(0.01f, rnd.range(start_lifetime.min, start_lifetime.max));
        p.size = rnd.range(start_size.min, start_size.max);
        particles_.push_back(p);
    }
}

void ParticleSystem::update() {
    const float dt = world().time().delta_time() * simulation_speed;
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position += (p.velocity + Vec3{velocity_over_lifetime.x, velocity_over_lifetime.y, 0}) * dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!playing_) return;
    // Carries fractions of a particle between frames: at 10 per second and steps of 0.016, each
    // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
    emit_accumulator_ += emission_rate * rate_multiplier * dt;
    const int n = static_cast<int>(emit_accumulator_);
    emit_accumulator_ -= static_cast<float>(n);
    emit(n);
}

}  // namespace engine
