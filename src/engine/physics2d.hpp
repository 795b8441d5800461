// 2D colliders for point queries: boxes, circles and polygons, placed by their object's
// transform. World::overlap_point_all lists every collider under a point.
#pragma once

#include <cmath>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Collider2D : public Component {
public:
    Vec2 offset;
    bool is_trigger = false;
    // Whether the world point lies inside (edges included).
    bool overlap_point(Vec2 world_point) const;

protected:
    virtual bool contains_local(Vec2 local) const = 0;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};

protected:
    bool contains_local(Vec2 p) const override {
        return std::abs(p.x - offset.x) <= size.x / 2 && std::abs(p.y - offset.y) <= size.y / 2;
    }
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;

protected:
    bool contains_local(Vec2 p) const override { return (p - offset).length() <= radius; }
};

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points;  // local corners, in order

protected:
    bool contains_local(Vec2 p) const override;
};

}  // namespace engine
