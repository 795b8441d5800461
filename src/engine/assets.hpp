// The content library: sprites, animator controllers, audio clips and shared materials
// by name. Content loaders fill it; game code asks for what it needs by name. A name
// that nothing provides gives a placeholder (an empty sprite, a silent clip) and is
// remembered, so a test can list every name the game asks for and nobody drew.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/background_jobs.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

class Application;

class Assets {
public:
    void add_sprite(const std::string& name, SpriteRef s) { sprites_[name] = std::move(s); }
    void add_controller(const std::string& name, ControllerRef c) { controllers_[name] = std::move(c); }
    void add_clip(const std::string& name, AudioClipRef c) {
        clip_providers_.erase(name);
        clips_[name] = std::move(c);
    }
    void add_material(const std::string& name, MaterialRef m) { materials_[name] = std::move(m); }
    // A clip made on its first request (sounds rendered from presets), so a run pays only
    // for the clips it plays. A provider that gives none leaves the placeholder.
    using ClipProvider = std::function<AudioClipRef()>;
    void add_clip_provider(const std::string& name, ClipProvider provider);

    SpriteRef sprite(const std::string& name);
    ControllerRef controller(const std::string& name);
    // The clip, made if need be; a clip still being made in the background is waited for.
    AudioClipRef clip(const std::string& name);
    // The clip without waiting for it: in a run in real time (the application it follows
    // says so) a clip not made yet is made in the background and handed out at once, not
    // ready (see AudioClip); otherwise the same as clip(), so that runs repeat exactly.
    AudioClipRef clip_soon(const std::string& name);
    // The application whose clock it follows (a World's own); none: it never makes clips in
    // the background.
    void follow(const Application& app) { app_ = &app; }
    // Shared materials: renderers copy them on first write (SpriteRenderer::material).
    MaterialRef material(const std::string& name);

    bool has_sprite(const std::string& name) const { return sprites_.count(name) != 0; }
    bool has_controller(const std::string& name) const { return controllers_.count(name) != 0; }
    bool has_clip(const std::string& name) const { return clips_.count(name) != 0 || clip_providers_.count(name) != 0; }
    // Every clip name known, made or still to be made.
    std::vector<std::string> clip_names() const;
    const std::map<std::string, SpriteRef>& sprites() const { return sprites_; }
    // The clips made so far.
    const std::map<std::string, AudioClipRef>& clips() const { return clips_; }
    // Names asked for that no loader provided.
    const std::set<std::string>& missing() const { return missing_; }

private:
    std::map<std::string, SpriteRef> sprites_;
    std::map<std::string, ControllerRef> controllers_;
    std::map<std::string, AudioClipRef> clips_;
    std::map<std::string, ClipProvider> clip_providers_;
    std::map<std::string, MaterialRef> materials_;
    std::set<std::string> missing_;
    const Application* app_ = nullptr;
    std::unique_ptr<BackgroundJobs> jobs_;  // last: its running job finishes before the rest goes
};

}  // namespace engine
