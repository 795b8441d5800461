/*
 * Drives a level through simulated pointer input and watches GameManager for the outcome. The
 * commands "build", "undo", "undo-all" and "wait-turn" each check their arguments and create a
 * step; a step is a small state machine that does one thing per poll and returns running until it
 * is done or has failed. Input set in one poll is thus in place before the next stage looks at its
 * effect. The steps share AimAt for the pointer and Clock for their time limits.
 */
#include "content/dev/play_commands.hpp"

#include <memory>
#include <string>
#include <vector>

#include "board/tileset.hpp"
#include "content/formats/build_step.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "input/event_trigger_proxy.hpp"
#include "input/tower_spawner_pro.hpp"

namespace qx::content {

namespace {

using engine::ScriptStep;
using engine::World;
using Status = ScriptStep::Status;

// Limits in seconds of game time.
constexpr double kOfferLimit = 15;
// A dropped tower lands within a frame or two; a tower flying to its preset tile by itself
// takes 1.5 s and lands 0.2 s later.
constexpr double kBuildLimit = 2.5;
// Must stay in step with the "60 s" written out in WaitTurnStep's message; kOfferLimit has the
// same tie to BuildStep's "15 s".
constexpr double kTurnLimit = 60;
constexpr double kTap = 0;     // pressed for one frame
// "undo" and "undo-all" press the same button and differ only in how long they hold it, so this
// has to be long enough for the game to tell the two apart.
constexpr double kHold = 0.3;

// Game time since a step first looked, in seconds.
class Clock {
public:
    // The first call starts the count and returns 0. A negative start_ marks a clock that has not
    // started, which relies on game time never being negative.
    double since(const World& w) {
        const double now = w.time().time_precise();
        if (start_ < 0) start_ = now;
        return now - start_;
    }
    void restart() { start_ = -1; }

private:
    double start_ = -1;
};

// Moves the pointer to the screen position of a world point. On failure it fills error, and the
// caller only has to return failed.
bool AimAt(World& w, engine::Vec3 at, std::string& error) {
    engine::Camera* cam = w.main_camera();
    if (!cam) {
        error = "no main camera to aim the pointer with";
        return false;
    }
    const engine::Vec3 s = cam->world_to_screen(at);
    w.input().set_pointer_position({s.x, s.y});
    return true;
}

// True when a press on the build button should give a tower: the button exists, holds a tower and
// is not locked, both lock timers have run out, actions are allowed and no tower is already being
// dragged. A button object without a Button component counts as enabled, and a missing spawner
// does not prevent the offer.
bool TowerOffered(const GameManager& gm) {
    const EventTriggerProxy* button = gm.towerButton.get();
    if (!button || !button->towerPrefab || button->locked) return false;
    const auto* b = button->get_component<engine::Button>();
    const TowerSpawnerPro* spawner = gm.towerspawner.get();
    return (!b || b->enabled()) && gm.restartButtonLockTimer <= 0 && gm.buildTowerButtonLockTime <= 0 &&
           GameManager::canDoActions && !(spawner && spawner->draggedTowerPrefab);
}

// Builds a tower by dragging, as a player would: wait for the offer, press the build button, move
// over the cell, let go, then watch for the tower. Each stage takes at least one poll, so press,
// move and release never fall in the same one.
class BuildStep : public ScriptStep {
public:
    BuildStep(int x, int y) : x_(x), y_(y) {}

