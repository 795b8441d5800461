/*
 * Serves content by name and makes up for what is not there. A request looks among the finished
 * objects first; on a miss it stores a new one under the name, so that later requests share it.
 * Clips also have a map of providers: a request takes the provider out, runs it at once or on the
 * background thread, and keeps what it made.
 */
#include "engine/assets.hpp"

#include "engine/screen.hpp"

namespace engine {

SpriteRef Assets::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
    // The placeholder stored below makes has_sprite() true for this name from now on; only
    // missing() still tells that nothing provided it.
    missing_.insert("sprite:" + name);
    auto placeholder = std::make_shared<Sprite>();
    placeholder->name = name;
    placeholder->rect = {0, 0, 16, 16};
    placeholder->pixels_per_unit = 16;
    sprites_[name] = placeholder;
    return placeholder;
}

ControllerRef Assets::controller(const std::string& name) {
    auto it = controllers_.find(name);
    if (it != controllers_.end()) return it->second;
    missing_.insert("controller:" + name);
    auto placeholder = std::make_shared<AnimatorController>();
    placeholder->name = name;
    controllers_[name] = placeholder;
    return placeholder;
}

void Assets::add_clip_provider(const std::string& name, ClipProvider provider) {
    // Drops a clip already made, so that the next request runs the new provider.
    clips_.erase(name);
    clip_providers_[name] = std::move(provider);
}

std::vector<std::string> Assets::clip_names() const {
    std::set<std::string> names;
    for (const auto& [n, c] : clips_) names.insert(n);
    for (const auto& [n, p] : clip_providers_) names.insert(n);
    return {names.begin(), names.end()};
}

AudioClipRef Assets::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        it->second->wait();
        return it->second;
    }
    if (auto p = clip_providers_.find(name); p != clip_providers_.end()) {
        // Taken out of the map before the call, so that a provider which itself asks for or adds
        // clips cannot disturb the function being run.
        const ClipProvider provider = std::move(p->second);
        clip_providers_.erase(p);
        if (AudioClipRef made = provider()) {
            clips_[name] = made;
            return made;
        }
    }
    missing_.insert("clip:" + name);
    auto placeholder = std::make_shared<AudioClip>();
    placeholder->name = name;
    placeholder->samples.assign(4410, 0.0f);  // 0.1 s of silence, as a clip that arrives empty
    clips_[name] = placeholder;
    return placeholder;
}

AudioClipRef Assets::clip_soon(const std::string& name) {
    const bool real_time = app_ && app_->real_time();
    if (auto it = clips_.find(name); it != clips_.end() && real_time) return it->second;
    if (!real_time || !clip_providers_.count(name)) return clip(name);
    auto p = clip_providers_.find(name);
    ClipProvider provider = std::move(p->second);
    clip_providers_.erase(p);
    std::shared_ptr<AudioClip> to_come = AudioClip::to_come(name);
    // With the provider gone from its map, a clip() call made before the job ends finds this
    // object and waits for it.
    clips_[name] = to_come;
    if (!jobs_) jobs_ = std::make_unique<BackgroundJobs>();
    // A dropped job still calls arrive(), with no clip, so that a waiter wakes to silence.
    jobs_->post([provider = std::move(provider), to_come](bool run) { to_come->arrive(run ? provider() : nullptr); });
    return to_come;
}

MaterialRef Assets::material(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    materials_[name] = m;
    return m;
}

}  // namespace engine
