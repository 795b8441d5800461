#include "content/templates/flow_templates.hpp"

#include "content/formats/pixel_art.hpp"
#include "content/templates/scene_parts.hpp"
#include "content/templates/story_templates.hpp"
#include "effects/cloud_move.hpp"
#include "effects/cover_view.hpp"
#include "effects/destroy_on_done.hpp"
#include "effects/random_animation.hpp"
#include "effects/round_position.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "input/creep_notice.hpp"
#include "input/drag_tutorial_hand.hpp"
#include "input/tower_box.hpp"
#include "scenes/full_screen_tint_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;
using engine::TemplateRef;

constexpr float kEffectLife = 1.0f;
constexpr int kBoxOrder = -20;
constexpr int kTutorialOrder = 120;
constexpr int kMoteOrder = 0, kCrystalOrder = 3;
constexpr float kMoteLife = 1.25f;  // its clip's 1.2 s and a frame

// The themes: 0 first years, 1 middle years, 2 warp zones, 3 last years, 4 winter; the
// blooms have one more, 4 for the false ending and 5 for winter.
const engine::Color kAmbient[5] = {{1.0f, 0.97f, 0.88f, 1}, {1.0f, 0.9f, 0.75f, 1}, {0.85f, 0.75f, 1.0f, 1},
                                   {0.8f, 0.8f, 0.9f, 1}, {0.88f, 0.95f, 1.0f, 1}};
const engine::Color kBloom[6] = {{1.0f, 0.95f, 0.7f, 1}, {1.0f, 0.85f, 0.6f, 1}, {0.85f, 0.6f, 1.0f, 1},
                                 {0.75f, 0.8f, 1.0f, 1},  {1, 1, 1, 1},             {0.85f, 0.95f, 1.0f, 1}};
constexpr bool kClouds[5] = {true, true, false, true, false};
// The vignette stands 0.2 left of and 1 below the view's centre (where the scene
// controller puts it); its shade bands lie along the top and the bottom of the view,
// whatever its shape. The bands are 36 pixels (1.8 units) tall, their darkest third
// beyond the view's edge.
constexpr float kVignetteX = -0.2f, kVignetteY = -1;
constexpr float kBandTop = 3.6f, kBandHeight = 1.8f, kBandBeyond = 0.6f;
constexpr int kCloudShadows = 3;

TemplateRef ShortEffect(const std::string& name, const std::string& controller) {
    return engine::make_template(name, [controller](GameObject& root) {
        Picture(root, "", "Efects");
        root.add_component<engine::Animator>().controller = root.world().assets().controller(controller);
        root.add_component<DestroyOnDone>().time = kEffectLife;
    });
}

// Light from above over the whole view: the scene controller stretches it to the
// view's width and twelve units of height, and it keeps the view's width as the view
// refits.
TemplateRef Bloom(size_t theme) {
    return engine::make_template("Bloom" + std::to_string(theme), [theme](GameObject& root) {
        Picture(root, "fx/bloom", "Overlay", 0).color = kBloom[theme];
        auto& cover = root.add_component<CoverView>();
        cover.mode = CoverView::Mode::stretch;
        cover.coverY = false;
    });
}

// Shade at the top and bottom of the view in the theme's ambient colour (the first
// sprite, which the scene controller reads as the ambient colour), and cloud shadows
// drifting over the ground.
TemplateRef Vignette(size_t theme) {
    return engine::make_template("Vignette" + std::to_string(theme), [theme](GameObject& root) {
        for (int side = 0; side < 2; ++side) {
            GameObject& band = root.add_child(side == 0 ? "Top" : "Bottom");
            const float y = kBandTop - kBandHeight / 2;
            band.transform().set_local_position({-kVignetteX, (side == 0 ? y : -y) - kVignetteY, 0});
            auto& sr = Picture(band, "fx/vignette", "Efects", 200);
            sr.flip_y = side == 1;
            sr.color = kAmbient[theme];
            auto& edge = band.add_component<CoverView>();
            edge.mode = CoverView::Mode::edge;
            edge.top = side == 0;
            edge.margin = {0, kBandBeyond};
        }
        if (!kClouds[theme]) return;
        for (int i = 0; i < kCloudShadows; ++i) {
            GameObject& cloud = root.add_child("Cloud" + std::to_string(i));
            Picture(cloud, "fx/cloud_shadow_" + std::to_string(i % 2), "Background", 1);
            cloud.add_component<CloudMove>();
        }
    });
}

}  // namespace

