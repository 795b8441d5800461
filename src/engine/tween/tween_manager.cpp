/*
 * Creates tweens from getter and setter closures, owns the root ones in roots_ and advances them
 * once per update. Most factory methods build a node and pass it to add, which records its target
 * and ties it to its owner's lifetime. When a sequence adopts a tween, the node leaves roots_, and
 * from then on the update, the searches and the counts here reach only the sequence. A killed node
 * stays in roots_ until the end of the next update, so code that reads the list has to test
 * killed.
 */
#include "engine/tween/tween_manager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace engine {

Tween TweenManager::add(std::shared_ptr<TweenNode> node, const void* target, const Tracked* owner) {
    node->target = target;
    // The closures made below hold raw pointers to the animated object. This link is what ties the
    // tween to the object's lifetime; without it, a setter could write through a dangling pointer.
    if (owner) node->links.push_back(owner->lifeline());
    // The returned handle is weak, so this entry is what keeps the node alive.
    roots_.push_back(node);
    return Tween(node);
}

std::shared_ptr<TweenNode> TweenManager::adopt(const Tween& tween) {
    auto n = tween.node();
    // A tween can belong to one sequence only: adopting it a second time gives null, and the
    // caller then adds nothing.
    if (!n || n->killed || n->nested) return nullptr;
    auto it = std::find(roots_.begin(), roots_.end(), n);
    // Also refuses a node that is not a root of this manager, for example one created by another
    // manager.
    if (it == roots_.end()) return nullptr;
    // Left in roots_, the node would be advanced by update as well as by its sequence.
    roots_.erase(it);
    n->nested = true;
    return n;
}

// ---- generic ------------------------------------------------------------------------

Tween TweenManager::to(std::function<float()> get, std::function<void(float)> set, float end, float d) {
    // Without an owner there is no link, so whatever the closures capture must outlive the tween
    // unless the caller adds set_link. Without a target, kill_target cannot find it until
    // set_target is called.
    return add(std::make_shared<ValueTweener<float>>(std::move(get), std::move(set), end, d), nullptr, nullptr);
}

Tween TweenManager::to(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float d) {
    return add(std::make_shared<ValueTweener<Vec3>>(std::move(get), std::move(set), end, d), nullptr, nullptr);
}

Tween TweenManager::to(std::function<Color()> get, std::function<void(Color)> set, Color end, float d) {
    return add(std::make_shared<ValueTweener<Color>>(std::move(get), std::move(set), end, d), nullptr, nullptr);
}

Sequence TweenManager::sequence() {
    auto node = std::make_shared<SequenceNode>();
    // A new sequence starts with neither target nor owner, so it skips add; its target may come
    // from the first tweens put into it.
    roots_.push_back(node);
    return Sequence(node, *this);
}

Sequence TweenManager::delayed_call(float delay, std::function<void()> f) {
    Sequence s = sequence();
    s.append_interval(delay);
    // f takes the sequence's single on_complete slot, so a later on_complete on the returned
    // handle replaces it.
    s.on_complete(std::move(f));
    return s;
}

// ---- transforms ---------------------------------------------------------------------

namespace {

// T cannot be deduced from lambdas passed as std::function, so callers name it, as in
// value<Vec3>(...).
template <class T>
std::shared_ptr<ValueTweener<T>> value(std::function<T()> g, std::function<void(T)> s, T end, float d) {
    return std::make_shared<ValueTweener<T>>(std::move(g), std::move(s), end, d);
}

}  // namespace

Tween TweenManager::move(GameObject& o, Vec3 to, float d) {
    Transform* t = &o.transform();
    // Each step goes through set_position, which recomputes the local position from the parent's
    // current placement, so the path stays fixed in world space even while the parent moves. The
    // target is the GameObject's address, not the transform's, and kill_target has to be given the
    // same one.
    return add(value<Vec3>([t] { return t->position(); }, [t](Vec3 v) { t->set_position(v); }, to, d), &o, &o);
}

