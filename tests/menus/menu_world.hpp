// A game world, as PlayWorld sets it up, with helpers that work the menus as a player
// does: taps on interface objects through the pointer (the mouse, or a finger on
// phones), and quick access to the panels the controller owns.
#pragma once

#include <string>

#include "engine/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "localisation/language_manager.hpp"
#include "support/play_world.hpp"

namespace qx::testing {

class MenuWorld : public PlayWorld {
public:
    explicit MenuWorld(engine::Platform platform = engine::Platform::linux_desktop) : PlayWorld(platform) {}

    // Registers a level that does nothing but exist, so loads of it succeed.
    void add_empty(const std::string& scene) {
        world.scenes().register_scene(scene, [](engine::World& w) { w.create_object("Nothing"); });
    }

    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = world.find(name);
        EXPECT_NE(o, nullptr) << "nothing named " << name << " is shown";
        return o ? *o : world.create_object("missing " + name);
    }

    // A tap on the object's centre: down in one frame, up in the next.
    void tap(engine::GameObject& o) { tap_at(o.transform().position()); }
    void tap(const std::string& name) { tap(object(name)); }
    void tap_at(engine::Vec3 at) {
        if (world.app().is_mobile()) {
            touch(at, engine::TouchPhase::began);
            touch(at, engine::TouchPhase::ended);
            world.input().set_touches({});
            return;
        }
        press(at);
        release();
    }
    void touch(engine::Vec3 at, engine::TouchPhase phase) {
        const engine::Vec3 s = world.main_camera()->world_to_screen(at);
        engine::Touch t;
        t.position = {s.x, s.y};
        t.phase = phase;
        world.input().set_touches({t});
        frames(1);
    }
    // A spot right of both panels and away from the strip, beside the belt.
    engine::Vec3 outside() { return {4.6f, 0.3f, 0}; }

    void press_back_key() {
        world.input().tap_key(engine::Key::escape);
        frames(1);
    }

    engine::GameObject& levels() { return *gm->levelSelect; }
    engine::GameObject& options() { return *gm->optionsMenu; }
    engine::GameObject& strip() { return *gm->MenuBtnHolder; }
    engine::Button& slot(int i) { return *gm->lvlBtns[static_cast<size_t>(i)]->get_component<engine::Button>(); }
    const engine::SpriteRef& slot_sprite(int i) {
        return gm->lvlBtns[static_cast<size_t>(i)]->get_component<engine::Image>()->sprite;
    }
    std::string slot_label(int i) {
        return gm->lvltxtsBtns[static_cast<size_t>(i)]->get_component<engine::TextLabel>()->text;
    }
    bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->active_in_hierarchy(); }

    // Every level before `first` won.
    void won_up_to(int first) {
        for (int n = 0; n < first; ++n) store->towersUsedToWin[static_cast<size_t>(n)] = 1;
    }
    // Opens the level select on a page and lets it slide in.
    void show_page(int page) {
        GameManager::levelSelectPage = page;
        gm->pushGoodLevel(gm->currentLvl);
        if (!levels().active_self()) gm->ShowLevels();
        seconds(0.35f);
    }
};

}  // namespace qx::testing
