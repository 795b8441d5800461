// The hint: what it shows for a board with a winning line left and for one without, that
// its answer is taken at a fixed frame when frames are stepped, that a search never holds
// up a frame and is dropped when the board changes under it, and the options panel's
// button.
#include <atomic>
#include <chrono>
#include <thread>

#include "board/build_marker.hpp"
#include "engine/render/animator.hpp"
#include "flow/hint.hpp"
#include "menus/menu_world.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

// One arc tower; the house at (2, 3) is lit only from the energy at (2, 2). The energy at
// (0, 0) comes first in the board's order and is a dead end.
const char* kTwoFields = R"(board = """
.  .  home  .  .
.  .  E     .  .
.  .  .     .  .
E  .  .     .  .
"""
solution = ["build 2 2"]
[settings]
level = 3
levelName = "4"
towerPrefab1 = "arc"
[house.home]
needs = ["energy"]
)";

struct HintWorld : MenuWorld {
    HintWorld() {
        add_level("HintLevel", folder.write("HintLevel.toml", kTwoFields));
        open("HintLevel");
    }
    Hint& hint() { return *gm->game_object().get_component<Hint>(); }
    int marker(int x, int y) {
        BuildMarker* m = tile(x, y).buildMarker.get();
        engine::Animator* a = m ? m->get_component<engine::Animator>() : nullptr;
        return a ? a->get_integer("state") : -1;
    }
    float restartFlash() {
        engine::Image* image = restart().target_graphic.get();
        return image && image->material ? image->material->get_float("_FlashMix") : 0;
    }
    void press_h() {
        world.input().tap_key(engine::Key::h);
        frames(1);
    }
};

TEST(Hint, PointsAtTheTileOfAWinningLineAndFlashesItsMarkerForTwoSeconds) {
    HintWorld w;
    w.seconds(1);
    w.press_h();
    EXPECT_TRUE(w.log.contains("Hint: searching after 0 moves"));
    EXPECT_FALSE(w.log.contains("Hint: build on 2 2 (3 positions)")) << "the answer comes in the next frame";
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Hint: build on 2 2 (3 positions)")) << "not the dead end at 0 0, first in order";
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_PLACE);
    EXPECT_EQ(w.marker(0, 0), BuildMarker::CAN_BUILD_OFF);
    w.seconds(0.25f);
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_OFF) << "it blinks";
    w.seconds(0.25f);
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_PLACE);
    w.seconds(1.6f);
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_OFF) << "after 2 s the marker is as the board has it";
    EXPECT_EQ(w.restartFlash(), 0);
}

TEST(Hint, SaysSoByFlashingTheRestartButtonWhenNoLineWinsAnyMore) {
    HintWorld w;
    w.build(0, 0);  // the only tower, on the dead end
    w.log.clear();
    w.press_h();
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Hint: no winning line (1 positions)"));
    w.seconds(0.25f);
    EXPECT_GT(w.restartFlash(), 0.9f);
    w.seconds(0.25f);
    EXPECT_LT(w.restartFlash(), 0.2f);
    w.seconds(0.15f);
    EXPECT_GT(w.restartFlash(), 0.4f) << "it flashes again";
    w.seconds(1.5f);
    EXPECT_EQ(w.restartFlash(), 0) << "for 2 s";
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_OFF);
}

TEST(Hint, AMarkerFlashedDuringADragGoesBackToWhatTheDragShows) {
    HintWorld w;
    w.until([&] { return w.offered(); });
    w.press(w.button_position());
    w.move(w.cell(4, 3));
    ASSERT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_ALLOW);
    w.press_h();
    w.frames(1);
    w.seconds(2.1f);
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_ALLOW);
    w.move(w.cell(2, 2));
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_PLACE);
}

// A search that waits until it is let go, as a long one would.
struct SlowSearch {
    std::atomic<bool> release{false}, stopped{false}, started{false};
    Hint::Work work() {
        return [this](const std::atomic<bool>& stop) {
            started = true;
            while (!release && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            stopped = stop.load();
            Hint::Answer a;
            a.found = true;
            a.move = {2, 2};
            return a;
        };
    }
};

TEST(Hint, InRealTimeNoFrameWaitsForTheSearchAndAChangedBoardDropsItsAnswer) {
    HintWorld w;
    w.world.app().set_real_time(true);
    SlowSearch slow;
    w.hint().prepare = [&slow](const std::string&, const std::vector<Hint::Move>&) { return slow.work(); };
    w.seconds(3.5f);
    w.press_h();
    w.frames(30);  // the search goes on; the frames run
    EXPECT_TRUE(w.hint().Searching());
    EXPECT_FALSE(w.log.contains("Hint: build on 2 2 (0 positions)"));
    w.build(0, 0);  // the board changes while the search runs
    EXPECT_FALSE(w.hint().Searching());
    for (int i = 0; i < 200 && !slow.stopped; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(slow.stopped) << "the search was asked to stop";
    w.frames(5);
    EXPECT_FALSE(w.log.contains("Hint: build on 2 2 (0 positions)")) << "an answer for another board is dropped";
}

TEST(Hint, InRealTimeTheAnswerShowsWhenItIsThere) {
    HintWorld w;
    w.world.app().set_real_time(true);
    SlowSearch slow;
    w.hint().prepare = [&slow](const std::string&, const std::vector<Hint::Move>&) { return slow.work(); };
    w.press_h();
    w.frames(10);
    EXPECT_FALSE(w.log.contains("Hint: build on 2 2 (0 positions)"));
    slow.release = true;
    for (int i = 0; i < 400 && w.hint().Searching(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        w.frames(1);
    }
    EXPECT_TRUE(w.log.contains("Hint: build on 2 2 (0 positions)"));
    EXPECT_EQ(w.marker(2, 2), BuildMarker::CAN_BUILD_PLACE);
}

TEST(Hint, TheOptionsPanelsButtonClosesThePanelAndAsksForItAndNothingIsSearchedOutsideALevel) {
    HintWorld w;
    w.seconds(1);
    w.gm->ShowOptions();
    w.seconds(0.5f);
    w.tap("HintButton");
    w.frames(1);
    EXPECT_TRUE(w.log.contains("Hint: build on 2 2 (3 positions)"));
    w.seconds(1);
    EXPECT_FALSE(w.gm->optionsMenu->active_self()) << "the panel makes way for the marker";

    w.build(2, 2);  // won
    w.log.clear();
    w.press_h();
    EXPECT_TRUE(w.log.contains("Hint: no level to search"));
    EXPECT_FALSE(w.hint().Searching());
}

}  // namespace
