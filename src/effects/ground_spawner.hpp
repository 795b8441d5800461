// Dust puffs over the ground: every so often, by chance, a puff appears on one of the
// ground's rows.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/template.hpp"

namespace qx {

class GroundSpawner : public engine::Component {
public:
    // Authored with the ground; the spawner itself does not use these.
    std::vector<engine::Ref<engine::GameObject>> tiles, decals;
    int decalCount = 50;
    float multiplierDark = 0;
    float scaleVanishingPoint = 0;

    engine::TemplateRef particle;
    float particleSpawnChance = 0.4f;
    engine::FloatRange spawnFrequency{1, 3};

    void SpawnParticleMaybe();
    void SpawnParticle();
    // Nothing: the ground is authored.
    void SpawnGround() {}

protected:
    void start() override { SpawnParticleMaybe(); }
};

}  // namespace qx