    Status poll(World& w) override {
        // Fetched anew on each poll, so a level that ends midway makes the step fail instead of
        // leaving it with an old pointer.
        GameManager* gm = GameManager::instance;
        if (!gm) return Fail("no level is being played");
        switch (stage_) {
            case Stage::waiting: {
                if (!TowerOffered(*gm)) {
                    if (clock_.since(w) > kOfferLimit) return Fail("no tower was offered within 15 s");
                    return Status::running;
                }
                EventTriggerProxy* button = gm->towerButton.get();
                if (!AimAt(w, button->game_object().transform().position(), error)) return Status::failed;
                // Noted before the press, because success is judged by growth: with 2 towers now,
                // the step is done once the list holds 3.
                builtBefore_ = gm->buildTowers.size();
                w.input().set_button(0, true);
                stage_ = Stage::pressed;
                return Status::running;
            }
            case Stage::pressed: {
                const TowerSpawnerPro* spawner = gm->towerspawner.get();
                // The press from the previous poll should have produced a dragged tower by now; if
                // it has not, moving the pointer would carry nothing.
                if (!spawner || !spawner->draggedTowerInstance) return Fail("the build button gave no tower");
                Tileset* board = gm->tileset.get();
                if (!board) return Fail("the level has no board");
                // CellCentre is relative to the board, so the board's own position is added.
                const engine::Vec3 centre = board->game_object().transform().position() + Tileset::CellCentre(x_, y_);
                if (!AimAt(w, centre, error)) return Status::failed;
                stage_ = Stage::over_cell;
                return Status::running;
            }
            case Stage::over_cell:
                // Let go one poll after the move, so that the drag can follow the pointer to the
                // cell first.
                w.input().set_button(0, false);
                stage_ = Stage::released;
                // The clock may still be counting from the wait for an offer. After a 10 s wait,
                // the 2.5 s build limit would be passed at once without this restart; the since
                // call starts the new count right here.
                clock_.restart();
                clock_.since(w);
                return Status::running;
            case Stage::released:
                // Checked before the time limit, so a tower that lands on the last poll still
                // counts.
                if (gm->buildTowers.size() > builtBefore_) return Status::done;
                if (clock_.since(w) > kBuildLimit) {
                    return Fail("the tower could not be built on cell " + std::to_string(x_) + " " + std::to_string(y_));
                }
                return Status::running;
        }
        return Status::done;
    }

private:
    enum class Stage { waiting, pressed, over_cell, released };
    Status Fail(const std::string& why) {
        error = why;
        return Status::failed;
    }
    int x_, y_;
    Stage stage_ = Stage::waiting;
    Clock clock_;
    size_t builtBefore_ = 0;
};

// Presses the restart button, holds it (at least one frame) and lets go.
class RestartPressStep : public ScriptStep {
public:
    explicit RestartPressStep(double hold) : hold_(hold) {}

    Status poll(World& w) override {
        switch (stage_) {
            case Stage::up: {
                GameManager* gm = GameManager::instance;
                engine::Button* b = gm ? gm->restartButton.get() : nullptr;
                // Before the level has bound its button (its first frame), or outside a
                // level, there is nothing to tap: a refused tap, as any other.
                if (!b) {
                    engine::Debug::Log("No restart button to tap");
                    return Status::done;
                }
                if (!AimAt(w, b->game_object().transform().position(), error)) return Status::failed;
                w.input().set_button(0, true);
                // Called for its side effect: it starts the clock at the moment of the press.
                clock_.since(w);
                stage_ = Stage::down;
                return Status::running;
            }
            // With a hold of 0 the first poll here already lets go, which gives the one-frame tap.
            // The small addition absorbs rounding, so 0.2999999 s counts as the full 0.3.
            case Stage::down:
                // Time is read before each frame: the press has lasted this long.
                if (clock_.since(w) + 1e-6 < hold_) return Status::running;
                w.input().set_button(0, false);
                stage_ = Stage::released;
                return Status::running;
            case Stage::released:
                return Status::done;
        }
        return Status::done;
    }

private:
    enum class Stage { up, down, released };
    double hold_;
    Stage stage_ = Stage::up;
    Clock clock_;
};

// Holds the script until the current turn has played out. It is done at once when no turn is
// running or no level is loaded, and the clock starts at the first poll that finds a turn in
// progress.
class WaitTurnStep : public ScriptStep {
public:
    Status poll(World& w) override {
        const GameManager* gm = GameManager::instance;
        if (!gm || !gm->TurnInProgress()) return Status::done;
        if (clock_.since(w) > kTurnLimit) {
            error = "the turn did not end within 60 s";
            return Status::failed;
        }
        return Status::running;
    }

private:
    Clock clock_;
};

using Args = std::vector<std::string>;

}  // namespace

void register_play_commands(engine::ScriptRunner& script) {
    script.add_command("build", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        // An empty result means the arguments were not a usable cell, and no step is made.
        const std::optional<Cell> cell = parse_build_cell(a, err);
        if (!cell) return nullptr;
        return std::make_unique<BuildStep>(cell->x, cell->y);
    });
    script.add_command("undo", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            err = "undo takes no arguments";
            return nullptr;
        }
        return std::make_unique<RestartPressStep>(kTap);
    });
    script.add_command("undo-all", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            err = "undo-all takes no arguments";
            return nullptr;
        }
        return std::make_unique<RestartPressStep>(kHold);
    });
    script.add_command("wait-turn", [](const Args& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        if (!a.empty()) {
            err = "wait-turn takes no arguments";
            return nullptr;
        }
        return std::make_unique<WaitTurnStep>();
    });
}

}  // namespace qx::content
