// The hint over every level: from the start of each level the hint is asked for (the H
// key), its tile built on as a player's pointer would, and so on until the level is won;
// once searched on threads, once read off the winning lines baked for the web page.
// One test per level file and way, so that ctest runs them side by side.
#include "support/play_world.hpp"

#include <filesystem>
#include <optional>

#include "content/formats/level_file.hpp"
#include "content/search/hint_search.hpp"
#include "flow/hint.hpp"
#include "engine/input.hpp"
#include "support/content_levels.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// Every level with houses (the pyramid level has none and is never won).
std::vector<std::string> LevelFiles() {
    return qx::testing::ContentLevelsWhere([](const content::LevelData& l) { return !l.houses.empty(); });
}

// Presses H and reads the hint's answer: the cell, or none when it says no line wins.
std::optional<content::Cell> AskHint(PlayWorld& w, std::string& said) {
    w.log.clear();
    w.world.input().tap_key(engine::Key::h);
    w.frames(2);  // asked in this frame, answered in the next
    for (const std::string& m : w.log.messages()) {
        int x = 0, y = 0;
        if (std::sscanf(m.c_str(), "Hint: build on %d %d", &x, &y) == 2) {
            said = m;
            return content::Cell{x, y};
        }
        if (m.rfind("Hint: ", 0) == 0 && m != "Hint: searching after " + std::to_string(w.gm->buildTowers.size()) + " moves") {
            said = m;
        }
    }
    return std::nullopt;
}

enum class Way { searched, known };

class HintCheck : public ::testing::TestWithParam<std::tuple<std::string, Way>> {};

TEST_P(HintCheck, FollowingTheHintFromTheStartWinsTheLevel) {
    const auto [scene, way] = GetParam();
    PlayWorld w;
    for (int s : w.store->StrawberriesLevels) SaveControl::strawberryGot[static_cast<size_t>(s)] = 1;
    for (int e : w.store->easterLevels) SaveControl::easterGot[static_cast<size_t>(e)] = 1;
    if (way == Way::known) {
#ifdef QUORLEX_NO_LINES_BOOK
        GTEST_SKIP() << "no winning lines are baked in this build";
#endif
        static const content::LinesBook book =
            content::LoadLinesBook(std::filesystem::path(QUORLEX_BINARY_DIR) / "web" / content::kLinesBookFile);
        Hint* hint = w.gm->get_component<Hint>();
        ASSERT_TRUE(hint);
        // Only the book answers: a search would say so in the log.
        hint->prepare = nullptr;
        hint->lookup = [](const std::string& s, const std::vector<Hint::Move>& moves) -> std::optional<Hint::Answer> {
            const auto it = book.find(s);
            return it == book.end() ? std::nullopt : content::KnownHint(it->second, moves);
        };
    }
    w.open(scene);
    std::vector<std::string> followed;
    for (int move = 0; move < 25 && !w.gm->allPowered; ++move) {
        std::string said;
        const std::optional<content::Cell> c = AskHint(w, said);
        ASSERT_TRUE(c) << scene << " after " << move << " hinted moves: " << said;
        followed.push_back(std::to_string(c->x) + " " + std::to_string(c->y));
        const size_t before = w.gm->buildTowers.size();
        w.drag_to(c->x, c->y);
        w.until([&] { return w.gm->buildTowers.size() > before && !w.gm->TurnInProgress(); });
        w.frames(30);
    }
    std::string line;
    for (const auto& m : followed) line += m + "; ";
    EXPECT_TRUE(w.gm->allPowered) << scene << " not won by the hints " << line;
}

INSTANTIATE_TEST_SUITE_P(Levels, HintCheck,
                         ::testing::Combine(::testing::ValuesIn(LevelFiles()), ::testing::Values(Way::searched, Way::known)),
                         [](const ::testing::TestParamInfo<std::tuple<std::string, Way>>& info) {
                             return std::get<0>(info.param) + (std::get<1>(info.param) == Way::known ? "_known" : "");
                         });

}  // namespace
