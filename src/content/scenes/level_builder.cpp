/*
 * Turns level files into scenes that can be loaded. Registering lists the .toml files of a folder
 * and gives each one a loader; when such a scene loads, its loader parses the file, checks the
 * warp targets and hands the data to the build step. The build makes the camera, the settings
 * object and the towers container, then fills the board cell by cell in a single pass. Links that
 * need the whole board (worm segments, pyramid figures, tutorial and auto-move tiles) are gathered
 * or looked up and set after that pass. The loaders share one read-only content object.
 */
#include "content/scenes/level_builder.hpp"

#include <algorithm>

#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "board/toggle_rocks.hpp"
#include "content/formats/level_file.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_interface.hpp"
#include "content/scenes/pyramid_builder.hpp"
#include "content/templates/level_theme.hpp"
#include "effects/ground_spawner.hpp"
#include "effects/random_crystal_cluster.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "pieces/house_script.hpp"
#include "pieces/tower_script.hpp"
#include "pieces/worm.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"
#include "scenes/warp_switch.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

// The ground gives off a mote now and then, somewhere over the board.
void GroundLife(engine::World& world, const FlowTemplates& flow) {
    auto& spawner = world.create_object("GroundLife").add_component<GroundSpawner>();
    spawner.particle = flow.groundMote;
    spawner.spawnFrequency = {0.6f, 1.6f};
}

// Clusters of crystals grow out of a warp zone's ground beside the board, each laid out
// afresh in a diamond of ground.
void CrystalClusters(engine::World& world, const FlowTemplates& flow) {
    // Left of the board above the restart button, and in the strip between the board and
    // the belt.
    constexpr engine::Vec3 kClusters[] = {{-4.25f, 1.6f, 0}, {-4.4f, -0.3f, 0}, {3.62f, 1.5f, 0}, {3.62f, -0.7f, 0}};
    // Half the diagonal, so a diamond is 0.9 wide and high. At x 3.62 it starts at 3.17, just
    // right of the board's edge at 3.1; a larger reach would run onto the tiles.
    constexpr float kReach = 0.45f;
    for (const engine::Vec3& at : kClusters) {
        GameObject& cluster = world.create_object("CrystalCluster");
        // Kept inactive while the outline and the settings are filled in, and switched on as the
        // last step, so the cluster never runs half configured.
        cluster.set_active(false);
        cluster.transform().set_position(at);
        cluster.add_component<engine::PolygonCollider2D>().points = {{0, kReach}, {kReach, 0}, {0, -kReach}, {-kReach, 0}};
        auto& grow = cluster.add_component<RandomCrystalCluster>();
        grow.prefab = flow.decoCrystal;
        grow.randomPositions = true;
        grow.randomSpread = false;
        grow.minCrystalCount = 4;
        grow.maxCrystalCount = 8;
        cluster.set_active(true);
    }
}

// Stands a new copy of a template on a tile, as the tile's child and at its position. The template
// is dereferenced, so it must be set.
GameObject& Put(engine::World& world, const engine::TemplateRef& t, GameObject& tile) {
    return world.instantiate(*t, tile.transform().position(), 0, &tile);
}

// Shared by houses and warp switches, since both carry a HouseScript.
void Configure(HouseScript& h, const std::vector<int>& needs, int size, bool creep, bool ignorResourceType) {
    h.requiredResources = needs;
    h.size = size;
    h.creep = creep;
    h.ignorResourceType = ignorResourceType;
}

}  // namespace

// The tower kinds are read first because the game and flow templates are both made from them. The
// result is handed out as const, so the scenes that share it cannot change it for one another.
std::shared_ptr<const GameContent> GameContent::load(const std::filesystem::path& contentDir) {
    auto c = std::make_shared<GameContent>();
    c->kinds = TowerKinds::load((contentDir / "towers.toml").string());
    c->templates = GameTemplates::make(c->kinds);
    c->flow = FlowTemplates::make(c->kinds);
    c->story = StoryTemplates::make();
    return c;
}

