// A world whose content library holds short silent clips under the game's clip names, so
// that the controller's tracks end within a second and nothing is synthesised.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "audio/sounds.hpp"
#include "content/audio/sound_controller.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/world.hpp"

namespace qx::testing {

inline engine::AudioClipRef silent_clip(const std::string& name, float seconds) {
    auto c = std::make_shared<engine::AudioClip>();
    c->name = name;
    c->sample_rate = 1000;
    c->samples.assign(static_cast<size_t>(seconds * 1000.0f), 0.0f);
    return c;
}

class SoundsWorld : public ::testing::Test {
protected:
    SoundsWorld() {
        for (const Sounds::Effect& e : Sounds::Effects()) add(std::string("sfx/") + e.name, 0.5f);
        add("music/track0", 0.5f);
        add("music/track1", 0.6f);
        add("music/track2", 0.7f);
        add("music/track3", 0.8f);
        add("music/warp", 0.4f);
        add("music/ending", 1.0f);
    }

    // Clips are made on request, and each request is counted.
    void add(const std::string& name, float seconds) {
        world.assets().add_clip_provider(name, [this, name, seconds] {
            ++requests[name];
            return silent_clip(name, seconds);
        });
    }

    Sounds& controller() { return add_sound_controller(world); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
    }
    // Steps frames until `done` holds, at most `limit` frames; false if it never did.
    template <class F>
    bool frames_until(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            frames(1);
        }
        return done();
    }

    engine::AudioClipRef clip(const std::string& name) { return world.assets().clip(name); }
    std::string playing(const Sounds& s) const {
        const engine::AudioSource* m = s.music.get();
        return m && m->clip() && m->is_playing() ? m->clip()->name : "";
    }

    engine::World world;
    std::map<std::string, int> requests;
};

}  // namespace qx::testing