Tween TweenManager::move_local(GameObject& o, Vec3 to, float d) {
    Transform* t = &o.transform();
    return add(value<Vec3>([t] { return t->local_position(); }, [t](Vec3 v) { t->set_local_position(v); }, to, d),
               &o, &o);
}

// The generated setter reads the whole vector again at each step and replaces one component.
// Tweens on different axes of the same object, such as move_x with move_y, can therefore run
// together without undoing each other's work.
#define AXIS_TWEEN(fn, getter, setter, axis)                                                        \
    Tween TweenManager::fn(GameObject& o, float to, float d) {                                      \
        Transform* t = &o.transform();                                                              \
        return add(value<float>([t] { return t->getter().axis; },                                   \
                                [t](float v) { auto p = t->getter(); p.axis = v; t->setter(p); }, to, d), \
                   &o, &o);                                                                         \
    }

AXIS_TWEEN(move_x, position, set_position, x)
AXIS_TWEEN(move_y, position, set_position, y)
AXIS_TWEEN(move_z, position, set_position, z)
AXIS_TWEEN(move_local_x, local_position, set_local_position, x)
AXIS_TWEEN(move_local_y, local_position, set_local_position, y)
AXIS_TWEEN(move_local_z, local_position, set_local_position, z)
AXIS_TWEEN(scale_x, local_scale, set_local_scale, x)
AXIS_TWEEN(scale_y, local_scale, set_local_scale, y)
#undef AXIS_TWEEN

Tween TweenManager::scale(GameObject& o, Vec3 to, float d) {
    Transform* t = &o.transform();
    return add(value<Vec3>([t] { return t->local_scale(); }, [t](Vec3 v) { t->set_local_scale(v); }, to, d), &o, &o);
}

Tween TweenManager::scale(GameObject& o, float to, float d) { return scale(o, Vec3{to, to, to}, d); }

Tween TweenManager::rotate(GameObject& o, float z, float d) {
    Transform* t = &o.transform();
    // The angle is treated as a plain number with no wrap-around: going from 350 to 10 turns back
    // through 340 degrees, not forward through 20.
    return add(value<float>([t] { return t->rotation(); }, [t](float v) { t->set_rotation(v); }, z, d), &o, &o);
}

Tween TweenManager::rotate_local(GameObject& o, float z, float d) {
    Transform* t = &o.transform();
    return add(value<float>([t] { return t->local_rotation(); }, [t](float v) { t->set_local_rotation(v); }, z, d),
               &o, &o);
}

Tween TweenManager::shake_position(GameObject& o, float d, float strength, int vibrato, float randomness,
                                   bool snapping, bool fade_out) {
    // A single strength shakes in the xy plane only. The Vec3 overload does the same, since its
    // offsets have z = 0 whatever strength.z is.
    return shake_position(o, d, Vec3{strength, strength, 0}, vibrato, randomness, snapping, fade_out);
}

Tween TweenManager::shake_position(GameObject& o, float d, Vec3 strength, int vibrato, float randomness,
                                   bool snapping, bool fade_out) {
    // Jumps about `vibrato` times a second, each jump to the other side of the start,
    // turned by up to `randomness` degrees; with fade-out the reach shrinks to zero.
    auto gen = [d, strength, vibrato, randomness, fade_out](Random& rnd) {
        // n counts the jumps plus the final return. A vibrato of 10 over 0.5 seconds gives n = 5:
        // four jumps at 0.2, 0.4, 0.6 and 0.8 of the duration, with reach 1, 0.75, 0.5 and 0.25
        // under fade-out. The minimum of 2 guarantees one jump and keeps n - 1 from being zero in
        // the division.
        const int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * d)));
        std::vector<OffsetPathTweener::Point> pts;
        float angle = rnd.range(0.0f, 360.0f);
        for (int i = 0; i < n - 1; ++i) {
            if (i > 0) angle += 180 + rnd.range(-randomness, randomness);
            const float k = fade_out ? 1 - static_cast<float>(i) / static_cast<float>(n - 1) : 1;
            const Vec2 dir = rotate_deg({1, 0}, angle);
            pts.push_back({Vec3{dir.x * strength.x * k, dir.y * strength.y * k, 0},
                           static_cast<float>(i + 1) / static_cast<float>(n)});
        }
        // The last offset is zero, so the path closes at the position the shake started from.
        pts.push_back({Vec3{}, 1});
        return pts;
    };
    Transform* t = &o.transform();
    auto node = std::make_shared<OffsetPathTweener>([t] { return t->position(); },
                                                    [t](Vec3 v) { t->set_position(v); }, d, gen,
                                                    world_.random(), snapping);
    return add(node, &o, &o);
}

