// A tower: stands on a tile and pumps the tile's resource into its power pattern; some
// kinds also shift a row or column or bomb the tiles of their bomb pattern. Attaching
// performs all of this and reports how long the board needs; detaching undoes the
// movements and the bomb (power levels come back through the undo history).
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"
#include "engine/tween/tween.hpp"
#include "pieces/power_offset.hpp"

namespace engine {
class SpriteRenderer;
class Animator;
}  // namespace engine

namespace qx {

class Tile;
class Tileset;

class TowerScript : public engine::Component {
public:
    using PowerOffset = qx::PowerOffset;

    int id = 0;
    bool playerTower = true;
    std::vector<PowerOffset> powerOffsets;
    std::vector<PowerOffset> bombOffsets;
    bool isAttachedToTile = false;
    engine::Ref<qx::Tileset> tileset;
    engine::Ref<Tile> tile;
    engine::Ref<engine::SpriteRenderer> sprite;
    int shiftX = 0, shiftY = 0;
    engine::Ref<engine::Animator> animator;
    float mix = 0;
    int flashColorId = 0, flashMixId = 0;

    float AttachToTile(Tile& tile);
    Tile* DetachFromTile();
    float PowerUp();
    void InitAsNotPlayers();
    void FlashRed();
    Tile* getTile() const { return tile.get(); }

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine DelayedWinterShift(float delay);
    engine::Sequence hideAfterBomb_;
    // The shift this tower's placement made (its shiftX, shiftY, reversed on water), which
    // its detach takes back: the tile's field can be between objects when an undo comes.
    int shiftedX_ = 0, shiftedY_ = 0;
};

}  // namespace qx
