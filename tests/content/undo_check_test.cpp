// The undo check over every level: for each level file and each prefix of its recorded
// solution, the prefix is played through the real belt, button and pointer (the play
// commands of --play-solution), then undone turn by turn back to the start, played again,
// and undone all at once by holding the restart button. After every move and every undo
// the whole board (its one text form) must equal the board after the same number of
// moves on the first way in. One test per level file, so that ctest runs them side by side.
#include "support/play_world.hpp"

#include <filesystem>

#include "board/board_text.hpp"
#include "content/formats/level_file.hpp"
#include "engine/script/script_runner.hpp"
#include "support/content_levels.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// Every level but those that refuse every undo (their refusal has its own test).
std::vector<std::string> LevelFiles() {
    return qx::testing::ContentLevelsWhere([](const content::LevelData& l) { return !l.settings.creepInterface; });
}

// Runs one play command ("build 2 3", "undo", "undo-all", "wait-turn") to its end.
void Do(PlayWorld& w, const std::string& command) {
    engine::ScriptRunner script;
    register_script_commands(script);
    std::string error;
    ASSERT_TRUE(script.load_text(command, "undo check", error)) << error;
    for (int f = 0; f < 60 * 60 && !script.finished(); ++f) {
        ASSERT_TRUE(script.before_frame(w.world)) << command << ": " << script.error();
        w.frames(1);
    }
    ASSERT_TRUE(script.finished()) << command << " did not end";
}

// Lets what a move or an undo set off play out, so that only the board is left to compare.
std::string Settled(PlayWorld& w) {
    Do(w, "wait-turn");
    w.seconds(2);
    return BoardState(w.board());
}

class UndoCheck : public ::testing::TestWithParam<std::string> {};

TEST_P(UndoCheck, EveryUndoPutsTheBoardBackAsItWasBeforeTheMove) {
    const std::string scene = GetParam();
    const content::LevelData data =
        content::LevelFile::load(std::string(QUORLEX_CONTENT_DIR) + "/levels/" + scene + ".toml");
    PlayWorld w;
    // With every strawberry collected and every hidden character found, a level plays
    // alike whatever the progress.
    for (int s : w.store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    for (int e : w.store->easterLevels) SaveControl::easterGot[static_cast<size_t>(e)] = 1;
    w.open(scene);
    std::vector<std::string> board{Settled(w)};
    // The last move wins the level, and a won level cannot be undone.
    const size_t moves = data.solution.empty() ? 0 : data.solution.size() - 1;
    auto build = [&](size_t i) {
        const content::Cell c = data.solution[i].cell;
        Do(w, "build " + std::to_string(c.x) + " " + std::to_string(c.y));
        return Settled(w);
    };
    auto expect = [&](const std::string& when, size_t after) {
        const std::string d = FirstDifference(board[after], BoardState(w.board()));
        EXPECT_TRUE(d.empty()) << scene << ", " << when << ":\n  " << d;
        return d.empty();
    };
    for (size_t prefix = 1; prefix <= moves; ++prefix) {
        for (size_t i = 0; i < prefix; ++i) {
            const std::string now = build(i);
            if (board.size() <= i + 1) board.push_back(now);
            if (!expect("move " + std::to_string(i + 1) + " played again after undos", i + 1)) return;
        }
        for (size_t k = prefix; k > 0; --k) {
            Do(w, "undo");
            Settled(w);
            if (!expect("undo of move " + std::to_string(k) + " of " + std::to_string(prefix), k - 1)) return;
        }
        for (size_t i = 0; i < prefix; ++i) build(i);
        Do(w, "undo-all");
        Settled(w);
        if (!expect("holding undo after " + std::to_string(prefix) + " moves", 0)) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, UndoCheck, ::testing::ValuesIn(LevelFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