namespace {

OffsetPathTweener::Generator punch_path(Vec3 punch, int vibrato, float elasticity) {
    // The random source goes unused, so equal arguments give an equal path; the parameter is there
    // to fit the Generator type shared with the shake. The values are captured by copy because the
    // generator outlives this call.
    return [punch, vibrato, elasticity](Random&) {
        // Out to the punch, then swings back and forth about the start, each swing
        // smaller; elasticity sets how far the swings cross to the other side.
        const int swings = std::max(1, vibrato);
        const float e = std::clamp(elasticity, 0.0f, 1.0f);
        // There are swings + 1 peaks and one return, spread evenly. With vibrato 2 and elasticity
        // 0.5 there are 4 slots: the full punch at 0.25, -1/3 of it at 0.5, +1/3 at 0.75, and back
        // to zero at 1.
        const float slots = static_cast<float>(swings + 2);
        std::vector<OffsetPathTweener::Point> pts;
        for (int i = 0; i <= swings; ++i) {
            const float amp = 1 - static_cast<float>(i) / static_cast<float>(swings + 1);
            // Odd points lie on the far side, scaled by elasticity; at 0 they fall on the start
            // itself and the motion never crosses over.
            const float sign = i % 2 == 0 ? 1.0f : -e;
            pts.push_back({punch * (amp * sign), static_cast<float>(i + 1) / slots});
        }
        pts.push_back({Vec3{}, 1});
        return pts;
    };
}

}  // namespace

Tween TweenManager::punch_position(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity,
                                   bool snapping) {
    Transform* t = &o.transform();
    // Punches offset the local position and so follow a moving parent, whereas the shake works on
    // the world position.
    auto node = std::make_shared<OffsetPathTweener>([t] { return t->local_position(); },
                                                    [t](Vec3 v) { t->set_local_position(v); }, d,
                                                    punch_path(punch, vibrato, elasticity), world_.random(),
                                                    snapping);
    return add(node, &o, &o);
}

Tween TweenManager::punch_rotation(GameObject& o, Vec3 punch, float d, int vibrato, float elasticity) {
    Transform* t = &o.transform();
    // The path node works on Vec3, so the angle travels in z; the x and y of the punch have no
    // effect.
    auto node = std::make_shared<OffsetPathTweener>([t] { return Vec3{0, 0, t->local_rotation()}; },
                                                    [t](Vec3 v) { t->set_local_rotation(v.z); }, d,
                                                    punch_path(punch, vibrato, elasticity), world_.random(), false);
    return add(node, &o, &o);
}

// ---- pictures -----------------------------------------------------------------------

Tween TweenManager::fade(SpriteRenderer& r, float alpha, float d) {
    SpriteRenderer* p = &r;
    // The target is the renderer, so kill_target with its game object does not find this tween.
    return add(value<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, d), p, p);
}

Tween TweenManager::color(SpriteRenderer& r, Color to, float d) {
    SpriteRenderer* p = &r;
    // This writes the whole colour, alpha included. Run together with fade on the same renderer,
    // the two overwrite each other, and the later one in roots_ has the last word each frame.
    return add(value<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, d), p, p);
}

