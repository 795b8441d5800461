// Plays the world's audio on the default sound device. The device mixes on its own
// clock; the mirror keeps every voice where the engine's source is.
#pragma once

#include <AL/alc.h>

#include <memory>
#include <string>

#include "platform/openal/audio_output.hpp"
#include "platform/openal/openal_session.hpp"

namespace engine {

class DeviceOutput : public AudioOutput {
public:
    static std::unique_ptr<DeviceOutput> open(std::string& warning);
    void update(World& world) override;

private:
    DeviceOutput() = default;
    OpenAlSession al_;
};

}  // namespace engine