FlowTemplates FlowTemplates::make(const TowerKinds& kinds) {
    FlowTemplates t;
    t.towerExplosion = ShortEffect("TowerExplosion", "tower_explosion");
    t.towerDust = ShortEffect("TowerDust", "tower_dust");

    t.towerBox = engine::make_template("TowerBox", [kinds](GameObject& root) {
        auto& assets = root.world().assets();
        // Under the interface canvas (order 0): a box that reaches the build button
        // slides in under it.
        Picture(root, "belt/box", "GUI", kBoxOrder);
        auto& box = root.add_component<TowerBox>();
        engine::SpriteRef* pictures[] = {&box.towerArc_0,        &box.towerUp_1,       &box.towerSide_2,
                                         &box.towerHorizontal_3, &box.towerVertical_4, &box.towerBomb_5};
        for (size_t i = 0; i < kinds.kinds.size(); ++i) *pictures[i] = assets.sprite("belt/tower_" + kinds.kinds[i].name);
    });

    t.tint = engine::make_template("Tint", [](GameObject& root) {
        // A white unit square stretched over any screen.
        Picture(root, "story/white", "overEverything", 100).color = {1, 1, 1, 0};
        root.transform().set_local_scale({40, 40, 1});
        root.add_component<FullScreenTintScript>();
    });

    t.splash = YearScreenTemplate();

    // Over the interface: the ghost tower, the ring of a touch, the hand on top.
    t.dragTutorial = engine::make_template("TowerDragTutorial", [](GameObject& root) {
        root.add_component<engine::Animator>();
        auto& hand = root.add_component<DragTutorialHand>();
        hand.ghost = &Picture(root.add_child("Ghost"), "", "GUI", kTutorialOrder);
        hand.tap = &Picture(root.add_child("Tap"), "tutorial/tap", "GUI", kTutorialOrder + 1);
        hand.hand = &Picture(root.add_child("Hand"), "tutorial/hand_open", "GUI", kTutorialOrder + 2);
        // It moves on the art's pixel grid.
        for (GameObject* moving : {&hand.hand->game_object(), &hand.ghost->game_object()})
            moving->add_component<RoundPosition>().ile = kArtPixelsPerUnit;
        hand.handOpen = root.world().assets().sprite("tutorial/hand_open");
        hand.handPressed = root.world().assets().sprite("tutorial/hand_press");
    });
    t.creepPanel = engine::make_template("CreepedUI", [](GameObject& root) {
        Picture(root, "notice/creep_undo_0", "GUI", kTutorialOrder);
        Animated(root, "creep_notice");
        root.add_component<CreepNotice>();
    });

    // Over the board, under the pieces' effects: a speck of pollen or a glint, once.
    t.groundMote = engine::make_template("GroundMote", [](GameObject& root) {
        Picture(root, "", "Efects", kMoteOrder);
        Animated(root, "ground_mote");
        root.add_component<DestroyOnDone>().time = kMoteLife;
    });
    // On the ground beside the board, each crystal of its own shape and out of step.
    t.decoCrystal = engine::make_template("DecoCrystal", [](GameObject& root) {
        Picture(root, "", "Background", kCrystalOrder);
        auto& animator = Animated(root, "deco_crystal");
        auto& looks = root.add_component<RandomAnimation>();
        if (const auto c = root.world().assets().controller("deco_crystal_looks"))
            for (const auto& state : c->states) looks.animations.push_back(state.clip);
        root.add_component<RandomStartTime>().animators.emplace_back(&animator);
    });

    for (size_t i = 0; i < t.blooms.size(); ++i) t.blooms[i] = Bloom(i);
    for (size_t i = 0; i < t.vignettes.size(); ++i) t.vignettes[i] = Vignette(i);
    return t;
}

}  // namespace qx::content
