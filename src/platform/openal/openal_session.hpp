// An OpenAL device, its context and the mirror of the world's sources, torn down in the
// order OpenAL needs: voices first, then the context, then the device.
#pragma once

#include <AL/alc.h>

#include <memory>

#include "platform/openal/source_mirror.hpp"

namespace engine {

struct OpenAlSession {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::unique_ptr<SourceMirror> mirror;

    OpenAlSession() = default;
    OpenAlSession(const OpenAlSession&) = delete;
    OpenAlSession& operator=(const OpenAlSession&) = delete;
    ~OpenAlSession() {
        if (context) {
            alcMakeContextCurrent(context);
            mirror.reset();
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Makes the context current, starts the mirror, and says whether it worked.
    bool start() {
        if (!context || !alcMakeContextCurrent(context)) return false;
        mirror = std::make_unique<SourceMirror>();
        return true;
    }
    void sync(World& world) {
        alcMakeContextCurrent(context);
        mirror->sync(world);
    }
};

}  // namespace engine
