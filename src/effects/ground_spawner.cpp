/*
 * One call from `start` keeps the puffs coming, because `SpawnParticleMaybe` schedules itself
 * again after a random delay, whether or not its roll made a puff.
 */
#include "effects/ground_spawner.hpp"

#include "engine/debug.hpp"
#include "engine/render/animator.hpp"
#include "engine/world.hpp"

namespace qx {

void GroundSpawner::SpawnParticleMaybe() {
    auto& rnd = world().random();
    if (rnd.value() <= particleSpawnChance) SpawnParticle();
    invoke("SpawnParticleMaybe", rnd.range(spawnFrequency.min, spawnFrequency.max), [this] { SpawnParticleMaybe(); });
}

void GroundSpawner::SpawnParticle() {
    if (!particle) {
        engine::Debug::LogError("Ground: Missing particle game object!");
        return;
    }
    auto& rnd = world().random();
    const float x = rnd.range(-2.5f, 2.5f);
    // Integer bounds give whole rows, with the upper bound left out: -2, -1, 0 or 1.
    const float y = static_cast<float>(rnd.range(-2, 2));
    engine::GameObject& puff = world().instantiate(*particle, {x, y, 0}, 0, &game_object());
    if (auto* an = puff.get_component<engine::Animator>()) an->set_integer("idleid", rnd.range(0, 2));
}

}  // namespace qx
