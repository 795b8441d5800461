// Winning a level and moving on: the white cover, the win sound, the intermission
// pictures, the record in the progress store and the scene that follows; the winter set
// and the return from a warp zone.
#include <algorithm>

#include "audio/sounds.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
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
#include "flow/wait_skip.hpp"
#include "menus/services_manager.hpp"
#include "pieces/house_script.hpp"
#include "progress/save_control.hpp"
#include "scenes/warp_switch.hpp"
#include "scenes/warp_zone_done_anim_script.hpp"
#include "progress/comfort.hpp"

namespace qx {

using engine::Ease;
using engine::GameObject;

namespace {

// On this level Win shows no white cover, and WhileWon plays no win sound, fades no music and
// accepts no tap to skip.
constexpr int kFinalEndingLevel = 78;
// Here the number of strawberries collected decides whether the story goes on.
constexpr int kLastIntermissionLevel = 77;
constexpr int kRocketLevel = 40;
// Winter levels count from 0, so 11 is the last and reaching 12 means the set is finished.
constexpr int kWinterLevels = 12;

// Only an entry of exactly 1 counts as collected, and level numbers outside the array are passed
// over.
int CollectedStrawberries(const SaveControl& store) {
    int count = 0;
    for (int s : store.StrawberriesLevels) {
        if (s >= 0 && s < static_cast<int>(SaveControl::strawberryGot.size()) &&
            SaveControl::strawberryGot[static_cast<size_t>(s)] == 1) {
            ++count;
        }
    }
    return count;
}

}  // namespace

void GameManager::CheckPerfectionistAchievement() {
    const LVLsettings* settings = lvlmanager();
    // restartUsed is cleared by PrepareScene, so only restarts on the current level count against
    // the player.
    if (settings && settings->allTowers == 5 && !restartUsed) ServicesManager::UnlockPerfectionistAchievement();
}

void GameManager::FinishedTweens() {
    Tileset* board = tileset.get();
    if (!board) return;
    for (auto& tileRow : board->tiles) {
        for (auto& ref : tileRow.row) {
            GameObject* tile = ref.get();
            if (!tile) continue;
            HouseScript* h = tile->get_component_in_children<HouseScript>(true);
            // Houses that carry a warp switch are left out of the closing animation.
            if (h && !h->game_object().get_component<WarpSwitch>()) h->MapFinishedTween();
        }
    }
}

// The picture is made transparent while still hidden, then at 5.25 seconds it is switched on, its
// animation starts from the beginning and it fades in over a quarter of a second.
void GameManager::ShowIntermission(GameObject& picture) {
    auto& tweens = world().tweens();
    if (auto* sr = picture.get_component<engine::SpriteRenderer>()) {
        tweens.fade(*sr, 0, 0.05f).set_ease(Ease::OutSine);
        tweens.sequence().append_interval(5.25f).append(tweens.fade(*sr, 1, 0.25f).set_ease(Ease::OutSine));
    }
    engine::Ref<GameObject> ref(&picture);
    tweens.delayed_call(5.25f, [ref] {
        GameObject* p = ref.get();
        if (!p) return;
        p->set_active(true);
        if (auto* a = p->get_component<engine::Animator>()) a->play(a->current_state(), -1, 0);
    });
    // Leaves time to look at the picture: the usual 6.3 seconds become 8.3. Win must therefore set
    // the base time before it calls this.
    powerUpTimeForSceneChange += 2;
}

// Sets up everything that follows a win as delayed tweens; WhileWon then counts the time and
// changes the scene. The cover begins at 3.8 seconds and the change comes at 6.3 unless a picture
// or the strawberry count extends it.
void GameManager::Win() {
    ++levelsWonThisRun;
    canDoActions = false;
    // Makes UnlockNextTower return at once, so a turn still running cannot hand out another tower
    // or light the restart hint.
    tintShown = true;
    CheckPerfectionistAchievement();

    HouseScript::currentMarkerDelay = 1;
    const float coverDelay = 1 + 2.8f;
    if (currentLvl != kFinalEndingLevel) showWhiteTint(true, coverDelay);
    if (GameObject* hint = restartFlareFx.get()) hint->set_active(false);
    SetRestartInteractable(false);
    FinishedTweens();

    const auto pictures = Intermissions();
    for (GameObject* p : pictures) {
        if (p) p->set_active(false);
    }
    powerUpTimeForSceneChange = coverDelay + 2.5f;

    SaveControl* store = SaveControl::instance;
    auto& tweens = world().tweens();
    if (store) {
        const auto& levels = store->IntermissionLevels;
        // Position i in IntermissionLevels belongs to picture i. The first four are shown whenever
        // their level is won, the fifth only while strawberries are missing.
        for (size_t i = 0; i < levels.size(); ++i) {
            if (levels[i] != currentLvl) continue;
            const int collected = currentLvl == kLastIntermissionLevel ? CollectedStrawberries(*store) : 0;
            const int all = static_cast<int>(store->StrawberriesLevels.size());
            GameObject* picture = nullptr;
            if (i < 4) picture = pictures[i];
            if (i == 4 && collected != all) picture = pictures[4];
            if (picture) ShowIntermission(*picture);
            if (currentLvl != kLastIntermissionLevel) continue;
            ServicesManager::WhatNowAchievement();
            if (collected == all) continue;
            // Without every strawberry the story stops here: the player picks a level.
            Sounds::VolumeMusic(0);
            // Puts the scene change out of reach. WhileWon takes a time of 999 or more as waiting
            // for the player, and then neither fades the music nor lets a tap skip.
            powerUpTimeForSceneChange += 999999;
            engine::Ref<GameObject> label = textStrawberriesFinal;
            tweens.delayed_call(5.5f, [label, collected, all] {
                GameObject* o = label.get();
                if (!o) return;
                o->set_active(true);
                if (auto* t = o->get_component<engine::TextLabel>()) {
                    t->set_text(std::to_string(collected) + " / " + std::to_string(all));
                }
            });
            // The level select follows the count by 1.7 seconds. The controller is held by
            // reference in case it is gone by then.
            engine::Ref<GameManager> self(this);
            tweens.delayed_call(7.2f, [self] {
                GameManager* gm = self.get();
                if (!gm) return;
                // Cleared before ShowLevels so that calling it again cannot close the panel.
                gm->canHideOptions = false;
                levelSelectPage = 4;
                gm->ShowLevels();
                gm->ChangeLevelsSortingLayer("overEverything");
                gm->pushGoodLevel(gm->currentLvl);
            });
        }
    }

    if (currentLvl == kFinalEndingLevel) StartFinalEnding();

    if (currentLvl == kRocketLevel) {
        engine::Ref<GameManager> self(this);
        tweens.delayed_call(2, [self] {
            GameManager* gm = self.get();
            if (!gm) return;
            gm->ShakeWholeView(5);
            ServicesManager::UnlockRocketAchievement();
        });
    }
}

// Moves the win along by the frame's time. The sound and the warp badge come once, after 2
// seconds; playedWin guards them until PrepareScene clears it.
void GameManager::WhileWon() {
    if (timer > 2 && !playedWin && currentLvl != kFinalEndingLevel) {
        if (warpzone && instance) {
            if (GameObject* badge = instance->warpdoneanim.get()) {
                badge->set_active(true);
                if (auto* flight = badge->get_component<WarpZoneDoneAnimScript>()) flight->Do();
            }
        }
        playedWin = true;
        Sounds::PlayWinLevel();
    }
    // A tap after the win's first frame skips the rest of the wait (a level that waits
    // for the player's pick, and the final ending, are no wait).
    const bool skippable = powerUpTimeForSceneChange < 999 && currentLvl != kFinalEndingLevel;
    // Moving the timer to the end makes the scene change in this same call. The timer must be
    // above zero, so the tap that came with the win itself does not skip.
    if (skippable && timer > 0 && WaitSkipRequested(world())) timer = powerUpTimeForSceneChange;
    timer += world().time().delta_time();
    if (powerUpTimeForSceneChange < 999 && currentLvl != kFinalEndingLevel) {
        // The music is silent after a quarter of the wait: with 6.3 seconds, at about 1.58. The
        // lower limit of 0 also covers a skipped timer.
        Sounds::VolumeMusic(std::max(0.0f, powerUpTimeForSceneChange * 0.25f - timer));
    }
    if (timer >= powerUpTimeForSceneChange) {
        if (GameObject* label = textStrawberriesFinal.get()) label->set_active(false);
        for (GameObject* p : Intermissions()) {
            if (p) p->set_active(false);
        }
        changeTierOrScene();
        timer = 0;
    }
}

void GameManager::changeTierOrScene() {
    preparedScene = false;
    // Saves before anything below changes the level number or the warp state, since the record is
    // made from both.
    CheckSave();
    if (warpzone) {
        GotWarp();
        // Offsets the increment in NextScene, so a warp leads back to its own level: 30 becomes
        // 29, then 30 again, and LVL30 is loaded.
        --currentLvl;
    }
    if (onWinterStage) {
        // After winter level 11 this passes 12, which opens the trophy instead of a scene.
        ClickedWinterLevel(currentlevelWinter + 1);
        return;
    }
    NextScene(true);
}

void GameManager::CheckSave() {
    SaveControl* store = SaveControl::instance;
    if (!store) return;
    if (onWinterStage) {
        // Passes the index of the next winter level, so finishing the last one passes 12, the
        // value start compares against for the trophy.
        store->UpdateSaveStatusWinter(currentlevelWinter + 1, languageChosen);
    } else {
        store->UpdateSaveStatus(currentLvl, strawberryGot, warpGot, easterGot, languageChosen, !warpzone);
    }
    store->Save();
}

// With wonLvl false this moves on without a win, which is refused once allPowered is set and on
// the last level.
void GameManager::NextScene(bool wonLvl) {
    if (!wonLvl && allPowered) return;
    if (currentLvl == lastLevelIdBEFOREFAKE) {
        // currentLvl is not raised here, so PrepareScene still takes the branch that builds this
        // scene's bloom.
        LoadScene("FAKEEND");
        return;
    }
    if (currentLvl == lastLevelId) {
        if (!wonLvl) return;
        // The number past the last level tells PrepareScene that there is no level to set up.
        ++currentLvl;
        LoadScene("END");
        return;
    }
    if (IS_MOBILE) {
        --celDoWyrobieniaPoziomowRateBox;
        auto& settings = world().settings();
        if (celDoWyrobieniaPoziomowRateBox <= 0 && settings.get_int("rateShown") != 1) {
            const SaveControl* store = SaveControl::instance;
            const bool nextHoldsWarp = store && std::find(store->WarpLevels.begin(), store->WarpLevels.end(),
                                                          currentLvl + 1) != store->WarpLevels.end();
            if (!nextHoldsWarp && currentLvl != kRocketLevel) settings.set_int("rateShown", 1);
        }
    }
    ++currentLvl;
    LoadScene("LVL" + std::to_string(currentLvl));
    Sounds::VolumeMusic(0);
}

// Choosing the winter level already current does nothing. Past the last one, the level select
// opens with the trophy and stays open, because canHideOptions is cleared first.
void GameManager::ClickedWinterLevel(int which) {
    if (which == currentlevelWinter) return;
    if (which >= kWinterLevels) {
        Sounds::VolumeMusic(0);
        canHideOptions = false;
        ShowLevels();
        ShowWinterTrophy();
        ServicesManager::WinterWonAchievement();
        ChangeLevelsSortingLayer("overEverything");
        return;
    }
    currentlevelWinter = which;
    // Set before the load, because the theme and splash of the next scene depend on winter being
    // on.
    onWinterStage = true;
    engine::Debug::Log("ClickLevelWINTER: " + std::to_string(which));
    LoadScene("LVLwinter" + std::to_string(which));
    updateWinterButtonsLevels();
    Sounds::VolumeMusic(0);
    Reset();
}

void GameManager::ShowWinterBtn() {
    GameObject* button = BtnSetWinterLevels.get();
    if (!button) return;
    auto& t = world().tweens();
    // The button swells to twice its size and settles back, with the sound at the peak.
    t.sequence()
        .append(t.scale(*button, 1, 0.25f))
        .append(t.scale(*button, 2, 0.1f).set_ease(Ease::OutCubic))
        .append_callback([] { Sounds::PlayCover(); })
        .append(t.scale(*button, 1, 0.3f).set_ease(Ease::InCubic));
}

void GameManager::ShowWinterTrophy() {
    GameObject* trophy = WinterTrophy.get();
    if (!trophy) return;
    auto& t = world().tweens();
    // The callback runs after this method has returned, so it holds references and tests each
    // before use.
    engine::Ref<GameObject> won(trophy), notWon = WinterTrophyNotWon;
    // The two trophies change places once the first growth ends; the won one then swells to 200
    // and settles at 140.
    t.sequence()
        .append(t.scale(*trophy, 100, 0.27f))
        .append_callback([won, notWon] {
            if (GameObject* o = notWon.get()) o->set_active(false);
            if (GameObject* o = won.get()) o->set_active(true);
            Sounds::PlayCover();
        })
        .append(t.scale(*trophy, 200, 0.2f).set_ease(Ease::OutCubic))
        .append_callback([] { Sounds::PlayFinal(); })
        .append(t.scale(*trophy, 140, 1.5f).set_ease(Ease::InCubic));
}

void GameManager::ShakeWholeView(float duration) {
    if (Comfort::Calm(world())) return;  // calm motion: the view stays still
    auto& t = world().tweens();
    // The list may hold nulls for a panel or ground that is absent; the loop below skips them.
    std::vector<GameObject*> shaken;
    if (Tileset* board = tileset.get()) shaken.push_back(&board->game_object());
    shaken.push_back(leftPanel.get());
    shaken.push_back(ground.get());
    if (engine::Camera* cam = world().main_camera()) shaken.push_back(&cam->game_object());
    for (GameObject* o : shaken) {
        if (o) t.shake_position(*o, duration, 0.2f, 50, 90, false, true);
    }
}

}  // namespace qx
