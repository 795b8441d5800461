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
    if (undo) return TakeBackWindPass(shiftX, shiftY);
    windPasses.emplace_back();
    // From the downwind edge, so that a line of resources advances together: each enters
    // the cell the one ahead of it has just left.
    if (shiftX != 0) {
        for (int oy = 0; oy < MAP_HEIGHT; ++oy) {
            for (int k = 0; k < MAP_WIDTH; ++k) {
                ShiftResourceIfPossible(shiftX > 0 ? MAP_WIDTH - 1 - k : k, oy, shiftX, shiftY, kShiftDuration);
            }
        }
    } else {
        for (int ox = 0; ox < MAP_WIDTH; ++ox) {
            for (int k = 0; k < MAP_HEIGHT; ++k) {
                ShiftResourceIfPossible(ox, shiftY > 0 ? MAP_HEIGHT - 1 - k : k, 0, shiftY, kShiftDuration);
            }
        }
    }
}

bool Tileset::ShiftResourceIfPossible(int ox, int oy, int shiftX, int shiftY, float moveDuration) {
    Tile* s = GetTileAt(ox, oy, false);
    if (!s || !s->GetResource()) return false;
    auto record = [this, s](bool moved) {
        s->resourceShiftsSuccessHist.push_back(moved);
        if (!windPasses.empty()) windPasses.back().emplace_back(s);
        return moved;
    };
    if (s->IsBlocked()) return record(false);
    int tx = ox + shiftX, ty = oy + shiftY;
    const bool inside = tx >= 0 && tx < MAP_WIDTH && ty >= 0 && ty < MAP_HEIGHT;
    const LVLsettings* settings = lvlSettings.get();
    const bool loop = settings && settings->edgeLoop;
    if (!inside && loop) {
        tx = (tx + MAP_WIDTH) % MAP_WIDTH;
        ty = (ty + MAP_HEIGHT) % MAP_HEIGHT;
    }
    Tile* t = inside || loop ? GetTileAt(tx, ty, false) : nullptr;
    if (!t || t->IsBlocked() || t->GetResource()) {
        ShakeRefusedResource(*s, shiftX, shiftY);
        return record(false);
    }
    SwapWithTileAt(*s, tx, ty, moveDuration);
    return record(true);
}

void Tileset::TakeBackWindPass(int shiftX, int shiftY) {
    if (windPasses.empty()) return;
    const std::vector<engine::Ref<Tile>> pass = std::move(windPasses.back());
    windPasses.pop_back();
    for (auto it = pass.rbegin(); it != pass.rend(); ++it) {
        Tile* s = it->get();
        if (!s || s->resourceShiftsSuccessHist.empty()) continue;
        const bool moved = s->resourceShiftsSuccessHist.back();
        s->resourceShiftsSuccessHist.pop_back();
        // A tile that moved goes back one cell, whatever it holds now (a worm may have
        // eaten its resource since), across the edge it came over.
        if (moved) {
            SwapWithTileAt(*s, (s->x + shiftX + MAP_WIDTH) % MAP_WIDTH, (s->y + shiftY + MAP_HEIGHT) % MAP_HEIGHT,
                           kShiftDuration);
        }
    }
}

// The resource's tile and the tile in cell (tx, ty) trade places; each slides to its new
// cell from wherever an earlier move has got it to.
void Tileset::SwapWithTileAt(Tile& s, int tx, int ty, float moveDuration) {
    Tile* t = GetTileAt(tx, ty, false);
    if (!t) return;
    const int ox = s.x, oy = s.y;
    auto& tweens = world().tweens();
    tweens.complete_target(&s.game_object());
    tweens.complete_target(&t->game_object());
    tweens.move(s.game_object(), startTilePos[static_cast<size_t>(tx)][static_cast<size_t>(ty)], moveDuration)
        .set_ease(engine::Ease::InOutCubic);
    tweens.move(t->game_object(), startTilePos[static_cast<size_t>(ox)][static_cast<size_t>(oy)], moveDuration)
        .set_ease(engine::Ease::InOutCubic);
    s.x = tx;
    s.y = ty;
    t->x = ox;
    t->y = oy;
    RebuildTileMap();
}

// The refused resource shakes towards the wind, from its own cell: one still sliding in
// from a move of this same pass shakes once it has arrived, so that the shake does not
// hold it halfway.
void Tileset::ShakeRefusedResource(Tile& s, int shiftX, int shiftY) {
    auto& tweens = world().tweens();
    engine::GameObject& o = s.game_object();
    const engine::Vec3 punch{static_cast<float>(shiftX) / 12.0f, static_cast<float>(shiftY) / 12.0f, 0};
    if (!tweens.is_tweening(&o)) {
        tweens.punch_position(o, punch, 0.5f, 6, 2.5f, false).set_delay(0.1f);
        return;
    }
    const engine::Vec3 cell = startTilePos[static_cast<size_t>(s.x)][static_cast<size_t>(s.y)];
    engine::Ref<engine::GameObject> tile(&o);
    tweens.sequence()
        .append_interval(kShiftDuration)
        .append_callback([tile, cell] {
            if (tile) tile->transform().set_position(cell);
        })
        .append(tweens.punch_position(o, punch, 0.5f, 6, 2.5f, false))
        .set_target(&o)
        .set_link(o);
}

}  // namespace qx
