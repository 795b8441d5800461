// The hint: from the board as it stands, where the offered tower should go on a line
// that still wins. Asked for with the H key or the options panel's hint button, it
// either reads the answer at once off the winning lines found ahead of time (`lookup`,
// where the page cannot search on a thread) or searches the remaining moves with the
// game's own rules on a thread of its own (`prepare` makes that work from the level and
// the moves so far; both are content's), and then flashes the build marker of that tile
// for 2 s; when no line from here wins, it flashes the restart button instead.
//
// The frame loop never waits for the search while frames follow the clock; when frames
// are stepped (headless runs, tests) a searched answer is taken in the frame after the
// request, so a run repeats exactly. An answer for a board that has changed since is
// dropped.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/background_task.hpp"
#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace qx {

class Tile;

class Hint : public engine::Component {
public:
    struct Move {
        int x = 0, y = 0;
        bool operator==(const Move&) const = default;
    };
    struct Answer {
        bool found = false;
        Move move;             // where the offered tower goes, when found
        bool cut = false;      // the search stopped at its limit before it found a line
        long positions = 0;    // positions played
        bool known = false;    // read off the lines found ahead of time, nothing played
        std::string error;     // the level could not be searched
    };
    using Work = std::function<Answer(const std::atomic<bool>& stop)>;
    // Makes the search of the level of `scene` from the moves played so far; runs on the
    // game's thread, so it may copy what it needs of the game. Set by content.
    std::function<Work(const std::string& scene, const std::vector<Move>& moves)> prepare;
    // Answers at once from what was found ahead of time, where no thread can search (the
    // web page); none when it does not know the level, which is then searched. Set by content.
    std::function<std::optional<Answer>(const std::string& scene, const std::vector<Move>& moves)> lookup;

    static constexpr float kFlashSeconds = 2;

    // Starts a search from the board as it stands (nothing when no level is being played,
    // it is won, or the same board is already being searched).
    void ShowHint();
    bool Searching() const { return task_.running(); }

protected:
    void update() override;
    void on_destroy() override;

private:
    bool CurrentMoves(std::string& scene, std::vector<Move>& moves) const;
    void Show(const Answer& answer);
    void FlashTile(Tile& tile);
    void FlashRestart();
    engine::Routine FlashMarker(engine::Ref<Tile> tile);
    void EndTileFlash();

    engine::BackgroundTask<Answer> task_;
    std::vector<engine::BackgroundTask<Answer>> retired_;  // cancelled, ending by themselves
    std::string askedScene_;
    std::vector<Move> askedMoves_;
    int64_t dueFrame_ = 0;
    engine::RoutineHandle flashing_;
    engine::Ref<Tile> flashedTile_;
};

}  // namespace qx
