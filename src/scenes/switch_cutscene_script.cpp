/*
 * Prepares a timeline cutscene and starts it once it is both requested and ready. start binds the
 * level's board and its switch to the timeline, mutes the timeline's audio if sound is off, and
 * turns the boards on for a warm-up. When that ends, the listed boards go off and readyToStart is
 * set. update holds an early request until then.
 */
#include "scenes/switch_cutscene_script.hpp"

#include "audio/sounds.hpp"
#include "board/tileset.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/render/timeline_player.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "scenes/warp_switch.hpp"

namespace qx {

namespace {

// The board of the level: the one below the level's settings object, or else the one
// the level tags as its board.
engine::GameObject* LevelBoard(engine::World& world) {
    if (engine::GameObject* manager = world.find_with_tag("LVLmanager")) {
        if (auto* board = manager->get_component_in_children<Tileset>(true)) return &board->game_object();
    }
    engine::GameObject* tagged = world.find_with_tag("Tileset");
    return tagged && tagged->get_component<Tileset>() ? tagged : nullptr;
}

}  // namespace

engine::GameObject* SwitchCutsceneScript::SwitchOf(engine::GameObject* board) {
    // A null board is accepted, so callers can pass an empty reference unchecked.
    if (!board) return nullptr;
    auto* sw = board->get_component_in_children<WarpSwitch>(true);
    return sw ? &sw->game_object() : nullptr;
}

void SwitchCutsceneScript::start() {
    currentTileset = LevelBoard(world());
    engine::GameObject* directorObject = director.get();
    auto* timeline = directorObject ? directorObject->get_component<engine::TimelinePlayer>() : nullptr;
    if (timeline) {
        timeline->bind("CurrentTilesetActivation", currentTileset.get());
        timeline->bind("CurrentTilesetWarp", SwitchOf(currentTileset.get()));
        if (engine::AudioSource* a = timeline->audio.get()) a->mute = !Sounds::IsSoundOn();
    }
    for (auto& board : tilesets) {
        if (engine::GameObject* b = board.get()) b->set_active(true);
    }
    if (engine::GameObject* current = currentTileset.get()) current->set_active(true);
    invoke("Ready", kWarmUp, [this] {
        for (auto& board : tilesets) {
            if (engine::GameObject* b = board.get()) b->set_active(false);
        }
        // The current board may also be in the list just switched off, so it is switched on after
        // that loop.
        if (engine::GameObject* current = currentTileset.get()) current->set_active(true);
        readyToStart = true;
    });
}

void SwitchCutsceneScript::update() {
    if (!shouldStartCutscene || !readyToStart) return;
    // Cleared before the start, so that one request plays the cutscene once.
    shouldStartCutscene = false;
    StartCutscene();
}

void SwitchCutsceneScript::StartCutscene() {
    if (GameManager* gm = GameManager::instance) {
        gm->HideOptions();
        gm->HideLevels();
    }
    // The current board is handled apart from the list, since it may not be in it.
    if (engine::GameObject* sw = SwitchOf(currentTileset.get())) sw->set_active(true);
    for (auto& board : tilesets) {
        if (engine::GameObject* sw = SwitchOf(board.get())) sw->set_active(true);
    }
    // The director comes last, when the menus are hidden and the switches are already active.
    if (engine::GameObject* d = director.get()) d->set_active(true);
}

}  // namespace qx
