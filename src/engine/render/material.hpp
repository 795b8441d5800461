// Materials: a shader name and named colour and float properties that the renderer
// hands to the shader ("_FlashColor", "_FlashMix", "_Cutoff", "_Fade", ...).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math.hpp"
#include "engine/ref.hpp"

namespace engine {

class Material : public Tracked {
public:
    explicit Material(std::string shader = "sprite") : shader_(std::move(shader)) {}
    Material(const Material& other) = default;

    // A property's id: a hash of its name, the same in every run.
    static constexpr int property_id(std::string_view name) {
        uint32_t h = 2166136261u;
        for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
        return static_cast<int>(h & 0x7fffffff);
    }

    const std::string& shader() const { return shader_; }
    void set_color(int id, Color c) {
        auto [it, added] = colors_.try_emplace(id, c);
        if (added || it->second != c) ++revision_;
        it->second = c;
    }
    void set_color(std::string_view name, Color c) { set_color(property_id(name), c); }
    Color get_color(int id) const;
    Color get_color(std::string_view name) const { return get_color(property_id(name)); }
    void set_float(int id, float v) {
        auto [it, added] = floats_.try_emplace(id, v);
        if (added || it->second != v) ++revision_;
        it->second = v;
    }
    void set_float(std::string_view name, float v) { set_float(property_id(name), v); }
    float get_float(int id) const;
    float get_float(std::string_view name) const { return get_float(property_id(name)); }
    bool has_float(std::string_view name) const { return floats_.count(property_id(name)) != 0; }
    // Counts the changes of property values, so a renderer can tell a changed look.
    uint64_t revision() const { return revision_; }

private:
    std::string shader_;
    std::map<int, Color> colors_;
    std::map<int, float> floats_;
    uint64_t revision_ = 0;
};

using MaterialRef = std::shared_ptr<Material>;

inline Color Material::get_color(int id) const {
    auto it = colors_.find(id);
    return it == colors_.end() ? Color::white() : it->second;
}

inline float Material::get_float(int id) const {
    auto it = floats_.find(id);
    return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
