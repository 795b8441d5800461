#include "content/scenes/game_controller.hpp"

#include <string>

#include "content/formats/game_file.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/scenes/menu_interface.hpp"
#include "effects/cover_view.hpp"
#include "effects/snow_effect_controller.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/hint.hpp"
#include "input/keyboard_play.hpp"
#include "input/is_over_ui.hpp"
#include "input/tower_spawner_pro.hpp"
#include "menus/level_select_keys.hpp"
#include "progress/save_control.hpp"
#include "scenes/full_screen_transition.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

engine::Ref<GameObject> Child(GameObject& root, const std::string& name, bool active = true) {
    GameObject& o = root.add_child(name);
    o.set_active(active);
    return engine::Ref<GameObject>(&o);
}

engine::Ref<GameObject> Picture(GameObject& root, const std::string& name, const char* layer, bool active) {
    engine::Ref<GameObject> o = Child(root, name, active);
    auto& sr = o->add_component<engine::SpriteRenderer>();
    sr.sorting_layer = layer;
    return o;
}

// The winter levels' snow: flakes drift down and a little with the wind across the whole
// view, over the board and under the interface. They start anywhere from the bottom of
// the view to well above it, so the view fills within a few seconds of a winter level.
// On any other shape of view the flakes cover it as densely, from its bottom to this far
// beyond its sides and its top.
constexpr engine::Vec2 kSnowReach{4.4f, 5};

void Snow(engine::ParticleSystem& snow) {
    snow.game_object().transform().set_local_position({0, 2.5f, 0});
    snow.shape_size = {15, 11};
    snow.emission_rate = 25;
    snow.start_lifetime = {9, 12};
    snow.start_size = {0.09f, 0.18f};
    snow.start_speed = {0, 0.08f};
    snow.velocity_over_lifetime = {0.3f, -0.55f};
    snow.max_particles = 400;
    snow.color = {1, 1, 1, 0.9f};
    snow.sprite = snow.world().assets().sprite("fx/snow");
    snow.sorting_layer = "Efects";
    snow.sorting_order = 100;
}

void BuildController(GameObject& root, const GameContent& content, const GameSettings& settings) {
    // The keys act before the controller's own step, as pointer events do.
    auto& keys = root.add_component<KeyboardPlay>();
    auto& gm = root.add_component<GameManager>();
    keys.hint = &root.add_component<Hint>();
    root.add_component<LevelSelectKeys>();
    content.templates.install(gm);
    gm.OPENlastLEVEL = settings.openLastLevel;
    gm.lastLevelId = settings.lastLevelId;
    gm.lastLevelIdBEFOREFAKE = settings.lastLevelIdBEFOREFAKE;
    gm.minLevelToUnlockWarp = settings.minLevelToUnlockWarp;
    const FlowTemplates& flow = content.flow;
    gm.splash = flow.splash;
    gm.tint = flow.tint;
    gm.towerDragTutorial = flow.dragTutorial;
    gm.creepedUIPrefab = flow.creepPanel;
    gm.blooms.assign(flow.blooms.begin(), flow.blooms.end());
    gm.vignettes.assign(flow.vignettes.begin(), flow.vignettes.end());
    auto& assets = root.world().assets();
    for (int i = 0; i < 5; ++i) gm.grounds.push_back(assets.sprite("ground/" + std::to_string(i)));

    gm.ground = Picture(root, "Ground", "Background", true);
    gm.ground->add_component<CoverView>().mode = CoverView::Mode::tile;
    engine::Ref<GameObject> snow = Child(root, "SnowEffect", false);
    Snow(snow->add_component<engine::ParticleSystem>());
    auto& snowCover = snow->add_component<CoverView>();
    snowCover.mode = CoverView::Mode::emitter;
    snowCover.margin = kSnowReach;
    gm.snowEffectController = &snow->add_component<SnowEffectController>();
    engine::Ref<GameObject>* pictures[] = {&gm.intermission0, &gm.intermission1, &gm.intermission2, &gm.intermission3,
                                           &gm.intermission4};
    for (int i = 0; i < 5; ++i) {
        *pictures[i] = Picture(root, "Intermission" + std::to_string(i), "overEverything", false);
        (*pictures[i])->add_component<engine::Animator>();
    }
    gm.textStrawberriesFinal = Child(root, "TextStrawberriesFinal", false);
    gm.textStrawberriesFinal->add_component<engine::TextLabel>();
    gm.towerDragTutorialContainer = Child(root, "TowerDragTutorialContainer");
    gm.warpdoneanim = Child(root, "WarpDoneAnim", false);
    build_menu_interface(root, gm);

    auto& hitTest = root.add_component<IsOverUI>();
    auto& spawner = root.add_component<TowerSpawnerPro>();
    spawner.towerPrefabs.assign(content.templates.towers.begin(), content.templates.towers.end());
    spawner.towerExplosion = flow.towerExplosion;
    spawner.towerDust = flow.towerDust;
    spawner.isOverUI = &hitTest;
    auto& transition = root.add_component<FullScreenTransition>();
    transition.TransitionMaterial = std::make_shared<engine::Material>("transition");
    transition.set_enabled(false);
    content.story.install(root, gm);
}

}  // namespace

GameManager& create_game_controller(engine::World& world, const GameContent& content, const GameSettings& settings) {
    // Built inactive and woken once complete, so every component meets its content
    // already set when it wakes.
    GameObject& storeObject = world.create_object("SaveControl");
    storeObject.set_active(false);
    auto& store = storeObject.add_component<SaveControl>();
    store.saveVersion = settings.saveVersion;
    store.lastLevelId = settings.lastLevelId;
    store.StrawberriesLevels = settings.StrawberriesLevels;
    store.WarpLevels = settings.WarpLevels;
    store.easterLevels = settings.easterLevels;
    store.IntermissionLevels = settings.IntermissionLevels;
    storeObject.set_active(true);

    GameObject& root = world.create_object("GameManager");
    root.set_active(false);
    BuildController(root, content, settings);
    root.set_active(true);
    // A cloud merge that brings more progress opens the level it leads to.
    store.clickLevel = [](int level) {
        if (GameManager* gm = GameManager::instance) gm->ClickLevel(level);
    };
    return *root.get_component<GameManager>();
}

}  // namespace qx::content