Tween TweenManager::fade(Graphic& g, float alpha, float d) {
    Graphic* p = &g;
    return add(value<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, d), p, p);
}

Tween TweenManager::color(Graphic& g, Color to, float d) {
    Graphic* p = &g;
    return add(value<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, d), p, p);
}

Tween TweenManager::material_float(Material& m, std::string_view property, float to, float d) {
    Material* p = &m;
    // The name is resolved once here, so the closures need only the id and the string behind the
    // view may go away after the call.
    const int id = Material::property_id(property);
    return add(value<float>([p, id] { return p->get_float(id); }, [p, id](float v) { p->set_float(id, v); }, to, d),
               p, p);
}

Tween TweenManager::material_color(Material& m, std::string_view property, Color to, float d) {
    Material* p = &m;
    const int id = Material::property_id(property);
    return add(value<Color>([p, id] { return p->get_color(id); }, [p, id](Color v) { p->set_color(id, v); }, to, d),
               p, p);
}

// ---- control ------------------------------------------------------------------------

template <class F>
int TweenManager::for_matching(F&& match, bool complete_first, bool kill_it) {
    // Works on a copy because killing or completing can run callbacks that add or adopt tweens,
    // which would invalidate iterators into roots_. Tweens created by those callbacks are not
    // matched. When kill_it is false, complete_first has no effect.
    auto snapshot = roots_;
    int n = 0;
    for (auto& node : snapshot) {
        // killed is tested as the loop reaches each node, since a callback from an earlier one may
        // have killed it; such a node is not counted.
        if (node->killed || !match(*node)) continue;
        ++n;
        if (kill_it) node->kill(complete_first);
        else node->complete(false);
    }
    return n;
}

int TweenManager::kill(const std::string& id, bool complete) {
    return for_matching([&](const TweenNode& n) { return n.id == id; }, complete, true);
}

int TweenManager::kill_target(const void* target, bool complete) {
    // Null would otherwise match every tween that has no target, such as those made by to.
    if (!target) return 0;
    return for_matching([&](const TweenNode& n) { return n.target == target; }, complete, true);
}

int TweenManager::kill_all(bool complete) {
    return for_matching([](const TweenNode&) { return true; }, complete, true);
}

int TweenManager::complete(const std::string& id) {
    return for_matching([&](const TweenNode& n) { return n.id == id; }, false, false);
}

int TweenManager::complete_target(const void* target) {
    if (!target) return 0;
    return for_matching([&](const TweenNode& n) { return n.target == target; }, false, false);
}

// Sees root tweens only. For a sequence that first moves A and then B, with no target set by hand,
// this is true for A and false for B; likewise, kill_target on A ends the whole sequence.
bool TweenManager::is_tweening(const void* target) const {
    return std::any_of(roots_.begin(), roots_.end(),
                       [&](const auto& n) { return !n->killed && n->target == target; });
}

int TweenManager::active_count() const {
    // A sequence counts as one, however many tweens it holds.
    return static_cast<int>(std::count_if(roots_.begin(), roots_.end(), [](const auto& n) { return !n->killed; }));
}

void TweenManager::update(float scaled_dt, float unscaled_dt) {
    auto snapshot = roots_;  // tweens made by callbacks start next frame
    for (auto& node : snapshot) {
        // A callback run earlier in this pass may have killed a node that is still in the copy.
        if (node->killed) continue;
        // time_scale applies after the choice of clock, so 0 also stops unscaled tweens, and 0.5
        // turns a 0.02 second frame into 0.01.
        node->advance(static_cast<double>((node->unscaled ? unscaled_dt : scaled_dt) * time_scale));
    }
    // Removal waits until the pass is over and works on roots_, not on the copy, so tweens added
    // by callbacks are kept.
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& n) { return n->killed; }),
                 roots_.end());
}

}  // namespace engine
