#include "platform/openal/device_output.hpp"

#include <cstdio>

#if defined(__unix__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <unistd.h>
#define QUORLEX_QUIET_PROBE 1
#endif

namespace engine {

namespace {

// While OpenAL probes the system's sound servers and cards, their libraries write their
// own diagnostics straight to the error stream (a machine without a sound card prints a
// dozen lines). The game says in one line of its own whether the device opened.
ALCdevice* open_default_device_quietly() {
#ifdef QUORLEX_QUIET_PROBE
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY);
    if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
#else
    return alcOpenDevice(nullptr);
#endif
}

}  // namespace

std::unique_ptr<DeviceOutput> DeviceOutput::open(std::string& warning) {
    std::unique_ptr<DeviceOutput> out(new DeviceOutput());
    out->al_.device = open_default_device_quietly();
    if (!out->al_.device) {
        warning = "no sound device could be opened; playing without sound";
        return nullptr;
    }
    out->al_.context = alcCreateContext(out->al_.device, nullptr);
    if (!out->al_.start()) {
        warning = "the sound device could not be set up; playing without sound";
        return nullptr;
    }
    return out;
}

void DeviceOutput::update(World& world) { al_.sync(world); }

std::unique_ptr<AudioOutput> open_audio_device(std::string& warning) { return DeviceOutput::open(warning); }

}  // namespace engine
