/*
 * Describes the objects of a level as templates: each pairs a name with a function that dresses a
 * bare root with children, pictures, animators and scripts. make() only records these functions;
 * sprites and controllers are looked up in the assets of the object's world when a function runs.
 * The functions therefore capture strings and handles by value, since make()'s locals are gone by
 * then. A template that uses another one, as the worm parts use the sand burst, has to be made
 * after it. install() passes the effects, resources and marker sprites on to the GameManager.
 */
#include "content/templates/game_templates.hpp"

#include <cctype>
#include <memory>
#include <string>

#include "board/build_marker.hpp"
#include "board/check_shift_resource_change.hpp"
#include "board/powered_flash_effect_script.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "board/toggle_rocks.hpp"
#include "content/templates/scene_parts.hpp"
#include "effects/destroy_on_done.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "pieces/creep_spreading.hpp"
#include "pieces/enemy_crystal.hpp"
#include "pieces/house_script.hpp"
#include "pieces/mine_script.hpp"
#include "pieces/rocket_script.hpp"
#include "pieces/strawberry_script.hpp"
#include "pieces/tower_script.hpp"
#include "pieces/worm.hpp"
#include "scenes/stoney.hpp"
#include "scenes/warp_script.hpp"
#include "scenes/warp_switch.hpp"

