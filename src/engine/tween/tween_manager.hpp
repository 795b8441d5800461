// The tweening library: creates tweens, advances them each frame and kills them by
// handle, target, id or all at once.
//
// A new tween plays at once: it takes its start value when its delay has run out and
// gets its first advance in the frame it was made (if made before the tween phase) or
// the next. The default easing of a single tween is out-quad, of a sequence linear.
// A tween's target is the object it animates (the transform's object, a renderer, an
// image or a material); a tween whose target is destroyed stops quietly.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

class World;
class GameObject;
class SpriteRenderer;
class Graphic;
class Material;

class TweenManager {
public:
    explicit TweenManager(World& world) : world_(world) {}

    // ---- generic ----
    Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    Tween to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    Sequence sequence();
    // A sequence holding only an interval and a completion step.
    Sequence delayed_call(float delay, std::function<void()> f);

    // ---- transforms (target: the object) ----
    Tween move(GameObject& o, Vec3 to, float duration);
    Tween move_x(GameObject& o, float to, float duration);
    Tween move_y(GameObject& o, float to, float duration);
    Tween move_z(GameObject& o, float to, float duration);
    Tween move_local(GameObject& o, Vec3 to, float duration);
    Tween move_local_x(GameObject& o, float to, float duration);
    Tween move_local_y(GameObject& o, float to, float duration);
    Tween move_local_z(GameObject& o, float to, float duration);
    Tween scale(GameObject& o, Vec3 to, float duration);
    Tween scale(GameObject& o, float to, float duration);
    Tween scale_x(GameObject& o, float to, float duration);
    Tween scale_y(GameObject& o, float to, float duration);
    Tween rotate(GameObject& o, float z_degrees, float duration);        // world rotation
    Tween rotate_local(GameObject& o, float z_degrees, float duration);
    Tween shake_position(GameObject& o, float duration, Vec3 strength, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fade_out = true);
    Tween shake_position(GameObject& o, float duration, float strength, int vibrato = 10,
                         float randomness = 90, bool snapping = false, bool fade_out = true);
    Tween punch_position(GameObject& o, Vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1, bool snapping = false);
    Tween punch_rotation(GameObject& o, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

    // ---- pictures (target: the renderer, the image, the material) ----
    Tween fade(SpriteRenderer& r, float alpha, float duration);
    Tween color(SpriteRenderer& r, Color to, float duration);
    Tween fade(Graphic& g, float alpha, float duration);
    Tween color(Graphic& g, Color to, float duration);
    Tween material_float(Material& m, std::string_view property, float to, float duration);
    Tween material_color(Material& m, std::string_view property, Color to, float duration);

    // ---- control ----
    int kill(const std::string& id, bool complete = false);
    int kill_target(const void* target, bool complete = false);
    int kill_all(bool complete = false);
    int complete(const std::string& id);
    int complete_target(const void* target);
    bool is_tweening(const void* target) const;
    int active_count() const;

    // Multiplies every tween's time (scaled and unscaled ones alike).
    float time_scale = 1;

    void update(float scaled_dt, float unscaled_dt);

    // Used by Sequence: takes a root tween into a sequence.
    std::shared_ptr<TweenNode> adopt(const Tween& tween);

private:
    Tween add(std::shared_ptr<TweenNode> node, const void* target, const Tracked* owner);
    template <class F> int for_matching(F&& match, bool complete_first, bool kill_it);

    World& world_;
    std::vector<std::shared_ptr<TweenNode>> roots_;
};

}  // namespace engine
