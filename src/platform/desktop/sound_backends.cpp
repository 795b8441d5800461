/*
 * Puts the two audio openers in a static table, reached from outside through one unmangled extern
 * "C" function.
 */
#include "platform/desktop/desktop_backends.hpp"

namespace desktop {

const SoundBackends& linked_sound_backends() {
    static const SoundBackends table{engine::open_audio_device, engine::open_audio_recording};
    return table;
}

}  // namespace desktop

extern "C" const desktop::SoundBackends* quorlex_sound_backends() { return &desktop::linked_sound_backends(); }
