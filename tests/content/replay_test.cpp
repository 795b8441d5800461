// Every level's recorded solution, played as a player would from the level's own scene
// (the code path of `quorlex --headless --scene LVLn --play-solution`): the level must be
// won and the scene after it requested. Played at twice the game's speed, it must write
// the same log lines in the same order, in about half the frames. One test per level
// file, so that they run side by side.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "content/dev/solution_replay.hpp"
#include "content/scenes/level_builder.hpp"
#include "engine/debug.hpp"
#include "flow/game_manager.hpp"
#include "platform/headless/headless_runner.hpp"
#include "progress/comfort.hpp"
#include "progress/save_control.hpp"
#include "support/play_world.hpp"
#include "support/content_levels.hpp"

using namespace qx;
using content::LevelKind;

namespace {

bool Requested(const engine::LogCapture& log, const std::string& scene) {
    return log.contains("Preparing scene '" + scene + "'") ||
           log.contains("Scene '" + scene + "' couldn't be loaded: it is not in the build");
}

struct Replay {
    std::string error;  // empty when everything held
    std::vector<std::string> log;
    int64_t frames = 0;  // frames stepped until the run ended (the next scene requested)
};

// Plays the file's solution at `speed`; the frames stepped go to `frames`.
std::string PlayInto(const std::filesystem::path& file, float speed, const engine::LogCapture& log, int64_t& frames) {
    content::SolutionReplay replay(file, qx::testing::PlayWorld::Config(engine::Platform::linux_desktop),
                                   &qx::testing::shared_content());
    qx::testing::keep_shared_content(replay.setup());
    if (!Comfort::UseGameSpeedForRun(replay.world(), speed)) return "no such game speed";
    if (std::string error = replay.enter(); !error.empty()) return error;
    engine::World& world = replay.world();
    engine::HeadlessLimits limits;
    limits.linger = [&world] { return game_busy(world); };
    const engine::RunEnd end = engine::run_headless(world, &replay.script(), limits);
    frames = world.time().frame_count();
    if (end == engine::RunEnd::script_failed) return replay.script().error();
    if (!world.assets().missing().empty()) {
        return "the game asked for a picture or sound nobody made: " + *world.assets().missing().begin();
    }

    const GameManager* gm = GameManager::instance;
    const SaveControl* store = SaveControl::instance;
    const int number = replay.number();
    switch (replay.kind()) {
        case LevelKind::regular: {
            if (store->towersUsedToWin[static_cast<size_t>(number)] != 1) return "the level was not won";
            const std::string next = number == gm->lastLevelIdBEFOREFAKE ? "FAKEEND"
                                     : number == gm->lastLevelId         ? "END"
                                                                         : "LVL" + std::to_string(number + 1);
            if (!Requested(log, next)) return "the scene " + next + " was not requested";
            break;
        }
        case LevelKind::winter:
            if (store->winterLevelUnlocked != number + 1) return "the winter level was not won";
            if (number < 11 && !Requested(log, "LVLwinter" + std::to_string(number + 1))) {
                return "the next winter level was not requested";
            }
            break;
        case LevelKind::pyramid:
            if (!log.contains("odpal animacje tutaj final, nic wiecej")) return "the pyramid did not open";
            break;
        case LevelKind::warp: {
            const int source = replay.source();
            if (SaveControl::warpGot[static_cast<size_t>(source)] != 1) return "the warp zone was not won";
            if (log.count("Preparing scene 'LVL" + std::to_string(source) + "'") < 2) {
                return "play did not return to level " + std::to_string(source);
            }
            break;
        }
    }
    return {};
}

// The music plays in the player's time, whatever the game's speed: the lines of its
// track cycle ("music (music/track1)") are left out of the log compared.
bool MusicCycleLine(const std::string& line) {
    static const std::regex cycle(R"([^ ]+ \(music/[^)]*\))");
    return std::regex_match(line, cycle);
}

Replay Play(const std::filesystem::path& file, float speed = 1) {
    Replay r;
    engine::LogCapture log;
    r.error = PlayInto(file, speed, log, r.frames);
    for (const std::string& line : log.messages()) {
        if (!MusicCycleLine(line)) r.log.push_back(line);
    }
    return r;
}

class EveryLevel : public ::testing::TestWithParam<std::filesystem::path> {};

TEST_P(EveryLevel, ItsRecordedSolutionWinsItAndRequestsTheNextScene) {
    const std::string why = Play(GetParam()).error;
    EXPECT_TRUE(why.empty()) << GetParam().filename().string() << ": " << why;
}

TEST_P(EveryLevel, AtDoubleSpeedItWritesTheSameLogLinesInTheSameOrderInAboutHalfTheFrames) {
    const Replay once = Play(GetParam(), 1), twice = Play(GetParam(), 2);
    ASSERT_TRUE(once.error.empty()) << once.error;
    ASSERT_TRUE(twice.error.empty()) << "at 2x: " << twice.error;
    for (size_t i = 0; i < std::max(once.log.size(), twice.log.size()); ++i) {
        const std::string a = i < once.log.size() ? once.log[i] : "(no more lines)";
        const std::string b = i < twice.log.size() ? twice.log[i] : "(no more lines)";
        ASSERT_EQ(a, b) << "log line " << i + 1 << " of " << once.log.size();
    }
    const double ratio = static_cast<double>(twice.frames) / static_cast<double>(once.frames);
    EXPECT_GT(ratio, 0.45) << twice.frames << " frames at 2x, " << once.frames << " at 1x";
    EXPECT_LT(ratio, 0.56) << twice.frames << " frames at 2x, " << once.frames << " at 1x";
}

INSTANTIATE_TEST_SUITE_P(Replay, EveryLevel, ::testing::ValuesIn(qx::testing::ContentLevelFiles()),
                         [](const ::testing::TestParamInfo<std::filesystem::path>& info) {
                             return info.param.stem().string();
                         });

TEST(Replay, ThereAreLevelsToReplay) { EXPECT_FALSE(qx::testing::ContentLevelFiles().empty()); }

TEST(Replay, ASolutionThatDoesNotWinIsCaught) {
    // A level whose solution leaves a house dry, as it would stand among the levels.
    const auto dir = std::filesystem::temp_directory_path() / ("quorlex-replay-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::string(QUORLEX_TEST_DIR) + "/levels/three.toml", dir / "LVL5.toml",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(Play(dir / "LVL5.toml").error, "the level was not won");
    std::filesystem::remove_all(dir);
}

TEST(Replay, AWinterLevelIsEnteredFromTheLevelsAndLeadsToTheNextWinterLevel) {
    qx::testing::LevelFolder dir;
    const std::string file = dir.write("LVLwinter0.toml", qx::testing::QuickLevel(1, "windDirection = [1, 0]"));
    EXPECT_EQ(Play(file).error, "");
    const std::string zone = dir.write("LVLwarp42.toml", qx::testing::QuickLevel(1));
    EXPECT_EQ(Play(zone).error, "no level's warp switch leads to warp zone 42");
}

}  // namespace
