/*
 * Turns a hint request into one current search and its answer into a flash on the board. ShowHint
 * asks lookup first and otherwise starts task_, saving the scene and moves it was asked about.
 * Each update compares that saved board with the present one and passes a matching answer to Show,
 * which flashes a tile's marker or the restart button. A search that is no longer wanted is
 * cancelled and parked in retired_ until it reports ready.
 */
#include "flow/hint.hpp"

#include <system_error>

#include "board/build_marker.hpp"
#include "board/tile.hpp"
#include "board/tileset.hpp"
#include "engine/debug.hpp"
#include "engine/render/material.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/tower_spawner_pro.hpp"
#include "progress/comfort.hpp"

namespace qx {

namespace {

constexpr float kBlink = 0.25f;  // the marker is on, then off, this long each

}  // namespace

// Gives the board as the scene name and the builds in order, which is also the key that tells
// whether an answer still fits. On false, both outputs are left untouched, so callers must test
// the result before using them.
bool Hint::CurrentMoves(std::string& scene, std::vector<Move>& moves) const {
    const GameManager* gm = GameManager::instance;
    if (!gm || !gm->tileset || gm->houses.empty() || !GameManager::canDoActions || gm->allPowered) return false;
    scene = world().scenes().active_scene();
    moves.clear();
    for (const ButtonTowerPair& p : gm->buildTowers) moves.push_back({p.x, p.y});
    return true;
}

void Hint::ShowHint() {
    std::string scene;
    std::vector<Move> moves;
    if ((!prepare && !lookup) || !CurrentMoves(scene, moves)) {
        engine::Debug::Log("Hint: no level to search");
        return;
    }
    if (lookup) {
        if (const std::optional<Answer> known = lookup(scene, moves)) {
            // A search still running would bring a second answer through update later, so it is
            // retired before the known one is shown.
            if (task_.running()) {
                task_.cancel();
                retired_.push_back(std::move(task_));
            }
            Show(*known);
            return;
        }
    }
    if (!prepare) {
        engine::Debug::Log("Hint: no level to search");
        return;
    }
    // Asking again for the same board lets the running search go on instead of starting it over; a
    // different board retires it below.
    if (task_.running() && scene == askedScene_ && moves == askedMoves_) return;
    if (task_.running()) {
        task_.cancel();
        retired_.push_back(std::move(task_));
    }
    Work work = prepare(scene, moves);
    if (!work) {
        engine::Debug::Log("Hint: no level to search");
        return;
    }
    try {
        task_ = engine::BackgroundTask<Answer>(std::move(work));
    } catch (const std::system_error&) {
        // This return comes before the asked board and due frame are recorded, so those describe a
        // search that did start.
        engine::Debug::LogWarning("Hint: no thread to search on");
        return;
    }
    askedScene_ = scene;
    askedMoves_ = moves;
    // A request in frame 100 is due in frame 101, so an update that runs later in frame 100 does
    // not take it yet.
    dueFrame_ = world().time().frame_count() + 1;
    engine::Debug::Log("Hint: searching after " + std::to_string(moves.size()) + " moves");
}

void Hint::update() {
    std::erase_if(retired_, [](const engine::BackgroundTask<Answer>& t) { return t.ready(); });
    if (!task_.running()) return;
    // Stepped frames take the answer at a fixed frame; timed frames when it is there.
    const bool due = world().app().real_time() ? task_.ready() : world().time().frame_count() >= dueFrame_;
    std::string scene;
    std::vector<Move> moves;
    const bool same = CurrentMoves(scene, moves) && scene == askedScene_ && moves == askedMoves_;
    // Tested before due, so a changed board drops even an unfinished search. CurrentMoves also
    // fails once everything is powered or actions are blocked, which drops it too.
    if (!same) {
        task_.cancel();
        retired_.push_back(std::move(task_));
        return;
    }
    if (!due) return;
    Answer answer;
    try {
        answer = task_.take();
    } catch (const std::exception& e) {
        // An exception from take becomes the answer's error text, so Show reports it like any
        // other failed search.
        answer.error = e.what();
    }
    Show(answer);
}

void Hint::Show(const Answer& answer) {
    const std::string counted =
        answer.known ? " (from the known lines)" : " (" + std::to_string(answer.positions) + " positions)";
    // Errors must be handled first: an answer that carries just an error has found at false and
    // would otherwise flash the restart button.
    if (!answer.error.empty()) {
        engine::Debug::LogWarning("Hint: " + answer.error);
        return;
    }
    if (!answer.found) {
        engine::Debug::Log(answer.cut ? "Hint: no winning line found" + counted : "Hint: no winning line" + counted);
        FlashRestart();
        return;
    }
    engine::Debug::Log("Hint: build on " + std::to_string(answer.move.x) + " " + std::to_string(answer.move.y) +
                       counted);
    const GameManager* gm = GameManager::instance;
    Tileset* board = gm ? gm->tileset.get() : nullptr;
    if (Tile* t = board ? board->GetTileAt(answer.move.x, answer.move.y, false) : nullptr) FlashTile(*t);
}

// ---- the tile's build marker ---------------------------------------------------------

void Hint::FlashTile(Tile& tile) {
    // Puts the earlier tile's marker back and stops its routine before flashedTile_ and flashing_
    // are overwritten.
    EndTileFlash();
    flashedTile_ = &tile;
    flashing_ = start_routine(FlashMarker(engine::Ref<Tile>(&tile)));
}

engine::Routine Hint::FlashMarker(engine::Ref<Tile> tile) {
    // 2 / 0.25 + 0.5 is 8.5, cut to 8 phases: even ones show the marker, odd ones hide it, so the
    // last phase is off.
    const int blinks = static_cast<int>(kFlashSeconds / kBlink + 0.5f);
    // Stretching changes the length of a phase, not the number of phases: a factor of 2 would give
    // eight phases of 0.5 s, 4 s in all.
    const float blink = kBlink * Comfort::FlashStretch(world(), 2 * kBlink);
    for (int i = 0; i < blinks; ++i) {
        // Looked up again after each wait, because the tile or its marker may have gone in the
        // meantime.
        Tile* t = tile.get();
        BuildMarker* marker = t ? t->buildMarker.get() : nullptr;
        if (!marker) break;
        if (i % 2 == 0) {
            marker->OverBuild(true);
        } else {
            marker->CancelBuild();
        }
        co_await engine::wait_seconds(blink);
    }
    // Cleared first so that EndTileFlash does not try to stop the very routine that is calling it.
    flashing_ = {};
    EndTileFlash();
}

// The marker goes back to what the board shows without the hint: during a drag, whether
// the tile can take the tower (and whether the tower is over it); otherwise nothing.
void Hint::EndTileFlash() {
    if (flashing_) stop_routine(flashing_);
    flashing_ = {};
    Tile* t = flashedTile_.get();
    // Forgetting the tile makes a repeated call end at the null marker below.
    flashedTile_.reset();
    BuildMarker* marker = t ? t->buildMarker.get() : nullptr;
    if (!marker) return;
    const GameManager* gm = GameManager::instance;
    const TowerSpawnerPro* spawner = gm ? gm->towerspawner.get() : nullptr;
    if (!TowerSpawnerPro::dragging || !spawner) {
        marker->CancelBuild();
    } else if (spawner->previouslyDraggedTile.get() == t) {
        marker->OverBuild(t->CanBuild());
    } else {
        marker->StartBuild(t->CanBuild(), t->HasWarp());
    }
}

// ---- the restart button --------------------------------------------------------------

void Hint::FlashRestart() {
    const GameManager* gm = GameManager::instance;
    engine::Button* button = gm ? gm->restartButton.get() : nullptr;
    engine::Image* image = button ? button->target_graphic.get() : nullptr;
    if (!image) return;
    // A material of its own, so that only this button flashes.
    if (!image->material || image->material.use_count() > 1) {
        image->material = std::make_shared<engine::Material>(image->material ? *image->material : engine::Material());
    }
    engine::MaterialRef material = image->material;
    static constexpr int kMixId = engine::Material::property_id("_FlashMix");
    auto& tweens = world().tweens();
    tweens.kill_target(material.get());
    tweens
        .to([material] { return material->get_float(kMixId); },
            [material](float v) { material->set_float(kMixId, v); }, 1.0f,
            kBlink * Comfort::FlashStretch(world(), 2 * kBlink))
        .set_loops(static_cast<int>(kFlashSeconds / kBlink + 0.5f), engine::LoopType::Yoyo)
        .set_target(material.get())
        .set_link(image->game_object());
}

// Ending the flash here keeps a marker from staying lit once the routine that would have cleared
// it is gone.
void Hint::on_destroy() {
    EndTileFlash();
    task_ = {};
    retired_.clear();
}

}  // namespace qx
