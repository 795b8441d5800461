// Moving whole tile objects: row and column shifts (which wrap around the board) and
// the wind, which swaps a resource's tile with the free, empty tile downwind. The cells
// change at once; only the pictures take their time.
#include <utility>
#include <vector>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/text_format.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/world.hpp"
#include "flow/lvl_settings.hpp"

namespace qx {

namespace {
constexpr float kShiftDuration = 0.6f;
constexpr float kWrapHalf = 0.3f;
}  // namespace

// Out one cell beyond the edge, over to one cell beyond the opposite edge, and in.
void Tileset::MoveTileWrapping(Tile& t, engine::Vec3 from_cell, engine::Vec3 to_cell, engine::Vec3 step) {
    auto& tweens = world().tweens();
    engine::GameObject* o = &t.game_object();
    const engine::Vec3 beyond = from_cell + step;
    const engine::Vec3 before = to_cell - step;
    auto seq = tweens.sequence();
    seq.append(tweens.move(*o, beyond, kWrapHalf).set_ease(engine::Ease::InOutCubic));
    seq.append_callback([o = engine::Ref<engine::GameObject>(o), before] {
        if (o) o->transform().set_position(before);
    });
    seq.append(tweens.move(*o, to_cell, kWrapHalf).set_ease(engine::Ease::InOutCubic));
    seq.set_target(o).set_link(*o);
}

void Tileset::ShiftTiles(Tile& from, int shiftX, int shiftY, bool) {
    if (shiftX != 0 && shiftY != 0) engine::Debug::LogWarning("No diagonals!");
    engine::Debug::Log(from.ToString() + " Shiftting " + std::to_string(shiftX) + ", " + std::to_string(shiftY));
    // The row through `from` when the shift runs sideways, else its column, walked along
    // its length; a tile pushed over one end comes in at the other.
    const bool row = shiftX != 0;
    const int shift = row ? shiftX : shiftY;
    const int length = row ? MAP_WIDTH : MAP_HEIGHT;
    const engine::Vec3 step = row ? engine::Vec3{tileSize * static_cast<float>(shift), 0, 0}
                                  : engine::Vec3{0, tileSize * static_cast<float>(shift), 0};
    const int fromX = from.x, fromY = from.y;
    auto at = [&](int i) -> std::pair<size_t, size_t> {
        return {static_cast<size_t>(row ? i : fromX), static_cast<size_t>(row ? fromY : i)};
    };
    auto cell = [&](int i) -> engine::Vec3& { return startTilePos[at(i).first][at(i).second]; };
    std::vector<Tile*> line;
    for (int i = 0; i < length && shift != 0; ++i) line.push_back(map[at(i).first][at(i).second].get());
    auto& tweens = world().tweens();
    for (int i = 0; i < static_cast<int>(line.size()); ++i) {
        Tile* t = line[static_cast<size_t>(i)];
        if (!t) continue;
        const int n = i + shift;
        const int wrapped = ((n % length) + length) % length;
        if (n == wrapped) {
            tweens.move(t->game_object(), cell(n), kShiftDuration).set_ease(engine::Ease::InOutCubic);
        } else {
            MoveTileWrapping(*t, cell(i), cell(wrapped), step);
        }
        (row ? t->x : t->y) = wrapped;
    }
    RebuildTileMap();
}

void Tileset::ShiftResources(int shiftX, int shiftY, bool undo) {
    if (shiftX != 0 && shiftY != 0) engine::Debug::LogWarning("No diagonals!");
    engine::Debug::Log(" Shiftting resources " + std::to_string(shiftX) + ", " + std::to_string(shiftY));
    if (shiftX == 0 && shiftY == 0) return;
    if (!undo) ++windPass;
    // The backward pass must take the moves back in the reverse order of the forward
    // pass. On a wrapping board the forward pass moved the resource it blew across the
    // edge first, so the backward pass visits that edge cell last.
    LVLsettings* settings = lvlSettings.get();
    const bool wrapOrder = undo && settings && settings->edgeLoop;
    auto order = [wrapOrder](int k, int size, int shift) {
        const int plain = shift > 0 ? size - 1 - k : k;
        if (!wrapOrder) return plain;
        return ((shift > 0 ? plain - 1 : plain + 1) + size) % size;
    };
    if (shiftX != 0) {
        for (int oy = 0; oy < MAP_HEIGHT; ++oy) {
            for (int k = 0; k < MAP_WIDTH; ++k) {
                ShiftResourceIfPossible(order(k, MAP_WIDTH, shiftX), oy, shiftX, shiftY, kShiftDuration, undo);
            }
        }
    } else {
        for (int ox = 0; ox < MAP_WIDTH; ++ox) {
            for (int k = 0; k < MAP_HEIGHT; ++k) {
                ShiftResourceIfPossible(ox, order(k, MAP_HEIGHT, shiftY), 0, shiftY, kShiftDuration, undo);
            }
        }
    }
    if (undo && windPass > 0) --windPass;
}

bool Tileset::ShiftResourceIfPossible(int ox, int oy, int shiftX, int shiftY, float moveDuration, bool undo) {
    Tile* s = GetTileAt(ox, oy, false);
    if (!s) return false;
    // A tile that lost its resource after the wind moved it (eaten by a worm, covered
    // by creep) still goes back: its entry of this pass says it moved.
    if (!undo && !s->GetResource()) return false;
    int tx = ox + shiftX;
    int ty = oy + shiftY;
    LVLsettings* settings = lvlSettings.get();
    const bool loop = settings && settings->edgeLoop;
    auto wrap = [&] {
        if (tx < 0 || tx >= MAP_WIDTH) tx = (tx + MAP_WIDTH) % MAP_WIDTH;
        if (ty < 0 || ty >= MAP_HEIGHT) ty = (ty + MAP_HEIGHT) % MAP_HEIGHT;
    };
    auto record = [this](Tile& tile, bool moved) {
        tile.resourceShiftsSuccessHist.push_back(moved);
        tile.resourceShiftsPassHist.push_back(windPass);
    };
    if (undo) {
        auto& hist = s->resourceShiftsSuccessHist;
        auto& passes = s->resourceShiftsPassHist;
        if (hist.empty()) return false;
        // Entries of earlier passes belong to the undo of earlier turns.
        if (passes.size() == hist.size() && passes.back() != windPass) return false;
        const bool moved = hist.back();
        hist.pop_back();
        if (!passes.empty()) passes.pop_back();
        if (!moved) return false;
        if (loop) wrap();
    } else {
        if (s->IsBlocked()) {
            record(*s, false);
            return false;
        }
        bool refused = false;
        const bool outside = tx < 0 || tx >= MAP_WIDTH || ty < 0 || ty >= MAP_HEIGHT;
        if (outside) {
            if (loop) {
                wrap();
            } else {
                refused = true;
            }
        }
        if (!refused) {
            Tile* t = GetTileAt(tx, ty, false);
            refused = !t || t->IsBlocked() || t->GetResource();
        }
        if (refused) {
            record(*s, false);
            world()
                .tweens()
                .punch_position(s->game_object(),
                                {static_cast<float>(shiftX) / 12.0f, static_cast<float>(shiftY) / 12.0f, 0}, 0.5f, 6,
                                2.5f, false)
                .set_delay(0.1f);
            return false;
        }
        record(*s, true);
    }
    Tile* t = GetTileAt(tx, ty, false);
    if (!t) return false;
    auto& tweens = world().tweens();
    tweens.complete_target(&s->game_object());
    tweens.complete_target(&t->game_object());
    tweens.move(s->game_object(), startTilePos[static_cast<size_t>(tx)][static_cast<size_t>(ty)], moveDuration)
        .set_ease(engine::Ease::InOutCubic);
    tweens.move(t->game_object(), startTilePos[static_cast<size_t>(ox)][static_cast<size_t>(oy)], moveDuration)
        .set_ease(engine::Ease::InOutCubic);
    s->x = tx;
    s->y = ty;
    t->x = ox;
    t->y = oy;
    RebuildTileMap();
    return true;
}

}  // namespace qx