// Expects a level that has already been checked: pieces look up their data by name with at(),
// which throws on an unknown name when part of the scene already exists.
void build_level(engine::World& world, const std::string& scene, const LevelData& level, const GameContent& content) {
    const GameTemplates& t = content.templates;
    build_level_camera(world, content.flow);
    GroundLife(world, content.flow);
    if (level_theme(scene, level.settings) == kWarpTheme) CrystalClusters(world, content.flow);
    const engine::SpriteRef stone = world.assets().sprite(tile_sprite(level_theme(scene, level.settings)));

    GameObject& manager = world.create_object("LVLmanager");
    manager.set_tag("LVLmanager");
    auto& settings = manager.add_component<LVLsettings>();
    const SettingsData& s = level.settings;
    settings.level = s.level;
    settings.levelName = s.levelName;
    settings.towerPrefab1 = s.towerPrefab[0];
    settings.towerPrefab2 = s.towerPrefab[1];
    settings.towerPrefab3 = s.towerPrefab[2];
    settings.towerPrefab4 = s.towerPrefab[3];
    settings.towerPrefab5 = s.towerPrefab[4];
    // The full list of tower templates, in the order that a tower's kind indexes; the five
    // numbered fields above hold the level's own choice instead.
    settings.towerPrefabs.assign(t.towers.begin(), t.towers.end());
    settings.loopTowers = s.loopTowers;
    settings.windDirection = s.windDirection;
    settings.edgeLoop = s.edgeLoop;
    settings.creepInterface = s.creepInterface;

    GameObject& container = world.create_object("TowersContainer");
    container.set_tag("TowersContainer");

    GameObject& boardObject = world.create_object("Tileset");
    boardObject.set_tag("Tileset");
    auto& board = boardObject.add_component<Tileset>();

    // Indexed [x][y] to find a tile by its cell after the pass, while the board itself is stored
    // row by row. The sizes, 5 by 4, have to cover MAP_WIDTH and MAP_HEIGHT.
    std::array<std::array<GameObject*, 4>, 5> tiles{};
    // Worm parts by object name, so that heads and bodies can be joined once all of them exist.
    std::map<std::string, Worm*> wormParts;
    std::vector<std::pair<Cell, Stoney*>> hiddenCharacters;
    std::vector<StoneySwitchScript*> pyramidSwitches;
    // Rows are the outer loop because the board takes whole rows. Row 0 is the bottom one: the
    // reading order used for the pyramid puts larger y first.
    for (int y = 0; y < Tileset::MAP_HEIGHT; ++y) {
        TileRow row;
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            GameObject& tile = world.instantiate(*t.tile, Tileset::CellCentre(x, y), 0, &boardObject);
            tile.set_name("Tile " + std::to_string(x) + " " + std::to_string(y));
            if (auto* sr = tile.get_component<engine::SpriteRenderer>()) sr->sprite = stone;
            tiles[static_cast<size_t>(x)][static_cast<size_t>(y)] = &tile;
            row.row.emplace_back(&tile);
            const CellContent& cell = level.cells[static_cast<size_t>(x)][static_cast<size_t>(y)];
            // A hole keeps its tile object and its place in the row, so x and y still index the
            // board directly; the tile is only switched off.
            if (cell.hole) tile.set_active(false);
            for (const Piece& p : cell.pieces) {
                switch (p.type) {
                    case PieceType::energy: Put(world, t.crystal, tile); break;
                    case PieceType::water: Put(world, t.water, tile); break;
                    case PieceType::rock: Put(world, t.rocks, tile); break;
                    case PieceType::toggleRaised: Put(world, t.toggleRocks, tile); break;
                    // Lowered rocks come from the same template as raised ones. The blocking flag
                    // and the tag are changed together, so that neither still marks the cell as
                    // raised.
                    case PieceType::toggleLowered: {
                        GameObject& rock = Put(world, t.toggleRocks, tile);
                        rock.get_component<qx::ToggleRocks>()->areBlocking = false;
                        rock.set_tag("Untagged");
                        break;
                    }
                    case PieceType::crystalRock: Put(world, t.crystalRock, tile); break;
                    case PieceType::creep: Put(world, t.creep, tile); break;
                    case PieceType::strawberry: Put(world, t.strawberry, tile); break;
                    case PieceType::hidden:
                        // The cell is stored with the figure because the pass meets the bottom row
                        // first, and the pyramid needs another order.
                        hiddenCharacters.emplace_back(Cell{x, y}, Put(world, t.hidden, tile).get_component<Stoney>());
                        break;
                    case PieceType::pyramidSwitch:
                        pyramidSwitches.push_back(
                            Put(world, content.story.stoneySwitch, tile).get_component<StoneySwitchScript>());
                        break;
                    case PieceType::house: {
                        const HouseData& h = level.houses.at(p.name);
                        GameObject& o = Put(world, h.look == "rocket" ? t.rocket : t.house, tile);
                        o.set_name(p.name);
                        // These two looks only swap the animation on the common house template.
                        // The rocket has a template of its own, and other looks keep the house's
                        // animation.
                        if (h.look == "house_2" || h.look == "house_3") {
                            o.get_component<engine::Animator>()->controller = world.assets().controller(h.look);
                        }
                        Configure(*o.get_component<HouseScript>(), h.needs, h.size, h.creep, h.ignorResourceType);
                        break;
                    }
                    case PieceType::tower: {
                        const TowerData& d = level.towers.at(p.name);
                        GameObject& o = Put(world, t.towers[static_cast<size_t>(d.kind)], tile);
                        o.set_name(p.name);
                        auto* ts = o.get_component<TowerScript>();
                        // Offsets and shifts are optional in the level data; one that is absent
                        // leaves the value of the tower's template in place.
                        if (d.powerOffsets) ts->powerOffsets = *d.powerOffsets;
                        if (d.bombOffsets) ts->bombOffsets = *d.bombOffsets;
                        if (d.shiftX) ts->shiftX = *d.shiftX;
                        if (d.shiftY) ts->shiftY = *d.shiftY;
                        // Towers stand 0.05 below the tile's centre, so a tile at y 0.5 gives a
                        // tower at 0.45. Put has already placed it at the centre, hence the second
                        // move.
                        const engine::Vec3 at = tile.transform().position();
                        o.transform().set_position({at.x, at.y - 0.05f, at.z});
                        break;
                    }
                    case PieceType::mine: {
                        GameObject& o = Put(world, t.mine, tile);
                        o.set_name(p.name);
                        // A mine is a TowerScript too, but the level sets only its power offsets.
                        o.get_component<TowerScript>()->powerOffsets = level.mines.at(p.name).powerOffsets;
                        break;
                    }
                    case PieceType::warpSwitch: {
                        const WarpData& w = level.warps.at(p.name);
                        GameObject& o = Put(world, t.warpSwitch, tile);
                        o.set_name(p.name);
                        // A warp switch takes its needs and size like a house; creep and
                        // ignorResourceType are fixed to false for it.
                        Configure(*o.get_component<HouseScript>(), w.needs, w.size, false, false);
                        auto* sw = o.get_component<WarpSwitch>();
                        sw->warpZoneNumber = w.warpZoneNumber;
                        sw->forceSwitchEnabled = w.forceSwitchEnabled;
                        sw->dustFx = content.flow.towerDust;
                        break;
                    }
                    case PieceType::wormPart: {
                        const WormData& w = level.worms.at(p.name);
                        GameObject& o = Put(world, p.segment == 0 ? t.wormHead : t.wormBody, tile);
                        // The head keeps the plain name and body parts add their number: segment 2
                        // of "worm" is "worm2". The linking step after the pass rebuilds exactly
                        // these names, so both places must change together.
                        o.set_name(p.segment == 0 ? p.name : p.name + std::to_string(p.segment));
                        auto* part = o.get_component<Worm>();
                        // Every part receives the turn order and move count, not just the head.
                        part->turnOrder = w.turnOrder;
                        part->moveCount = w.moveCount;
                        wormParts[o.name()] = part;
                        break;
                    }
                }
            }
        }
        board.tiles.push_back(std::move(row));
    }
    // Done after the pass because a body part may lie in a cell visited before its head. Segments
    // are added from 1 upwards, so the list runs from the part next to the head to the tail; a
    // missing number makes at() throw.
    for (const auto& [name, w] : level.worms) {
        Worm* head = wormParts.at(name);
        for (int i = 1; i <= w.segmentCount; ++i) head->segments.emplace_back(wormParts.at(name + std::to_string(i)));
    }
    if (level.pyramid) {
        // Hidden characters in reading order: the top row first, each row from the left.
        std::stable_sort(hiddenCharacters.begin(), hiddenCharacters.end(), [](const auto& a, const auto& b) {
            // Cells (0,1), (3,2), (1,2) come out as (1,2), (3,2), (0,1). The stable sort keeps the
            // level's order for figures that share a cell.
            return a.first.y != b.first.y ? a.first.y > b.first.y : a.first.x < b.first.x;
        });
        std::vector<Stoney*> figures;
        for (const auto& [cell, figure] : hiddenCharacters) figures.push_back(figure);
        // Only the figures are sorted; the switches are passed in the order of the pass, bottom
        // row first.
        build_pyramid(world, Tileset::CellCentre(level.pyramid->x, level.pyramid->y), figures, pyramidSwitches);
    }
    // The tutorial points at the cell of the first solution step. Without a solution the target
    // stays as the component set it.
    if (!level.solution.empty()) {
        const Cell c = level.solution.front().cell;
        settings.tutorialTarget = tiles[static_cast<size_t>(c.x)][static_cast<size_t>(c.y)]->get_component<Tile>();
    }
    // Each target keeps its index, so an empty entry leaves its slot untouched instead of moving
    // the later ones up.
    for (size_t i = 0; i < s.autoMoveTargets.size(); ++i) {
        if (const auto& c = s.autoMoveTargets[i]) {
            settings.autoMoveTargets[i] =
                tiles[static_cast<size_t>(c->x)][static_cast<size_t>(c->y)]->get_component<Tile>();
        }
    }
}