namespace qx::content {

namespace {

using engine::GameObject;
using engine::TemplateRef;

// Lifetimes of short effects. A flash that another arrival restarts lives for a second.
constexpr float kFlashLife = 0.6f;
constexpr float kExplosionLife = 1.0f;
constexpr float kSandBurstLife = 0.6f;
constexpr int kMineId = 6;  // no belt kind; above 2, so the board leaves it to its relays
// Draw orders on the "Ground" layer: a tile's plot under its own picture, the tile 0,
// tile creep 1, a tower's shadow, the edge markers of a wrapping board over all of them.
constexpr int kPlotOrder = -1, kShadowOrder = 5, kEdgeOrder = 6;

// The renderer starts without a sprite and leaves the look to the animator. DestroyOnDone gets the
// lifetime, so a caller need not clean up; with `flash` set, the object also carries the script of
// the power and water flashes.
TemplateRef Effect(const std::string& name, const std::string& controller, float life, bool flash = false) {
    return engine::make_template(name, [controller, life, flash](GameObject& root) {
        Picture(root, "", "Efects");
        Animated(root, controller);
        root.add_component<DestroyOnDone>().time = life;
        if (flash) root.add_component<PoweredFlashEffectScript>();
    });
}

// A resource on a free tile has a normal look and a look under a shifting tower.
TemplateRef FreeResource(const std::string& name, const char* tag, const std::string& sprite) {
    // `tag` is captured as a bare pointer while `sprite` is copied, so the tag has to outlive the
    // template, as the string literals passed by make() do.
    return engine::make_template(name, [tag, sprite](GameObject& root) {
        root.set_tag(tag);
        GameObject& normal = root.add_child("Normal");
        Picture(normal, sprite, "Buildings", 10);
        GameObject& shift = root.add_child("Shift");
        // The second look is found by suffix: "resource/energy" needs a sprite
        // "resource/energy_shift" beside it.
        Picture(shift, sprite + "_shift", "Buildings", 10);
        // Just one of the two looks is active on a new object; the script on the root gets both
        // children so that it can swap them.
        shift.set_active(false);
        auto& look = root.add_component<CheckShiftResourceChange>();
        look.normalResource = &normal;
        look.shiftResource = &shift;
    });
}

// Carries the same tag as the free resource but has a single look, with no shift child and no
// script. Order 5 keeps it under a house's picture at 50.
TemplateRef HouseResource(const std::string& name, const char* tag, const std::string& sprite) {
    return engine::make_template(name, [tag, sprite](GameObject& root) {
        root.set_tag(tag);
        Picture(root, sprite, "Buildings", 5);
    });
}

// Only the template's name is capitalised: a kind "abc" gives "TowerAbc", while its art stays
// under "tower/abc/". The kind's name must not be empty, because substr(1) throws on an empty
// string.
TemplateRef Tower(const TowerKind& kind) {
    const std::string title = std::string(1, static_cast<char>(std::toupper(kind.name[0]))) + kind.name.substr(1);
    return engine::make_template("Tower" + title, [kind](GameObject& root) {
        root.set_tag("Tower");
        // The animator sits on the root, which has no renderer of its own; the pictures are on the
        // two children.
        Animated(root, "tower_" + kind.name);
        // The shadow lies on the ground, under every piece that reaches into the tile.
        GameObject& shadow = root.add_child("Shadow");
        Picture(shadow, "tower/" + kind.name + "/shadow", "Ground", kShadowOrder);
        GameObject& body = root.add_child("Body");
        // 97 is the highest order used on "Buildings" in these templates, shared with the mine's
        // body, so a tower draws over houses, worms and strawberries.
        auto& picture = Picture(body, "tower/" + kind.name + "/body", "Buildings", 97);
        auto& ts = root.add_component<TowerScript>();
        ts.id = kind.id;
        ts.powerOffsets = kind.powerOffsets;
        ts.bombOffsets = kind.bombOffsets;
        ts.shiftX = kind.shiftX;
        ts.shiftY = kind.shiftY;
        ts.sprite = &picture;
    });
}

// House and rocket share the tag, the renderer at order 50 and HouseScript; `rocket` adds the
// parts below the early return.
TemplateRef HouseLike(const std::string& name, const std::string& controller, bool rocket) {
    return engine::make_template(name, [controller, rocket](GameObject& root) {
        root.set_tag("House");
        auto& picture = Picture(root, "", "Buildings", 50);
        Animated(root, controller);
        auto& house = root.add_component<HouseScript>();
        house.sprite = &picture;
        if (!rocket) return;
        GameObject& exhaust = root.add_child("Exhaust");
        // Exhaust at 49 and shadow at 48 stack directly under the body at 50. Both start without a
        // sprite, and the exhaust is inactive as well.
        Picture(exhaust, "", "Buildings", 49);
        exhaust.set_active(false);
        GameObject& shadow = root.add_child("Shadow");
        Picture(shadow, "", "Buildings", 48);
        auto& r = root.add_component<RocketScript>();
        r.exhaust = &exhaust;
        r.shadow = &shadow;
    });
}

TemplateRef WormPart(const std::string& name, const std::string& controller, bool isHead, TemplateRef sand) {
    return engine::make_template(name, [controller, isHead, sand](GameObject& root) {
        root.set_tag("Worm");
        // The head is one order above the body parts, so it stays on top where they overlap.
        Picture(root, "", "Buildings", isHead ? 60 : 59);
        auto& a = Animated(root, controller);
        auto& w = root.add_component<Worm>();
        w.isHead = isHead;
        w.animator = &a;
        w.sandExplosionPrefab = sand;
    });
}

}  // namespace

// The order of the statements matters where one template captures another: a handle copied before
// its template is made would be null, and would stay null in the capture.
GameTemplates GameTemplates::make(const TowerKinds& kinds) {
    GameTemplates t;

    t.tile = engine::make_template("Tile", [](GameObject& root) {
        Picture(root, "tile/ground", "Ground");
        // A tile that holds a house, rocks or a tower hides its own picture; this plot
        // shows in its place, and stays when a bomb clears the rocks.
        Picture(root.add_child("Plot"), "tile/plot", "Ground", kPlotOrder);
        auto& tile = root.add_component<Tile>();
        GameObject& marker = root.add_child("BuildMarker");
        Picture(marker, "", "Hooks", 1);
        Animated(marker, "build_marker");
        auto& bm = marker.add_component<BuildMarker>();
        // The preview is a child of the build marker and one order above it. It starts inactive,
        // and the marker's script holds the pointer to it.
        GameObject& preview = marker.add_child("WillPowerMarker");
        Picture(preview, "", "Hooks", 2);
        Animated(preview, "will_power_marker");
        preview.set_active(false);
        bm.willPowerMarker = &preview;
        tile.buildMarker = &bm;
    });

    t.rocks = engine::make_template("Rocks", [](GameObject& root) {
        root.set_tag("Blocker");
        Picture(root, "rock/fixed", "Buildings", 40);
    });
    t.toggleRocks = engine::make_template("ToggleRocks", [](GameObject& root) {
        // The name set here starts with a small letter, unlike the template's "ToggleRocks"; the
        // two spellings are not interchangeable.
        root.set_name("toggleRocks");
        root.set_tag("Blocker");
        auto& picture = Picture(root, "", "Buildings", 40);
        Animated(root, "toggle_rocks");
        root.add_component<qx::ToggleRocks>().renderer = &picture;
    });
    t.crystalRock = engine::make_template("CrystalRock", [](GameObject& root) {
        root.set_tag("Blocker");
        // Same picture and order as plain rocks, so only the crystal child, one order higher,
        // tells the two apart.
        Picture(root, "rock/fixed", "Buildings", 40);
        GameObject& crystal = root.add_child("Crystal");
        Picture(crystal, "", "Buildings", 41);
        auto& a = Animated(crystal, "enemy_crystal");
        // The script is on the root but the animator is on the child, so the script has to be
        // given the pointer.
        root.add_component<EnemyCrystal>().animator = &a;
    });

    // Creep spreads by its own template, which does not exist yet while its function is being
    // written. The function therefore captures a shared cell that is filled right after the
    // template is made. The cell holds a weak pointer because the template owns the function and
    // the function owns the cell: a strong pointer would close that circle and the template would
    // never be freed.
    auto creepHolder = std::make_shared<std::weak_ptr<const engine::Template>>();
    t.creep = engine::make_template("Creep", [creepHolder](GameObject& root) {
        root.set_tag("Creep");
        Picture(root, "", "Buildings", 30);
        Animated(root, "creep");
        // The lock happens on each build, after the cell was filled; it gives null once no strong
        // handle to the template is left.
        root.add_component<CreepSpreading>().creepPrefab = creepHolder->lock();
    });
    *creepHolder = t.creep;
    // Named by Tile's own constant instead of a literal, so the two cannot drift apart.
    t.tileCreep = engine::make_template(Tile::kCreepDecoration, [](GameObject& root) {
        Picture(root, "", "Ground", 1);
        Animated(root, "tile_creep");
    });

    t.strawberry = engine::make_template("Strawberry", [](GameObject& root) {
        root.set_tag("Strawberry");
        Picture(root, "", "Buildings", 70);
        Animated(root, "strawberry");
        root.add_component<StrawberryScript>();
    });
    t.hidden = engine::make_template("Stoney", [](GameObject& root) {
        // Order 45 lies above rocks (40) and their crystal (41), and below houses and rockets (48
        // to 50).
        Picture(root, "", "Buildings", 45);
        Animated(root, "stoney");
        root.add_component<Stoney>();
    });

    t.house = HouseLike("House", "house", false);
    t.rocket = HouseLike("Rocket", "rocket", true);
    // A mine is tower and house at once: it has the tag "Tower", and carries TowerScript,
    // HouseScript and MineScript on one root. The offsets and shifts of TowerScript keep their
    // defaults here.
    t.mine = engine::make_template("Mine", [](GameObject& root) {
        root.set_tag("Tower");
        Animated(root, "mine");
        GameObject& shadow = root.add_child("Shadow");
        // Unlike a tower's shadow, this one is on "Buildings", just under the body, so it also
        // falls over houses and other lower pieces.
        Picture(shadow, "mine/shadow", "Buildings", 96);
        GameObject& body = root.add_child("Body");
        auto& picture = Picture(body, "mine/body", "Buildings", 97);
        auto& ts = root.add_component<TowerScript>();
        ts.id = kMineId;
        ts.sprite = &picture;
        auto& house = root.add_component<HouseScript>();
        // Both scripts point at the same renderer, so what one changes in the picture the other
        // sees too.
        house.sprite = &picture;
        root.add_component<MineScript>();
    });

    t.warpBadge = engine::make_template("WarpBadge", [](GameObject& root) {
        Picture(root, "", "GUI", 10);
        Animated(root, "warp_badge");
    });
    t.warpPortal = engine::make_template("WarpPortal", [](GameObject& root) {
        auto& picture = Picture(root, "", "Buildings", 55);
        Animated(root, "warp_portal");
        auto& particles = root.add_component<engine::ParticleSystem>();
        // The particles stay quiet when the portal appears; WarpScript gets the pointer to them
        // and to the renderer.
        particles.play_on_awake = false;
        auto& portal = root.add_component<WarpScript>();
        portal.sr = &picture;
        portal.parts = &particles;
    });
    // A copy of the handle for the capture below, so that the function does not refer to the local
    // `t`.
    engine::TemplateRef portal = t.warpPortal;
    t.warpSwitch = engine::make_template("WarpSwitch", [portal](GameObject& root) {
        root.set_tag("House");
        auto& picture = Picture(root, "", "Buildings", 50);
        Animated(root, "warp_switch");
        auto& house = root.add_component<HouseScript>();
        house.sprite = &picture;
        root.add_component<WarpSwitch>().warpObject = portal;
    });

    // Has to come before the worm parts, which copy this handle.
    t.sandBurst = Effect("SandBurst", "sand_burst", kSandBurstLife);
    t.wormHead = WormPart("WormHead", "worm_head", true, t.sandBurst);
    t.wormBody = WormPart("WormBody", "worm_body", false, t.sandBurst);

    // `kinds` must hold at least as many entries as `towers`, which is six. The slot follows the
    // position in the list, while the id a tower carries comes from the entry itself.
    for (size_t i = 0; i < t.towers.size(); ++i) t.towers[i] = Tower(kinds.kinds[i]);

    t.crystal = FreeResource("Crystal", "EnergyField", "resource/energy");
    t.water = FreeResource("Water", "WaterField", "resource/water");
    // Slots 0 to 3 stand for house sizes 1, 2, 3 and -1. Slot 3, for example, becomes
    // "CrystalSpreadhs" with the sprite "resource/energy_hs". install() relies on this order.
    const std::array<std::string, 4> sizes = {"h1", "h2", "h3", "hs"};
    for (size_t i = 0; i < sizes.size(); ++i) {
        t.crystalSpread[i] = HouseResource("CrystalSpread" + sizes[i], "EnergyField", "resource/energy_" + sizes[i]);
        t.waterSpread[i] = HouseResource("WaterSpread" + sizes[i], "WaterField", "resource/water_" + sizes[i]);
    }

    t.powerFlash = Effect("PowerUpFlash", "power_flash", kFlashLife, true);
    t.waterFlash = Effect("WaterUpFlash", "water_flash", kFlashLife, true);
    t.explosion = Effect("BombExplosion", "explosion", kExplosionLife);
    // The bubbles get no DestroyOnDone, so unlike the effects above they have no lifetime of their
    // own.
    t.bubbleSmile = engine::make_template("BubbleSmile", [](GameObject& root) {
        Picture(root, "", "GUI", 100);
        Animated(root, "bubble_smile");
    });
    t.bubbleCreep = engine::make_template("BubbleCreep", [](GameObject& root) {
        Picture(root, "", "GUI", 100);
        Animated(root, "bubble_creep");
    });
    // A chevron on every cell of the board's rim, pointing out of the board: what leaves
    // one edge comes back at the opposite one. Made where the board stands.
    t.edgeTeleporters = engine::make_template("EdgeTeleporters", [](GameObject& root) {
        // Capturing `root` by reference is fine here, as the helper is used only while this
        // function runs.
        auto marker = [&root](const std::string& name, engine::Vec3 at, float rotation, bool flip) {
            GameObject& m = root.add_child(name);
            m.transform().set_local_position(at);
            m.transform().set_local_rotation(rotation);
            Picture(m, "", "Ground", kEdgeOrder).flip_x = flip;
            Animated(m, "edge_teleporters");
        };
        // Half the distance between neighbouring cell centres: with centres 1 apart it is 0.5,
        // which puts a marker on the outer edge of its rim cell. The same value is used
        // vertically, so cells are taken to be square.
        const float half = (Tileset::CellCentre(1, 0).x - Tileset::CellCentre(0, 0).x) / 2;
        for (int y = 0; y < Tileset::MAP_HEIGHT; ++y) {
            const engine::Vec3 c = Tileset::CellCentre(0, y), d = Tileset::CellCentre(Tileset::MAP_WIDTH - 1, y);
            // The unturned picture serves the right edge; the left one mirrors it, and the bottom
            // and top turn it by -90 and 90 degrees.
            marker("Left" + std::to_string(y), {c.x - half, c.y, 0}, 0, true);
            marker("Right" + std::to_string(y), {d.x + half, d.y, 0}, 0, false);
        }
        // Corner cells get a marker from each loop. A board of 9 by 5 cells would have 2 * (9 + 5)
        // = 28 markers.
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            const engine::Vec3 c = Tileset::CellCentre(x, 0), d = Tileset::CellCentre(x, Tileset::MAP_HEIGHT - 1);
            marker("Bottom" + std::to_string(x), {c.x, c.y - half, 0}, -90, false);
            marker("Top" + std::to_string(x), {d.x, d.y + half, 0}, 90, false);
        }
    });
    return t;
}

