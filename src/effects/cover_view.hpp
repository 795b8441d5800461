// Keeps a layer of scenery over the whole of the main camera's view, whatever shape the
// screen has and as the view refits, so that no screen shows past the scenery's edge:
// - tile: the object's tiled sprite (the ground) grows by whole repeats on every side
//   of its centre, so the middle stays as authored;
// - stretch: the object's sprite (a light, a cover) is scaled to the view's size plus
//   `margin`, never smaller than `minSize` (world units), along the axes asked for
//   (`coverX`, `coverY`; the other keeps its scale);
// - fill: the object's sprite (a backdrop) grows evenly until it covers the view, never
//   below its authored scale, so that its picture keeps its shape and only its edges
//   are cut;
// - edge: the object's sprite (a band of shade) stretches across the view's width plus
//   `margin.x` and lies along its top edge (`top`) or its bottom edge, reaching
//   `margin.y` beyond it;
// - emitter: the object's particle emitter spans the view's width plus `margin.x` and
//   reaches from the view's bottom to `margin.y` above its top (flakes fall in from
//   above), never smaller than authored, emitting as densely as authored.
#pragma once

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace qx {

class CoverView : public engine::Component {
public:
    enum class Mode { tile, stretch, fill, edge, emitter };
    Mode mode = Mode::tile;
    engine::Vec2 margin{0, 0};
    engine::Vec2 minSize{0, 0};
    bool coverX = true, coverY = true;
    bool top = true;

    // Fits to the main camera's view as it is now.
    void Cover();

protected:
    void awake() override;
    void late_update() override { Cover(); }

private:
    void Tile(engine::Rect view);
    void Stretch(engine::Rect view);
    void Edge(engine::Rect view);
    void Fill(engine::Rect view);
    engine::Vec2 UnitSize() const;
    void Emitter(engine::Rect view);
    // The emitter and the scale as authored.
    engine::Vec3 authoredScale_{1, 1, 1};
    engine::Vec2 authoredShape_{0, 0};
    float authoredRate_ = 0;
};

}  // namespace qx
