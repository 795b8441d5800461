// The class-wide fields outlive a world: a level played a second time in the same process,
// after another world has played, plays exactly as the first time once they are reset.
#include "support/level_world.hpp"
#include "support/play_world.hpp"

#include "board/board_text.hpp"
#include "content/formats/level_file.hpp"
#include "engine/script/script_runner.hpp"
#include "localisation/language_manager.hpp"
#include "platform/headless/headless_runner.hpp"

using namespace qx;
using qx::testing::content_level;
using qx::testing::LevelWorld;
using qx::testing::PlayWorld;

namespace {

// The whole game plays level n's recorded solution from the level's scene until it has
// won and asked for the next level; the log.
std::vector<std::string> WinInTheWholeGame(int n) {
    PlayWorld w;
    engine::ScriptRunner script;
    register_script_commands(script);
    std::string error;
    EXPECT_TRUE(load_solution_script(w.setup, "LVL" + std::to_string(n), script, error)) << error;
    w.open("LVL" + std::to_string(n));
    engine::HeadlessLimits limits;
    limits.linger = [&w] { return game_busy(w.world); };
    engine::run_headless(w.world, &script, limits);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL" + std::to_string(n + 1) + "'")) << "not won";
    return w.log.messages();
}

// A board world, with no scene preparation or progress store to set anything afresh (as
// the level explorer plays), plays level n's solution, each drop half a second after the
// turn before it has ended; the board after every turn, the log and the texts it speaks.
std::vector<std::string> PlayOnTheBoard(int n) {
    const std::string file = content_level("LVL" + std::to_string(n) + ".toml");
    const content::LevelData data = content::LevelFile::load(file);
    std::vector<int> sequence;
    for (int k : data.settings.towerPrefab) {
        if (k != -1) sequence.push_back(k);
    }
    LevelWorld w;
    w.load(file);
    std::vector<std::string> out{BoardState(*w.board)};
    for (size_t i = 0; i < data.solution.size(); ++i) {
        const content::Cell c = data.solution[i].cell;
        w.build(sequence[i % sequence.size()], c.x, c.y);
        for (int f = 0; f < 600 && w.gm->TurnInProgress(); ++f) w.frames(1);
        w.frames(30);
        out.push_back(BoardState(*w.board));
    }
    for (const std::string& m : w.log.messages()) out.push_back(m);
    out.push_back(LanguageManager::GetTranslated(LanguageManager::endingEnd));
    return out;
}

// A whole-game world whose player won level n with its strawberry and whose run spoke
// Russian (--lang 7) leaves both in the class-wide fields.
void WinWithTheStrawberryInRussian(int n) {
    PlayWorld w;
    ASSERT_TRUE(LanguageManager::UseLanguageForRun(7));
    w.store->UpdateSaveStatus(n, 1, 0, 0, 7, true);
}

}  // namespace

TEST(ClassWideState, ALevelWonTwiceInOneProcessLogsTheSameBothTimes) {
    struct Case {
        int level;
        const char* touches;
    };
    const Case cases[] = {
        {1, "houses and their marker delay"},
        {3, "the strawberry lists"},
        {14, "the worms' shared targets"},
        {22, "the warp switch and the warp lists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("LVL" + std::to_string(c.level) + ", " + c.touches);
        const std::vector<std::string> first = WinInTheWholeGame(c.level);
        const std::vector<std::string> second = WinInTheWholeGame(c.level);
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);
    }
}

TEST(ClassWideState, ABoardWorldAfterAWholeGameRunPlaysAsTheFirstBoardWorldDid) {
    const std::vector<std::string> first = PlayOnTheBoard(3);
    WinWithTheStrawberryInRussian(3);
    const std::vector<std::string> second = PlayOnTheBoard(3);
    EXPECT_EQ(first, second);
}