// Copies handles only, so the templates must have been made before. Tile, towers and most pieces
// are not passed on here.
void GameTemplates::install(GameManager& gm) const {
    gm.powerUpFlashEffect = powerFlash;
    gm.waterUpFlashEffect = waterFlash;
    gm.bubbleSmile = bubbleSmile;
    gm.bubbleCreep = bubbleCreep;
    gm.towerCreepPrefab = tileCreep;
    gm.iconDoneWarp = warpBadge;
    gm.edgeTeleportersPrefab = edgeTeleporters;
    gm.bombExplosionPrefab = explosion;
    gm.CrystalPrefab = crystal;
    gm.WaterPrefab = water;
    // The numbers in these names count from 0 while house sizes count from 1: size 1 goes to
    // CrystalSpread0Prefab, and size -1, in slot 3, to the name without a number. Water follows
    // the same pattern.
    gm.CrystalSpread0Prefab = crystalSpread[0];
    gm.CrystalSpread1Prefab = crystalSpread[1];
    gm.CrystalSpread2Prefab = crystalSpread[2];
    gm.CrystalSpreadPrefab = crystalSpread[3];
    gm.WaterSpread0Prefab = waterSpread[0];
    gm.WaterSpread1Prefab = waterSpread[1];
    gm.WaterSpread2Prefab = waterSpread[2];
    gm.WaterSpreadPrefab = waterSpread[3];
    // These sprites are looked up at once, so the manager's world must already have its assets.
    auto& assets = gm.world().assets();
    gm.powerOff = assets.sprite("marker/energy_off");
    gm.powerOn = assets.sprite("marker/energy_on");
    gm.waterOff = assets.sprite("marker/water_off");
    gm.waterOn = assets.sprite("marker/water_on");
}

}  // namespace qx::content
