/*
 * Assembles the sound object in a fixed order: an inactive root, the controller, one child source
 * per effect and three for music, the track names, and last the activation. The effect table
 * drives the first group, so an entry added there gets its source and clip without a change here.
 */
#include "content/audio/sound_controller.hpp"

#include <string>

#include "audio/sounds.hpp"
#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace qx {

namespace {

engine::AudioSource& add_source(engine::GameObject& controller, const std::string& name) {
    return controller.add_child(name).add_component<engine::AudioSource>();
}

}  // namespace

Sounds& add_sound_controller(engine::World& world) {
    engine::GameObject& root = world.create_object("Sounds");
    // Built inactive, so the controller wakes only once its sources are in place: its
    // creation mutes them by the stored switches.
    root.set_active(false);
    world.dont_destroy_on_load(root);

    Sounds& sounds = root.add_component<Sounds>();
    for (const Sounds::Effect& e : Sounds::Effects()) {
        engine::AudioSource& source = add_source(root, e.name);
        source.set_clip(world.assets().clip_soon(std::string("sfx/") + e.name));
        // Each entry carries a pointer to member, which selects the controller field that receives
        // this source.
        sounds.*e.source = source;
    }
    // The music sources get no clip here; only the names of their tracks are set below.
    sounds.music = add_source(root, "music");
    sounds.musicWarp = add_source(root, "musicWarp");
    sounds.endingbaby = add_source(root, "endingbaby");
    sounds.musics = {"music/track0", "music/track1", "music/track2", "music/track3"};
    sounds.musicWarpTrack = "music/warp";
    sounds.endingbabyTrack = "music/ending";

    root.set_active(true);
    return sounds;
}

}  // namespace qx
