/*
 * Builds the set of object templates used by the game flow: tower effects, the tower box, the
 * screen tint, the splash, two animated panels and the theme's overlay layers. make() stores
 * functions that add components to a root object, and sprites and controllers are looked up in
 * that object's world when a template's function runs.
 */
#include "content/flow_templates.hpp"

#include "content/story_templates.hpp"
#include "effects/destroy_on_done.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "input/tower_box.hpp"
#include "scenes/full_screen_tint_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;
using engine::TemplateRef;

constexpr float kEffectLife = 1.0f;

// An empty sprite name skips the lookup and leaves the renderer without a picture. The renderer is
// returned so that a caller can go on to change it, as the tint does with its colour.
engine::SpriteRenderer& Picture(GameObject& o, const std::string& sprite, const char* layer, int order = 0) {
    auto& sr = o.add_component<engine::SpriteRenderer>();
    if (!sprite.empty()) sr.sprite = o.world().assets().sprite(sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

TemplateRef ShortEffect(const std::string& name, const std::string& controller) {
    // The controller name is captured by value because the function outlives this call.
    return engine::make_template(name, [controller](GameObject& root) {
        Picture(root, "", "Efects");
        root.add_component<engine::Animator>().controller = root.world().assets().controller(controller);
        root.add_component<DestroyOnDone>().time = kEffectLife;
    });
}

// A picture without art of its own yet: the theme's layers over the board.
TemplateRef Layer(const std::string& name, const char* layer, int order) {
    return engine::make_template(name, [layer, order](GameObject& root) { Picture(root, "", layer, order); });
}

}  // namespace

FlowTemplates FlowTemplates::make(const TowerKinds& kinds) {
    FlowTemplates t;
    t.towerExplosion = ShortEffect("TowerExplosion", "tower_explosion");
    t.towerDust = ShortEffect("TowerDust", "tower_dust");

    t.towerBox = engine::make_template("TowerBox", [kinds](GameObject& root) {
        auto& assets = root.world().assets();
        Picture(root, "belt/box", "GUI", 10);
        auto& box = root.add_component<TowerBox>();
        // Kind i fills picture i, so the order of the kinds must match this array, and there may
        // be at most six of them. With four kinds the last two pictures are left as they were.
        engine::SpriteRef* pictures[] = {&box.towerArc_0,        &box.towerUp_1,       &box.towerSide_2,
                                         &box.towerHorizontal_3, &box.towerVertical_4, &box.towerBomb_5};
        for (size_t i = 0; i < kinds.kinds.size(); ++i) *pictures[i] = assets.sprite("belt/tower_" + kinds.kinds[i].name);
    });

    t.tint = engine::make_template("Tint", [](GameObject& root) {
        // A white unit square stretched over any screen.
        Picture(root, "story/white", "overEverything", 100).color = {1, 1, 1, 0};
        // The unit square becomes 40 by 40 world units; its colour starts with alpha 0, so it is
        // invisible until that changes.
        root.transform().set_local_scale({40, 40, 1});
        root.add_component<FullScreenTintScript>();
    });

    t.splash = YearScreenTemplate();

    t.dragTutorial = engine::make_template("TowerDragTutorial", [](GameObject& root) {
        Picture(root, "", "GUI", 120);
        // The animator gets no controller here, and the renderer above has no sprite, so this
        // template shows nothing by itself.
        root.add_component<engine::Animator>();
    });
    t.creepPanel = engine::make_template("CreepedUI", [](GameObject& root) {
        Picture(root, "", "GUI", 30);
        root.add_component<engine::Animator>();
    });

    for (size_t i = 0; i < t.blooms.size(); ++i) t.blooms[i] = Layer("Bloom" + std::to_string(i), "Overlay", 0);
    // Order 1 ranks the vignettes apart from the blooms, which use order 0 on the same layer.
    for (size_t i = 0; i < t.vignettes.size(); ++i) t.vignettes[i] = Layer("Vignette" + std::to_string(i), "Overlay", 1);
    return t;
}

}  // namespace qx::content
