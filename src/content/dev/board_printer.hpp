// `--print-board` with `--log`: the board as a level file writes it (board/board_text's
// LevelText), each time a turn or an undo has played out on a level.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"

namespace qx::content {

class BoardPrinter : public engine::Component {
public:
    // Gets what happened ("after turn 2", "after an undo, at turn 1") and the board.
    std::function<void(const std::string& when, const std::string& board)> print;

protected:
    void late_update() override;

private:
    std::string scene_;
    int turn_ = 0;
    std::vector<std::pair<int, int>> moves_;
};

}  // namespace qx::content
