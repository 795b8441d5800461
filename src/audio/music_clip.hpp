// A piece of music from the content library, asked for only when it is first needed.
// The library renders a piece on its first request, which takes tens of milliseconds, so
// the controller holds its tracks by name and a run pays only for the pieces it reaches;
// a run in real time gets it rendered in the background (Assets::clip_soon).
#pragma once

#include <string>
#include <utility>

#include "engine/assets.hpp"
#include "engine/audio/audio_source.hpp"

namespace qx {

class MusicClip {
public:
    MusicClip() = default;
    // A clip of the library, by name.
    MusicClip(std::string name) : name_(std::move(name)) {}
    MusicClip(const char* name) : name_(name) {}
    // A clip at hand.
    MusicClip(engine::AudioClipRef clip) : clip_(std::move(clip)) {}

    // The clip; the first call asks the library for it.
    const engine::AudioClipRef& get(engine::Assets& assets) {
        if (!clip_ && !name_.empty()) clip_ = assets.clip_soon(name_);
        return clip_;
    }
    bool empty() const { return !clip_ && name_.empty(); }
    bool loaded() const { return clip_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    engine::AudioClipRef clip_;
};

}  // namespace qx
