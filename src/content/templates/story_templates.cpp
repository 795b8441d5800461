/*
 * Makes the story's templates and builds the layer of story pictures under the scene controller.
 * make() records functions that dress an object later, while install() creates its objects at once
 * and stores pointers to them in the GameManager. install() also takes over pictures the manager
 * already refers to and skips those it lacks. The layer is scaled to a hundredth, so sizes meant
 * in world units are multiplied by kPerWorldUnit inside it.
 */
#include "content/templates/story_templates.hpp"

#include <string>

#include "audio/sounds.hpp"
#include "content/templates/scene_parts.hpp"
#include "effects/cover_view.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/timeline_player.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "scenes/label_follows_sprite_alpha.hpp"
#include "scenes/stoney_switch_script.hpp"
#include "scenes/switch_cutscene_script.hpp"
#include "scenes/warp_switch.hpp"
#include "scenes/warp_zone_done_anim_script.hpp"
#include "scenes/year_splash_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

// The story layer counts in interface units: a hundredth of a world unit.
constexpr float kInterfaceUnit = 0.01f;
constexpr float kPerWorldUnit = 1 / kInterfaceUnit;

// The introduction's timeline: the board stays on; the switch is hidden at once and
// drops in with a puff of dust 2.5 s later; 4 s after the start the cutscene goes.
void CutsceneTimeline(engine::TimelinePlayer& timeline, GameObject& cutscene) {
    using engine::TimelineClip;
    // The signals fire long after this function has returned, so they hold references that are
    // checked on use instead of raw pointers.
    engine::Ref<engine::TimelinePlayer> player(&timeline);
    // Finds the switch anew at each signal, so the track may be bound after the timeline is built.
    // A missing player, binding or component gives null, and the signal then does nothing.
    auto warpSwitch = [player]() -> WarpSwitch* {
        engine::TimelinePlayer* p = player.get();
        GameObject* o = p ? p->binding("CurrentTilesetWarp") : nullptr;
        return o ? o->get_component<WarpSwitch>() : nullptr;
    };
    engine::Ref<GameObject> self(&cutscene);
    // Equals the time of the last signal below; the two belong together when the cutscene's length
    // changes.
    timeline.duration = 4;
    // The activation clip is 1e6 seconds long, far beyond the timeline's 4, so the board is not
    // switched off by the clip ending.
    timeline.tracks = {
        {"CurrentTilesetActivation", {{TimelineClip::Kind::activation, 0, 1e6f, "", {}}}},
        {"CurrentTilesetWarp",
         {{TimelineClip::Kind::signal, 0, 0, "", [warpSwitch] {
               if (WarpSwitch* s = warpSwitch()) s->SetWaitForSpawn(true);
           }},
          {TimelineClip::Kind::signal, 2.5f, 0, "", [warpSwitch] {
               WarpSwitch* s = warpSwitch();
               if (!s) return;
               s->SetWaitForSpawn(false);
               s->SpawnDust();
               Sounds::PlayWarpHit();
           }}}},
        {"Events", {{TimelineClip::Kind::signal, 4, 0, "", [self] {
                         // Destroys the root of the cutscene, to which the bars and this
                         // timeline's own object belong.
                         if (GameObject* o = self.get()) o->world().destroy(*o);
                     }}}},
    };
}

}  // namespace

engine::TemplateRef YearScreenTemplate() {
    return engine::make_template("YearSplash", [](GameObject& root) {
        // At order 55 the year's text draws over the backdrop (49) and the drawings (50).
        auto& canvas = root.add_component<engine::Canvas>();
        canvas.sorting_layer = "overEverything";
        canvas.sorting_order = 55;
        // The backdrop is the screen's main sprite: the first sprite among its children.
        GameObject& bg = root.add_child("Bg");
        auto& backdrop = Picture(bg, "story/year_bg", "overEverything", 49);
        bg.transform().set_local_scale({24, 12, 1});
        // The scene controller widens it to the view and 6 more; it covers every shape.
        CoverStretch(bg, {6, 0}, {0, 12});
        auto& splash = root.add_component<YearSplashScript>();
        splash.bg = &bg;
        // Pointers to the script's five fields let the loop fill them by index: i = 0 makes the
        // child "m1" with "story/drawing_1" and stores it in splash.m1.
        engine::Ref<GameObject>* drawings[] = {&splash.m1, &splash.m2, &splash.m3, &splash.m4, &splash.m5};
        for (int i = 0; i < 5; ++i) {
            GameObject& d = root.add_child("m" + std::to_string(i + 1));
            d.transform().set_local_position({0, 1.1f, 0});
            Picture(d, "story/drawing_" + std::to_string(i + 1), "overEverything", 50);
            // All five start hidden, so none shows until something activates it.
            d.set_active(false);
            *drawings[i] = &d;
        }
        GameObject& label = root.add_child("Year");
        label.transform().set_local_position({0, -0.6f, 0});
        label.transform().set_local_scale({0.02f, 0.02f, 1});  // font sizes count in fiftieths of a unit
        auto& text = label.add_component<engine::TextLabel>();
        // At the label's scale of 0.02, size 40 comes to 0.8 world units.
        text.font_size = 40;
        text.color = {0.96f, 0.95f, 0.92f, 1};
        // Ties the text's opacity to the backdrop, so the two fade together.
        label.add_component<LabelFollowsSpriteAlpha>().sprite = &backdrop;
    });
}