// The loader outlives this call, so it captures the name, path and content by value; the shared
// pointer keeps the content alive as long as a scene may need it.
void register_level_scene(engine::World& world, const std::string& scene, const std::filesystem::path& file,
                          std::shared_ptr<const GameContent> content) {
    world.scenes().register_scene(scene, [scene, file, content](engine::World& w) {
        // Null content is accepted at registration and reported here, so the scene exists but its
        // load is refused.
        if (!content) throw ContentError(file.string() + ": the tower kinds could not be read");
        // Read and check the whole file before a single object exists.
        const LevelData level = LevelFile::load(file.string());
        // Checked on each load rather than at registration, so a level may name a warp zone whose
        // scene is registered later. It comes before the build, while the message can still point
        // at the line in the file.
        for (const auto& [name, warp] : level.warps) {
            if (!w.scenes().can_load(GameManager::WarpSceneName(warp.warpZoneNumber))) {
                fail(level.source, warp.line, "warp zone " + std::to_string(warp.warpZoneNumber) + " of [warp." + name +
                                                  "] does not exist (no scene " +
                                                  GameManager::WarpSceneName(warp.warpZoneNumber) + ")");
            }
        }
        build_level(w, scene, level, *content);
    });
}

// A folder that cannot be opened gives an empty list, because the error code overload is used and
// the code is not looked at. The extension must match ".toml" exactly, in lower case. Sorting
// removes the file system's arbitrary order.
std::vector<std::filesystem::path> level_files(const std::filesystem::path& levelsDir) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(levelsDir, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".toml") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The file name without its extension becomes the scene name, so renaming a file renames its
// scene: "abc.toml" loads as "abc". The count is of files registered, not of files that parse,
// since none is read here.
int register_level_scenes(engine::World& world, const std::filesystem::path& levelsDir,
                          std::shared_ptr<const GameContent> content) {
    const auto files = level_files(levelsDir);
    for (const auto& f : files) register_level_scene(world, f.stem().string(), f, content);
    return static_cast<int>(files.size());
}

}  // namespace qx::content
