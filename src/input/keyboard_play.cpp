#include "input/keyboard_play.hpp"

#include <algorithm>

#include "audio/sounds.hpp"
#include "audio/toggle_sfx.hpp"
#include "board/tileset.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/hint.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_spawner_pro.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Key;

void KeyboardPlay::update() {
    GameManager* gm = GameManager::instance;
    if (!gm) return;
    engine::Input& in = world().input();
    if (const std::string& scene = world().scenes().active_scene(); scene != scene_) {
        scene_ = scene;
        cellX = 2;
        cellY = 1;
        holding_ = tapping_ = restartHeld_ = false;
        restartPressed_.reset();
    }
    Switches();
    if (in.key_down(Key::plus) || in.key_down(Key::minus)) Comfort::StepGameSpeed(world(), in.key_down(Key::plus) ? 1 : -1);
    if (in.key_down(Key::h)) {
        if (Hint* h = hint.get()) h->ShowHint();
    }
    if (in.key_down(Key::l)) gm->ShowLevels();
    engine::Button* restart = gm->restartButton.get();
    RestartKeys(restart ? &restart->game_object() : nullptr);
    // The level select, when it is up, takes the arrows and Enter (level_select_keys).
    engine::GameObject* levels = gm->levelSelect.get();
    if (levels && levels->active_self()) return;
    TowerKeys();
}

void KeyboardPlay::Switches() {
    const engine::Input& in = world().input();
    const bool music = in.key_down(Key::m), sound = in.key_down(Key::s);
    if (!music && !sound) return;
    // The switch buttons restyle themselves as they flip; without them the switch alone.
    bool styled = false;
    for (ToggleSFX* t : world().find_objects_of_type<ToggleSFX>(true)) {
        if (t->musicSwitch && music) {
            t->ToggleMusic();
            styled = true;
        } else if (!t->musicSwitch && sound) {
            t->Toggle();
            styled = true;
        }
    }
    if (styled || !Sounds::instance) return;
    if (music) Sounds::instance->ToggleMusic();
    if (sound) Sounds::instance->ToggleSound();
}

void KeyboardPlay::RestartKeys(engine::GameObject* restart) {
    const engine::Input& in = world().input();
    engine::EventSystem& events = world().events();
    // A tap lets go in the frame after its press, as a click does.
    if (tapping_) {
        tapping_ = false;
        if (engine::GameObject* o = restartPressed_.get()) events.release(*o, true);
    }
    if (restartHeld_ && in.key_up(Key::r)) {
        restartHeld_ = false;
        if (engine::GameObject* o = restartPressed_.get()) events.release(*o, true);
    }
    if (!restart || restartHeld_) return;
    if (in.key_down(Key::z) || in.key_down(Key::backspace)) {
        restartPressed_ = restart;
        events.press(*restart);
        tapping_ = true;
    } else if (in.key_down(Key::r)) {
        restartPressed_ = restart;
        events.press(*restart);
        restartHeld_ = true;
        // A press and release within one frame is a tap.
        if (in.key_up(Key::r)) {
            restartHeld_ = false;
            tapping_ = true;
        }
    }
}

void KeyboardPlay::TowerKeys() {
    engine::Input& in = world().input();
    engine::EventSystem& events = world().events();
    GameManager* gm = GameManager::instance;
    TowerSpawnerPro* spawner = gm->towerspawner.get();
    EventTriggerProxy* proxy = gm->towerButton.get();
    if (!spawner || !proxy) return;
    engine::GameObject& button = proxy->game_object();
    const bool inHand = spawner->draggedTowerInstance && !spawner->autoMove;

    if (in.key_down(Key::escape) && inHand) {
        in.use_key_down(Key::escape);
        spawner->ReturnTower();
    }
    // The tower went back another way (Escape, an undo): the press on the button ends.
    if (holding_ && !(spawner->keyAim && spawner->draggedTowerInstance)) {
        holding_ = false;
        events.release(button, false);
        return;
    }
    const bool take = in.key_down(Key::space) || in.key_down(Key::enter);
    if (!holding_) {
        if (!take || inHand) return;
        spawner->keyAim = true;
        spawner->keyX = cellX;
        spawner->keyY = cellY;
        events.press(button);
        // Refused (a locked button, a turn still playing out), or flying to its preset tile
        // by itself: the press ends at once, as a click would.
        if (!spawner->draggedTowerInstance || spawner->autoMove) {
            spawner->keyAim = false;
            events.release(button, false);
            return;
        }
        holding_ = true;
        return;
    }
    const int dx = (in.key_down(Key::right) ? 1 : 0) - (in.key_down(Key::left) ? 1 : 0);
    const int dy = (in.key_down(Key::up) ? 1 : 0) - (in.key_down(Key::down) ? 1 : 0);
    cellX = std::clamp(cellX + dx, 0, Tileset::MAP_WIDTH - 1);
    cellY = std::clamp(cellY + dy, 0, Tileset::MAP_HEIGHT - 1);
    spawner->keyX = cellX;
    spawner->keyY = cellY;
    if (take) {
        holding_ = false;
        events.release(button, false);
    }
}

}  // namespace qx
