// What a new player sees in the first minute, drawn off-screen: the hand of the first
// level's drag tutorial, and the notice of the creep levels over the restart button.
#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "frame_capture.hpp"
#include "support/play_world.hpp"

using qx::testing::DrawFrame;
using qx::testing::FramePixels;
using qx::testing::Pixel;
using qx::testing::PlayWorld;

namespace {

// The glove's white, paler than any stone of the board.
bool Glove(Pixel p) { return p.r > 235 && p.g > 230 && p.b > 220; }
// The creep's violet in the notice.
bool Creep(Pixel p) { return p.r > 130 && p.r < 190 && p.g < 130 && p.b > 200; }

// How many pixels of `is` the frame shows over the picture of a child of `root`: the
// hand hangs below and right of its fingertip, the notice rises right of its tail.
template <class F>
int Over(const FramePixels& f, engine::GameObject* o, engine::Vec2 offset, engine::Vec2 half, F is) {
    if (!o) return 0;
    const engine::Vec3 p = o->transform().position();
    return f.count({p.x + offset.x, p.y + offset.y}, half, is);
}

}  // namespace

TEST(FirstMinute, LevelZeroShowsAHandAfterFiveSecondsUntilTheBuildButtonIsTouched) {
    PlayWorld w;
    w.open("LVL0");
    w.seconds(4.8f);
    ASSERT_TRUE(w.gm->towerDragTutorialInstance);
    EXPECT_FALSE(w.gm->towerDragTutorialInstance->active_self()) << "not before 5 s";

    w.seconds(1.2f);  // 6 s: the hand has come in over the build button
    engine::GameObject* tutorial = w.gm->towerDragTutorialInstance.get();
    ASSERT_TRUE(tutorial && tutorial->active_self());
    engine::GameObject* hand = tutorial->find_child("Hand");
    const FramePixels shown = DrawFrame(w.world);
    const int glove = Over(shown, hand, {0.3f, -0.45f}, {0.35f, 0.45f}, Glove);
    EXPECT_GT(glove, 60) << "the glove's pixels below and right of the fingertip";

    // The first touch of the button takes it away.
    const engine::Vec3 at = hand->transform().position();
    w.press(w.button_position());
    w.release();
    w.frames(1);
    EXPECT_FALSE(w.gm->towerDragTutorialInstance);
    w.seconds(1.5f);  // the tower let go over the button has flown back
    const FramePixels gone = DrawFrame(w.world);
    EXPECT_LT(gone.count({at.x + 0.3f, at.y - 0.45f}, {0.35f, 0.45f}, Glove), glove / 10);
}

TEST(FirstMinute, TheHandCarriesTheOfferedTowerToTheSolutionsFirstTile) {
    PlayWorld w;
    w.open("LVL0");
    ASSERT_TRUE(w.gm->lvlmanager() && w.gm->lvlmanager()->tutorialTarget);
    const engine::Vec3 target = w.gm->lvlmanager()->tutorialTarget->game_object().transform().position();
    EXPECT_EQ(target, w.cell(2, 2)) << "LVL0 is solved by a tower on (2, 2)";
    w.seconds(5);
    engine::GameObject* hand = nullptr;
    float closest = 1e9f;
    // Over one round the fingertip reaches the tile.
    for (int i = 0; i < 300; ++i) {
        w.frames(1);
        if (!hand && w.gm->towerDragTutorialInstance) hand = w.gm->towerDragTutorialInstance->find_child("Hand");
        if (hand) closest = std::min(closest, engine::Vec3::distance(hand->transform().position(), target));
    }
    EXPECT_LT(closest, 0.01f);
}

TEST(FirstMinute, OnACreepLevelPickingUpATowerShowsTheNoticeOverTheRestartButtonUntilItFades) {
    PlayWorld w;
    w.open("LVL35");
    w.until([&] { return w.offered(); });
    ASSERT_TRUE(w.gm->creepedUI);
    EXPECT_FALSE(w.gm->creepedUI->active_self());
    engine::GameObject* notice = w.gm->creepedUI.get();
    const FramePixels before = DrawFrame(w.world);
    const engine::Vec3 button = w.restart().game_object().transform().position();

    w.press(w.button_position());
    w.move(w.cell(2, 1));
    w.seconds(1);
    ASSERT_TRUE(notice->active_self());
    const FramePixels shown = DrawFrame(w.world);
    const int creep = Over(shown, notice, {0.7f, 0.6f}, {0.7f, 0.5f}, Creep);
    EXPECT_GT(creep, 100) << "the creep in the bubble";
    EXPECT_EQ(before.count({button.x + 0.85f, button.y + 1.15f}, {0.7f, 0.5f}, Creep), 0) << "nothing there before";
    EXPECT_LT(notice->transform().position().y - button.y, 1.0f) << "right over the button";

    w.seconds(6);
    const FramePixels faded = DrawFrame(w.world);
    EXPECT_EQ(Over(faded, notice, {0.7f, 0.6f}, {0.7f, 0.5f}, Creep), 0) << "gone after a few seconds";
}
