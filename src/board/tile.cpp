// A tile's identity, its initialisation and the queries about what stands on it. Every
// query looks at the direct children in child order.
#include "board/tile.hpp"

#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/mine_script.hpp"
#include "scenes/warp_script.hpp"

namespace qx {

// In a row of five the farthest tile is 4 columns away, so these reach the whole row from any
// column. Offset 0, the tile itself, is left out.
const std::vector<PowerOffset> Tile::shiftOffsetsX = {{-4, 0}, {-3, 0}, {-2, 0}, {-1, 0},
                                                      {1, 0},  {2, 0},  {3, 0},  {4, 0}};
const std::vector<PowerOffset> Tile::shiftOffsetsY = {{0, -3}, {0, -2}, {0, -1}, {0, 1}, {0, 2}, {0, 3}};

void Tile::SetTileset(qx::Tileset* t) { tileset_ = t; }

void Tile::awake() {
    _spriterenderer = get_component<engine::SpriteRenderer>();
    if (auto* sr = _spriterenderer.get()) sr->set_enabled(true);
    HideSpriteIfCovered();
}

// Checks again for pieces that came onto the tile after awake.
void Tile::start() { HideSpriteIfCovered(); }

// Only ever hides the sprite; showing it is left to awake, Init and RestoreGroundAfterTower.
// Inactive pieces do not count as cover, nor do creep and worms.
void Tile::HideSpriteIfCovered() {
    if (HasHouse() || HasRocks() || HasTower()) {
        if (auto* sr = _spriterenderer.get()) sr->set_enabled(false);
    }
}

// Takes back the newest entry Build pushed. If one tower was built on drawn ground and a second
// while the ground was hidden, the entries are true, false: the first removal keeps the ground
// hidden, the second draws it. With no entry, only a house or rocks keep it hidden; the tower is
// not asked about, as it is the one leaving.
void Tile::RestoreGroundAfterTower() {
    bool drawn = !HasHouse() && !HasRocks();
    if (!groundBeforeTowers_.empty()) {
        drawn = groundBeforeTowers_.back();
        groundBeforeTowers_.pop_back();
    }
    if (auto* sr = _spriterenderer.get()) sr->set_enabled(drawn);
}

void Tile::Init(qx::Tileset& board, int cx, int cy) {
    SetTileset(&board);
    startX = x = cx;
    startY = y = cy;
    startPos = game_object().transform().position();
    // Zeroed before the field checks below, so that calling Init again does not add the field's
    // power to an old level.
    powerLvl = 0;
    _spriterenderer = get_component<engine::SpriteRenderer>();
    if (auto* sr = _spriterenderer.get()) sr->set_enabled(true);
    if (HasEnergyField()) PowerChange(nullptr, 1, false);
    if (HasWaterField()) PowerChange(nullptr, -1, false);
    HideSpriteIfCovered();
}

// Destroyed children can still be in the list and are skipped. Inactive ones are still offered to
// `match`, so a query that wants only shown pieces must test for that itself or go through
// AnyActiveChild.
engine::GameObject* Tile::FirstChild(const std::function<bool(engine::GameObject&)>& match) const {
    for (const auto& c : game_object().children()) {
        if (c->state() == engine::GameObject::State::destroyed) continue;
        if (match(*c)) return c.get();
    }
    return nullptr;
}

bool Tile::AnyActiveChild(const std::function<bool(engine::GameObject&)>& match) const {
    return FirstChild([&](engine::GameObject& c) { return c.active_in_hierarchy() && match(c); }) != nullptr;
}

bool Tile::HasTower() const {
    return AnyActiveChild([](engine::GameObject& c) { return c.compare_tag("Tower"); });
}

// Also finds an inactive tower, for which HasTower is false. A non-null result therefore does not
// mean that the tile is occupied.
engine::GameObject* Tile::GetTower() const {
    return FirstChild([](engine::GameObject& c) { return c.compare_tag("Tower"); });
}

MineScript* Tile::GetMine() const {
    engine::GameObject* t = GetTower();
    return t ? t->get_component<MineScript>() : nullptr;
}

engine::GameObject* Tile::GetHouse() const {
    return FirstChild([](engine::GameObject& c) { return c.active_in_hierarchy() && c.compare_tag("House"); });
}

bool Tile::HasRocks() const {
    return AnyActiveChild([](engine::GameObject& c) { return c.compare_tag("Blocker"); });
}

// Recognised by the object's exact name, so renaming that object makes this false.
bool Tile::HasToggles() const {
    return AnyActiveChild([](engine::GameObject& c) { return c.name() == "toggleRocks"; });
}

// An enemy crystal carries the "Blocker" tag too, so a tile with one also answers true to HasRocks
// and IsBlocked.
engine::GameObject* Tile::GetEnemy() const {
    return FirstChild([](engine::GameObject& c) {
        return c.active_in_hierarchy() && c.compare_tag("Blocker") && c.get_component<EnemyCrystal>() != nullptr;
    });
}

bool Tile::HasCreep() const {
    return AnyActiveChild([](engine::GameObject& c) { return c.compare_tag("Creep"); });
}

bool Tile::HasWorm() const {
    return AnyActiveChild([](engine::GameObject& c) { return c.compare_tag("Worm"); });
}

// Asks HasCreep(), which looks at the children, not the hasCreep field.
bool Tile::IsBlocked() const { return HasRocks() || HasHouse() || HasTower() || HasCreep() || HasWorm(); }

bool Tile::HasField(const char* tag) {
    engine::GameObject* f = StayingResource();
    if (!f || !f->compare_tag(tag)) return false;
    // The reference is refreshed even when the field is inactive and the answer is false.
    resource = f;
    return f->active_in_hierarchy();
}

bool Tile::HasEnergyField() { return HasField("EnergyField"); }
bool Tile::HasWaterField() { return HasField("WaterField"); }

// Returns an inactive field as well; CanBuild tests for that separately. When there is none,
// `resource` keeps its former value.
engine::GameObject* Tile::GetResource() {
    engine::GameObject* r = FirstChild(
        [](engine::GameObject& c) { return c.compare_tag("EnergyField") || c.compare_tag("WaterField"); });
    if (r) resource = r;
    return r;
}

// Found by component rather than tag, and an inactive warp counts too.
WarpScript* Tile::GetWarp() const {
    for (const auto& c : game_object().children()) {
        if (c->state() == engine::GameObject::State::destroyed) continue;
        if (auto* w = c->get_component<WarpScript>()) return w;
    }
    return nullptr;
}

engine::GameObject* Tile::GetStrawberry() const {
    return FirstChild([](engine::GameObject& c) { return c.compare_tag("Strawberry"); });
}

std::string Tile::ToString() const {
    return "Tile{[" + std::to_string(x) + "," + std::to_string(y) +
           "], active=" + (game_object().active_in_hierarchy() ? "True" : "False") + "}";
}

}  // namespace qx
