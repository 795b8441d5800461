#include "engine/assets.hpp"

namespace engine {

SpriteRef Assets::sprite(const std::string& name) {
    auto it = sprites_.find(name);
    if (it != sprites_.end()) return it->second;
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

AudioClipRef Assets::clip(const std::string& name) {
    auto it = clips_.find(name);
    if (it != clips_.end()) return it->second;
    missing_.insert("clip:" + name);
    auto placeholder = std::make_shared<AudioClip>();
    placeholder->name = name;
    placeholder->samples.assign(4410, 0.0f);  // 0.1 s of silence
    clips_[name] = placeholder;
    return placeholder;
}

MaterialRef Assets::material(const std::string& name) {
    auto it = materials_.find(name);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>(name);
    materials_[name] = m;
    return m;
}

}  // namespace engine
