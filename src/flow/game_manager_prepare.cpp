// The controller's first frame (which level the game opens on) and the preparation it
// runs after every scene load: reset the turn state and the history, find the level's
// board, rebuild the belt, show the splash, choose the theme, set up the first level's
// drag tutorial.
#include <cmath>

#include "audio/sounds.hpp"
#include "board/tileset.hpp"
#include "effects/camera_resize.hpp"
#include "effects/snow_effect_controller.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/lvl_settings.hpp"
#include "input/box_controller.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_spawner_pro.hpp"
#include "localisation/language_manager.hpp"
#include "progress/save_control.hpp"
#include "scenes/full_screen_tint_script.hpp"
#include "scenes/switch_cutscene_script.hpp"
#include "scenes/warp_switch.hpp"
#include "scenes/year_splash_script.hpp"

namespace qx {

using engine::GameObject;

namespace {

// A level counts as won when its entry in towersUsedToWin is zero or more. A null store, a
// negative number or a level past the end of the list gives false, so callers need no checks of
// their own.
bool Won(SaveControl* store, int level) {
    if (!store || level < 0 || level >= static_cast<int>(store->towersUsedToWin.size())) return false;
    return store->towersUsedToWin[static_cast<size_t>(level)] >= 0;
}

// Entry i of a list of templates, or none when the content has no such entry.
const engine::TemplateRef* Pick(const std::vector<engine::TemplateRef>& list, size_t i) {
    // Callers get null both for an index past the end and for an empty slot, so one test covers
    // both.
    return i < list.size() && list[i] ? &list[i] : nullptr;
}

// The reference is emptied as well as the object destroyed, so a second call on the same member
// does nothing.
void DestroyIfAny(engine::Ref<GameObject>& ref) {
    if (GameObject* o = ref.get()) o->world().destroy(*o);
    ref.reset();
}

}  // namespace

// Bloom and splash backgrounds are stretched to this width. Without a fitted width or a camera it
// falls back to a view 6 units high at 16:9, about 10.67 units.
float GameManager::widX() const {
    // Screen fitting publishes this; without it, the camera's view is the measure.
    if (auto* fit = world().find_object_of_type<CameraResize>(); fit && fit->widX > 0) return fit->widX;
    if (engine::Camera* cam = world().main_camera()) return cam->view_rect().width;
    return 2 * 3.0f * 16.0f / 9.0f;
}

// The order matters: Win picks a picture by the position of the level in IntermissionLevels.
// Entries can be null, so every caller tests them.
std::array<GameObject*, 5> GameManager::Intermissions() const {
    return {intermission0.get(), intermission1.get(), intermission2.get(), intermission3.get(), intermission4.get()};
}

// ---- before the first frame --------------------------------------------------------

void GameManager::start() {
    // Only the registered instance opens a level; a second controller would otherwise prepare the
    // scene twice.
    if (instance != this) return;
    SaveControl* store = SaveControl::instance;
    // The record has to be loaded first, since Won, LastWonLevel and the winter trophy test below
    // all read it.
    if (store) store->Load();
    if (IS_MOBILE) {
        const engine::Screen& s = world().screen();
        // Keeps the screen's proportions at a height of 600: 1920 by 1080 gives 1066 by 600, the
        // fraction being dropped. A zero height gives width 0 instead of a division by zero.
        const int w = s.height() > 0 ? static_cast<int>(std::floor(static_cast<double>(s.width()) / s.height() * 600)) : 0;
        world().screen().set_resolution(w, 600, true);
        // Starting value of the countdown that NextScene lowers by one with each numbered level it
        // moves on to. The first unwon milestone decides: with level 1 won but not level 20, it
        // starts at 10.
        celDoWyrobieniaPoziomowRateBox = !Won(store, 1) ? 41 : !Won(store, 20) ? 10 : !Won(store, 41) ? 5 : 3;
    }
    if (GameObject* exit = exitBtn.get()) exit->set_active(false);
    world().app().set_target_frame_rate(60);
    // The tweening library needs no set-up: tweens are recycled and guarded by design.
    if (changePageLeft) {
        // Scenes loaded later are prepared through this listener. The scene already open gets no
        // such call from here, which is why the branches below call PrepareScene themselves.
        sceneListener_ = world().scenes().add_loaded_listener([this](const std::string& scene) { PrepareScene(scene, 0); });
    }
    // Must be set before the first PrepareScene, which resets the spawner and hands it the board.
    towerspawner = get_component<TowerSpawnerPro>();

    const std::string open = world().scenes().active_scene();
    // Without OPENlastLEVEL, or in a development build, the game stays on whatever scene is open;
    // otherwise it goes to the level the progress store names.
    if (!OPENlastLEVEL || IS_DEV) {
        PrepareScene(open, 0);
    } else {
        int n = store ? store->LastWonLevel() : 0;
        // A number beyond the last level starts the game over at level 0.
        if (n > lastLevelId) n = 0;
        auto& settings = world().settings();
        // Happens once per player, past level 20: the game opens on the lowest warp level below n.
        // With warp levels 12, 18 and 30 and n at 25, that is 12. The setting is written even when
        // no such level is found, and n then stays as it was.
        if (settings.get_int("sawWarps") != 1 && n > 20) {
            settings.set_int("sawWarps", 1);
            int lowest = -1;
            if (store) {
                for (int w : store->WarpLevels) {
                    if (w < n && (lowest < 0 || w < lowest)) lowest = w;
                }
            }
            if (lowest >= 0) n = lowest;
        }
        const std::string scene = "LVL" + std::to_string(n);
        // If the wanted level is already open it is prepared in place; otherwise LoadScene brings
        // it in and the listener above does the preparing.
        if (open == scene) {
            PrepareScene(open, 0);
        } else {
            LoadScene(scene);
        }
    }
    ShowNormalLevels();
    if (GameObject* t = WinterTrophy.get()) t->set_active(false);
    if (GameObject* t = WinterTrophyNotWon.get()) t->set_active(true);
    // 12 is the value CheckSave passes on after the last winter level, so it stands for the whole
    // set being won.
    if (store && store->winterLevelUnlocked == 12) {
        if (GameObject* t = WinterTrophy.get()) t->set_active(true);
        if (GameObject* t = WinterTrophyNotWon.get()) t->set_active(false);
    }
    languageChosen = LanguageManager::getUserLanguageId();
    // Goes through the same path as a click, which turns a negative id into 0.
    ClickLanguage(languageChosen);
    canDoActions = true;
}

// ---- after every scene load --------------------------------------------------------

void GameManager::FindLevelObjects() {
    // These references point into the scene just loaded and replace those of the previous level.
    // Whatever the scene lacks becomes null, so users of these members must test them.
    GameObject* container = world().find_with_tag("TowersContainer");
    towersContainer = container;
    GameObject* board = world().find_with_tag("Tileset");
    tileset = board ? board->get_component<Tileset>() : nullptr;
    // The spawner keeps its own copies of the container and the board, so they have to be renewed
    // together with the controller's.
    if (TowerSpawnerPro* spawner = towerspawner.get()) {
        spawner->towerContainer = towersContainer;
        spawner->tileset = tileset;
    }
    // The level's interface: the build button, the belt and the restart button.
    towerButton = world().find_object_of_type<EventTriggerProxy>();
    boxController = world().find_object_of_type<BoxController>();
    GameObject* restart = world().find("RestartButton");
    restartButton = restart ? restart->get_component<engine::Button>() : nullptr;
    restartFlareFx = restart ? restart->find_child("RestartFlare") : nullptr;
}

// Runs for the first scene from start and for later ones from the load listener. The steps depend
// on each other: stop what the old level left running, find the new objects, restart the belt,
// then build the splash, tutorial and theme from the new settings. The second argument is ignored.
void GameManager::PrepareScene(const std::string& scene, int) {
    restartUsed = false;
    timeOnLevel = timeToSave = restartButtonLockTimer = 0;
    // Without changePageLeft only the restart flag and the timers above are reset; start registers
    // no listener in that case either.
    if (!changePageLeft) return;

    engine::Debug::Log("Preparing scene '" + scene + "'");
    canHideOptions = true;
    buildTowers.clear();
    firstLockedButton = 0;
    canDoActions = true;
    // Has to be cleared before UnlockNextTower below, which returns at once while the tint is
    // shown.
    tintShown = false;
    turnId = 0;
    buildTowerButtonLockTime = 0;

    // NextScene raises currentLvl to lastLevelId + 1 before it loads END, so that arrival skips
    // the whole level set-up and goes straight to the shared steps after this block.
    if (currentLvl != lastLevelId + 1) {
        // These scenes have no board to prepare. They drop the level's bloom and vignette, FAKEEND
        // gets a bloom of its own, and the early return leaves out the theme and the tutorial.
        if (scene == "RATEME" || scene == "END" || scene == "FAKEEND") {
            DestroyIfAny(lBloom);
            DestroyIfAny(cloudsVignette);
            if (scene == "FAKEEND") {
                if (const engine::TemplateRef* b = Pick(blooms, 4)) {
                    GameObject& bloom = world().instantiate(**b, {0, 0, 0}, 0, &game_object());
                    bloom.transform().set_local_scale({widX(), 12, 1});
                    lBloom = &bloom;
                }
            }
            return;
        }
        // The settings object is found by tag in each new scene, and everything below reads the
        // level's rules from it.
        GameObject* manager = world().find_with_tag("LVLmanager");
        lvlmanagerRef = manager ? manager->get_component<LVLsettings>() : nullptr;
        LVLsettings* settings = lvlmanager();
        if (!settings) {
            // A scene without level settings cannot be played.
            engine::Debug::LogError("Mising LVLsettings");
            return;
        }
        onWinterStage = settings->isSnowLevel();
        // Winter levels and warp zones leave currentLvl alone, so the number of the ordinary level
        // is still there when the player comes back.
        if (!onWinterStage && !warpzone) currentLvl = settings->level;

        if (SnowEffectController* snow = snowEffectController.get()) {
            snow->game_object().set_active(onWinterStage);
            if (onWinterStage) {
                snow->SetSide(settings->windStepX(), settings->windStepY());
            }
        }

        // A turn still waiting from the previous level would otherwise wake up here, advance
        // turnId and hand out a tower on the new board. The tweens are killed in the same go,
        // before the fades and the splash below start theirs.
        StopNextTurn();
        if (restartAllRoutine_) stop_routine(restartAllRoutine_);
        restartAllRoutine_ = {};
        world().tweens().kill_all(false);

        TowerSpawnerPro* spawner = towerspawner.get();
        if (spawner) spawner->Reset(settings);
        // Must come before the belt and the build button are restarted, since it is what points
        // both references at this scene.
        FindLevelObjects();

        savedOriginal = false;
        // The undo histories describe the previous board and mean nothing on this one.
        backHistory.clear();
        houseHistory.clear();
        fieldHistory.clear();
        mineHistory.clear();

        if (EventTriggerProxy* button = towerButton.get()) button->Restart();
        if (BoxController* belt = boxController.get()) belt->Restart(*settings);

        if (GameObject* overlay = spaceBabyOverlay.get()) {
            if (auto* sr = overlay->get_component<engine::SpriteRenderer>()) {
                world().tweens().fade(*sr, 0, 0.25f).set_ease(engine::Ease::OutSine);
            }
        }
        if (GameObject* baby = spaceBaby.get()) baby->set_active(false);

        ShowLevelSplash();

        // Raises firstLockedButton from 0 to 1, the first step of the tower sequence. timeOnLevel
        // was just zeroed, so the restart hint cannot light up from this call.
        UnlockNextTower(true);
        SetRestartInteractable(false);
        // CheckSave hands these to the progress store on a win, so each level must begin without
        // the finds of the last one.
        warpGot = easterGot = strawberryGot = 0;
        if (currentLvl == 0) PrepareDragTutorial();
    }

    // On the first scene the splash handles the opening, so the start sound and the lifting of the
    // white cover are only for scenes reached later.
    if (!cameFromStart) {
        Sounds::PlayStartLevel();
        showWhiteTint(false, 0);
        if (GameObject* ghost = world().find("GhostTutorial(Clone)")) world().destroy(*ghost);
        if (GameObject* hint = restartFlareFx.get()) hint->set_active(false);
    }

    // Collected again for each scene, as the old list refers to the previous board's houses.
    houses.clear();
    for (GameObject* h : world().find_all_with_tag("House")) houses.emplace_back(h);
    playedWin = false;
    preparedScene = true;
    cameFromStart = false;

    // The creep panel is rebuilt rather than reused because it is placed under the belt, which
    // belongs to the scene. It starts hidden; a level without the creep interface only removes the
    // old one.
    const LVLsettings* settings = lvlmanager();
    if (settings && settings->creepInterface) {
        DestroyIfAny(creepedUI);
        if (creepedUIPrefab) {
            BoxController* belt = boxController.get();
            GameObject& panel = world().instantiate(*creepedUIPrefab, belt ? &belt->game_object() : nullptr);
            panel.set_active(false);
            creepedUI = &panel;
        }
    } else {
        DestroyIfAny(creepedUI);
    }

    // Needs currentLvl, warpzone and onWinterStage settled, and must precede the warp cutscene,
    // whose mask takes the ambientColor chosen here.
    ChooseTheme();

    ChangeLevelsSortingLayer("GUI");
    for (GameObject* picture : Intermissions()) {
        if (picture) picture->set_active(false);
    }
    if (GameObject* label = textStrawberriesFinal.get()) label->set_active(false);
    pushGoodLevel(currentLvl);
    OkKoniecKonca = false;
    HideOptions();
    if (GameObject* menu = MenuBtnHolder.get()) world().tweens().move_local_x(*menu, -140, 0.2f);

    SaveControl* store = SaveControl::instance;
    // The introduction needs a board with a switch on it and a store that has not yet unlocked the
    // switches; forceWarpNotUnlocked overrides that second condition.
    if (IS_OPULIX && ShouldStartWarpCutscene() && ((store && !store->warpSwitchesUnlocked) || forceWarpNotUnlocked)) {
        StartWarpCutscene();
    }
}

// There are three cases: the start's year screen fades away over the first level, a start without
// that screen shows the level's name, and any later level replaces a leftover splash with a new
// one.
void GameManager::ShowLevelSplash() {
    const LVLsettings* settings = lvlmanager();
    const std::string levelName = settings ? settings->levelName : std::string();
    // Looked up before show creates a new splash, so it can only be one that was there already.
    YearSplashScript* present = world().find_object_of_type<YearSplashScript>();
    auto show = [&](const std::string& year) {
        if (!splash) return;
        GameObject& o = world().instantiate(*splash);
        YearSplashScript* ys = o.get_component<YearSplashScript>();
        if (!ys) return;
        ys->ShowSplash(year);
        if (GameObject* bg = ys->bg.get()) bg->transform().set_local_scale({widX() + 6, 12, 0});
    };
    if (cameFromStart && OPENlastLEVEL && present) {
        // The year screen of the start carries on into the first level and fades there.
        if (GameObject* bg = present->bg.get()) {
            if (auto* sr = bg->get_component<engine::SpriteRenderer>()) {
                world().tweens().fade(*sr, 0, 2).set_ease(engine::Ease::InSine);
            }
        }
        // The screen is fully faded after 2 seconds and is removed at 2.5, when the music starts.
        // The call holds a reference, not a pointer, because the screen may be gone by then.
        engine::Ref<GameObject> screen(&present->game_object());
        world().tweens().delayed_call(2.5f, [screen] {
            Sounds::PlayMusic();
            Sounds::RestoreMusic();
            if (GameObject* o = screen.get()) o->world().destroy(*o);
        });
        return;
    }
    if (cameFromStart && OPENlastLEVEL) {
        Sounds::PlayStartLevel();
        show(levelName);
        return;
    }
    if (present) world().destroy(present->game_object());
    // Warp zones and winter levels hide their name behind question marks.
    show(warpzone || onWinterStage ? "???" : levelName);
}

void GameManager::PrepareDragTutorial() {
    // Replaying level 0 would otherwise leave the earlier tutorial in place beside the new one.
    DestroyIfAny(towerDragTutorialInstance);
    if (towerDragTutorial) {
        GameObject& t = world().instantiate(*towerDragTutorial, towerDragTutorialContainer.get());
        t.set_active(false);
        towerDragTutorialInstance = &t;
    }
    EventTriggerProxy* button = towerButton.get();
    auto* trigger = button ? button->get_component<engine::EventTrigger>() : nullptr;
    if (!trigger) return;
    engine::Ref<GameManager> self(this);
    // The first press of the build button ends the tutorial; later presses find the reference
    // empty and do nothing. The controller is held by reference because the handler can be called
    // long after this method returns.
    trigger->add(engine::EventTrigger::Type::pointer_down, [self](const engine::PointerEventData&) {
        GameManager* gm = self.get();
        if (!gm) return;
        DestroyIfAny(gm->towerDragTutorialInstance);
    });
}

// Ground, vignette and bloom are chosen by index. Levels up to 40 use 0, up to 66 use 1, later
// ones 3; a warp zone uses 2. Winter is tested last and so wins over the rest, with 4 for ground
// and vignette but 5 for bloom. Past lastLevelId the old effects are removed and none replace
// them.
void GameManager::ChooseTheme() {
    DestroyIfAny(lBloom);
    DestroyIfAny(cloudsVignette);
    if (currentLvl <= lastLevelId) {
        size_t g = currentLvl <= 40 ? 0 : currentLvl <= 66 ? 1 : 3;
        size_t v = g, b = g;
        if (warpzone) g = v = b = 2;
        if (onWinterStage) {
            g = v = 4;
            b = 5;
        }
        // When the list is too short for the index, the ground keeps the sprite it had.
        if (GameObject* o = ground.get(); o && g < grounds.size()) {
            if (auto* sr = o->get_component<engine::SpriteRenderer>()) sr->sprite = grounds[g];
        }
        if (const engine::TemplateRef* t = Pick(blooms, b)) {
            GameObject& bloom = world().instantiate(**t, {0, 0, 0}, 0, &game_object());
            bloom.transform().set_local_scale({widX(), 12, 1});
            lBloom = &bloom;
        }
        if (const engine::TemplateRef* t = Pick(vignettes, v)) {
            GameObject& vignette = world().instantiate(**t, &game_object());
            vignette.transform().set_local_position({-0.2f, -1, 10});
            cloudsVignette = &vignette;
            // Remembered for StartWarpCutscene. If the theme has no vignette, or the vignette has
            // no sprite, the colour of the previous theme stays.
            if (auto* sr = vignette.get_component_in_children<engine::SpriteRenderer>(true)) ambientColor = sr->color;
        }
    }
    if (warpzone) {
        Sounds::PlayMusicWarp();
    } else {
        Sounds::StopMusicWarp();
    }
}

// Each call makes a new cover. True brings the white in, as on a win; false clears it, as at the
// start of a level.
void GameManager::showWhiteTint(bool fadeIn, float delay) {
    if (!tint) return;
    GameObject& o = world().instantiate(*tint);
    auto* script = o.get_component<FullScreenTintScript>();
    if (!script) return;
    if (fadeIn) {
        script->fadeIn(delay);
    } else {
        script->fadeOut(delay);
    }
}

bool GameManager::ShouldStartWarpCutscene() {
    Tileset* board = tileset.get();
    // The level test comes first, so a switch on an early board does not set off the introduction.
    if (!board || currentLvl < minLevelToUnlockWarp) return false;
    return board->game_object().get_component_in_children<WarpSwitch>(true) != nullptr;
}

// The switches are revealed for good, so the introduction plays once; its mask takes
// the level's ambient colour.
void GameManager::StartWarpCutscene() {
    GameObject* cutscene = warpCutscenePrefab ? &world().instantiate(*warpCutscenePrefab) : nullptr;
    // Done before the cutscene is examined, so the switches are unlocked even when the prefab or
    // its mask is absent.
    SaveControl::SetWarpSwitchesUnlocked();
    auto* script = cutscene ? cutscene->get_component<SwitchCutsceneScript>() : nullptr;
    GameObject* mask = script ? script->uiMask.get() : nullptr;
    if (!mask) return;
    for (auto* sr : mask->get_components_in_children<engine::SpriteRenderer>(true)) sr->color = ambientColor;
}

}  // namespace qx