StoryTemplates StoryTemplates::make() {
    StoryTemplates t;
    t.yearScreen = YearScreenTemplate();

    t.warpCutscene = engine::make_template("WarpCutscene", [](GameObject& root) {
        auto& script = root.add_component<SwitchCutsceneScript>();
        script.shouldStartCutscene = true;
        // Bars above and below, as in a film, tinted with the level's light.
        GameObject& mask = root.add_child("UiMask");
        // With a picture one unit high, each bar reaches from 2.4 to 3.1 units off the centre,
        // which covers the edge of a view 6 units high.
        for (float y : {2.75f, -2.75f}) {
            GameObject& bar = mask.add_child("Bar");
            bar.transform().set_local_position({0, y, 0});
            bar.transform().set_local_scale({24, 0.7f, 1});
            Picture(bar, "story/letterbox", "overEverything", 10);
        }
        script.uiMask = &mask;
        GameObject& director = root.add_child("Director");
        // Switched off before the player is added, so the timeline is set up on an inactive
        // object; the script gets the pointer to it.
        director.set_active(false);
        CutsceneTimeline(director.add_component<engine::TimelinePlayer>(), root);
        script.director = &director;
    });

    t.stoneySwitch = engine::make_template("StoneySwitch", [](GameObject& root) {
        Picture(root, "", "Buildings", 45);
        Animated(root, "stoney_switch");
        root.add_component<StoneySwitchScript>();
    });
    return t;
}

// Each call adds another "Story" layer, so a controller should be given to it once, after make()
// has filled the templates.
void StoryTemplates::install(GameObject& controller, GameManager& gm) const {
    gm.warpCutscenePrefab = warpCutscene;

    GameObject& layer = controller.add_child("Story");
    layer.transform().set_local_scale({kInterfaceUnit, kInterfaceUnit, 1});

    GameObject& overlay = layer.add_child("SpaceBabyOverlay");
    overlay.transform().set_local_scale({1.3f * kPerWorldUnit, 1.3f * kPerWorldUnit, 1});
    // Fully transparent as well as inactive: activating the overlay does not show it until its
    // alpha is raised.
    Picture(overlay, "story/space", "overEverything", 20).color.a = 0;
    overlay.add_component<CoverView>().mode = CoverView::Mode::fill;
    overlay.set_active(false);
    gm.spaceBabyOverlay = &overlay;

    GameObject& baby = layer.add_child("SpaceBaby");
    // 0.4 * 100 = 40 interface units, which the layer's scale brings back to 0.4 world units; the
    // scale of 200 below likewise ends up as 2.
    baby.transform().set_local_position({0, 0.4f * kPerWorldUnit, 0});
    baby.transform().set_local_scale({200, 200, 1});
    Picture(baby, "story/space_baby_0", "overEverything", 30);
    Animated(baby, "space_baby");
    baby.set_active(false);
    gm.spaceBaby = &baby;

    GameObject& veil = layer.add_child("EndingAnimOverlay");
    veil.transform().set_local_scale({24 * kPerWorldUnit, 12 * kPerWorldUnit, 1});
    Picture(veil, "story/veil", "overEverything", 105);
    // CoverStretch takes world units, so these values carry no kPerWorldUnit, unlike the scale
    // above. The veil's order of 105 covers the baby (30) but not the intermission pictures (110).
    CoverStretch(veil, {2, 2}, {24, 12});
    veil.set_active(false);
    gm.endingAnimOverlay = &veil;

    // The intermission pictures join the layer, above the white cover of a won level.
    engine::Ref<GameObject>* pictures[] = {&gm.intermission0, &gm.intermission1, &gm.intermission2, &gm.intermission3,
                                           &gm.intermission4};
    for (int i = 0; i < 5; ++i) {
        GameObject* p = pictures[i]->get();
        // A manager without this picture is left as it is.
        if (!p) continue;
        p->set_parent(&layer, false);
        // Position and scale are relative to the parent, so they are set after the object has
        // joined the layer.
        p->transform().set_local_position({0, 0.2f * kPerWorldUnit, 0});
        p->transform().set_local_scale({kPerWorldUnit, kPerWorldUnit, 1});
        // Existing renderers and animators are reused and added only where missing, so an object
        // does not end up with two.
        auto* sr = p->get_component<engine::SpriteRenderer>();
        if (!sr) sr = &p->add_component<engine::SpriteRenderer>();
        sr->sprite = controller.world().assets().sprite("story/intermission_" + std::to_string(i));
        sr->sorting_layer = "overEverything";
        sr->sorting_order = 110;
        auto* a = p->get_component<engine::Animator>();
        if (!a) a = &p->add_component<engine::Animator>();
        a->controller = controller.world().assets().controller("intermission_" + std::to_string(i));
    }

    // The count of the strawberries found, over the sky of the picture that misses them.
    if (GameObject* count = gm.textStrawberriesFinal.get()) {
        count->set_parent(&layer, false);
        count->transform().set_local_position({0, 1.3f * kPerWorldUnit, 0});
        // Keeps the layer's hundredth as the text's scale: font size 56 comes to 0.56 world units.
        count->transform().set_local_scale({1, 1, 1});
        auto& canvas = count->add_component<engine::Canvas>();
        canvas.sorting_layer = "overEverything";
        canvas.sorting_order = 115;
        if (auto* text = count->get_component<engine::TextLabel>()) {
            text->font_size = 56;
            text->color = {0.96f, 0.95f, 0.92f, 1};
        }
    }

    // The badge stays under its own parent, outside the scaled layer. Order 120 puts it above
    // everything else set up here.
    if (GameObject* badge = gm.warpdoneanim.get()) {
        Picture(*badge, "", "overEverything", 120);
        Animated(*badge, "warp_badge");
        badge->add_component<WarpZoneDoneAnimScript>();
    }
}

}  // namespace qx::content
