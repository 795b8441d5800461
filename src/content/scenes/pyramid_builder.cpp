/*
 * Builds the pyramid as one object tree and joins the level's pieces to a single FinalLevelScript.
 * The underworld, rays, glow, way points and motes are children of the pyramid, so their local
 * positions follow it; the desert is an object of its own. The script receives the figures and the
 * underworld, and each switch that is not null is pointed back at the script.
 */
#include "content/scenes/pyramid_builder.hpp"

#include <string>

#include "content/templates/scene_parts.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "effects/cover_view.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"
#include "scenes/final_level_script.hpp"
#include "scenes/splash_script.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"
#include "scenes/teleporter_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

constexpr float kHalfTile = 0.6f;

}  // namespace

void build_pyramid(engine::World& world, engine::Vec3 base, const std::vector<Stoney*>& figures,
                   const std::vector<StoneySwitchScript*>& switches) {
    // The desert the pyramid stands in, over whatever ground the last level left.
    GameObject& desert = world.create_object("Desert");
    Picture(desert, "ground/1", "Background", 1);
    desert.add_component<CoverView>().mode = CoverView::Mode::tile;

    GameObject& pyramid = world.create_object("Pyramid");
    // The origin drops from the centre of the bottom cell to its lower edge: a base.y of 1.8 puts
    // the pyramid at 1.2.
    pyramid.transform().set_position({base.x, base.y - kHalfTile, 0});
    Picture(pyramid, "", "Buildings", 20);
    Animated(pyramid, "pyramid");
    auto& script = pyramid.add_component<FinalLevelScript>();
    // Stops at the shorter of the two lists, so surplus figures are ignored and slots without a
    // figure keep their initial value.
    for (size_t i = 0; i < figures.size() && i < script.ss.size(); ++i) script.ss[i] = figures[i];
    for (StoneySwitchScript* s : switches) {
        if (s) s->finalscript = &script;
    }

    GameObject& underworld = pyramid.add_child("Underworld");
    Picture(underworld, "", "Buildings", 19);
    Animated(underworld, "underworld");
    script.underworld = &underworld;

    // Dawn over the pyramid as the level opens; it fades by itself.
    GameObject& rays = pyramid.add_child("Rays");
    rays.transform().set_local_position({0, 2.3f, 0});  // at the top of the pyramid
    // Order 18 in the same layer puts the rays behind the underworld at 19 and the pyramid at 20.
    Picture(rays, "story/rays", "Buildings", 18);
    GameObject& glow = pyramid.add_child("Glow");
    glow.transform().set_local_scale({24, 12, 1});
    Picture(glow, "story/faint", "Overlay", 0);
    CoverStretch(glow, {2, 2}, {24, 12});
    auto& dawn = rays.add_component<SplashScript>();
    dawn.tint = &glow;

    // Motes drifting round the pyramid, each along the same four way points.
    const engine::Vec3 corners[] = {{-2.1f, 0.3f, 0}, {-1.2f, 2.6f, 0}, {1.2f, 2.6f, 0}, {2.1f, 0.3f, 0}};
    std::vector<engine::Ref<GameObject>> path;
    for (size_t i = 0; i < std::size(corners); ++i) {
        GameObject& way = pyramid.add_child("Way" + std::to_string(i));
        way.transform().set_local_position(corners[i]);
        path.emplace_back(&way);
    }
    for (int i = 0; i < 3; ++i) {
        GameObject& mote = pyramid.add_child("Mote" + std::to_string(i));
        Picture(mote, "", "Efects", 5);
        Animated(mote, "twinkle");
        // Every mote gets the whole list, which refers to the same four way point objects.
        mote.add_component<TeleporterScript>().path = path;
    }
}

}  // namespace qx::content
