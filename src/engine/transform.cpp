/*
 * Converts points, positions, rotations and scales between an object's local space and world
 * space. Nothing is cached: each world value is worked out from the parent chain on demand, so a
 * change to a parent shows at the next read. The world setters store only the local value that
 * gives the requested result under the parents as they are now.
 */
#include "engine/transform.hpp"

#include "engine/game_object.hpp"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::transform_point(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent()) {
        // The order is scale, rotate, translate; inverse_transform_point undoes these steps in
        // reverse, so the two must change together.
        Vec2 scaled{p.x * t->local_scale_.x, p.y * t->local_scale_.y};
        Vec2 rotated = rotate_deg(scaled, t->local_rotation_);
        p = Vec3{rotated.x, rotated.y, p.z * t->local_scale_.z} + t->local_position_;
    }
    return p;
}

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    Vec3 in_parent = parent() ? parent()->inverse_transform_point(world) : world;
    Vec3 d = in_parent - local_position_;
    Vec2 unrotated = rotate_deg(d.xy(), -local_rotation_);
    // An axis scaled to 0 cannot be inverted and gives 0 instead of infinity or NaN.
    auto safe_div = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe_div(unrotated.x, local_scale_.x), safe_div(unrotated.y, local_scale_.y),
            safe_div(d.z, local_scale_.z)};
}

Vec3 Transform::position() const {
    // A local position is a point in the parent's space, so the object's own scale and rotation
    // must not be applied to it.
    return parent() ? parent()->transform_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 world) {
    local_position_ = parent() ? parent()->inverse_transform_point(world) : world;
}

float Transform::rotation() const {
    return local_rotation_ + (parent() ? parent()->rotation() : 0.0f);
}

void Transform::set_rotation(float degrees) {
    local_rotation_ = degrees - (parent() ? parent()->rotation() : 0.0f);
}

Vec3 Transform::lossy_scale() const {
    Vec3 s = local_scale_;
    for (const Transform* t = parent(); t; t = t->parent()) {
        s = {s.x * t->local_scale_.x, s.y * t->local_scale_.y, s.z * t->local_scale_.z};
    }
    return s;
}

}  // namespace engine
