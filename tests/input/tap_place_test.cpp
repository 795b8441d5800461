// Placing by tap: a tap on the build button holds the offered tower over the board, where
// it follows the pointer and shows the previews of the tile below; a tap on a tile drops
// it there and a tap on the button sends it back. The drag keeps working; and every turn
// can be undone from the options panel instead of by holding the restart button.
#include "menus/menu_world.hpp"

#include "progress/comfort.hpp"

using namespace qx;
using qx::testing::MenuWorld;

namespace {

// Level 5 of the game's own levels: its solution, as taps.
const int kLevel5Solution[3][2] = {{2, 1}, {3, 1}, {2, 2}};

void OpenByTaps(MenuWorld& w, const std::string& scene = "LVL5") {
    Comfort::SetPlaceByTap(w.world, true);
    w.open(scene);
}

bool InHand(MenuWorld& w) { return w.spawner().draggedTowerInstance && w.spawner().tapHold; }

engine::Vec3 TowerAt(MenuWorld& w) { return w.spawner().draggedTowerInstance->transform().position(); }

}  // namespace

TEST(TapPlace, LevelFiveIsWonByTapsAloneWithTheMouseAndWithAFinger) {
    for (const engine::Platform platform : {engine::Platform::linux_desktop, engine::Platform::web}) {
        SCOPED_TRACE(static_cast<int>(platform));
        MenuWorld w(platform);
        OpenByTaps(w);
        for (const auto& cell : kLevel5Solution) {
            w.until([&] { return w.offered(); });
            w.tap_at(w.button_position());
            w.frames(5);
            ASSERT_TRUE(InHand(w)) << "the tap's release keeps the tower in hand";
            w.tap_at(w.cell(cell[0], cell[1]));
            EXPECT_FALSE(w.spawner().draggedTowerInstance) << "landed on " << cell[0] << " " << cell[1];
            w.frames(15);
            w.until([&] { return !w.gm->TurnInProgress(); });
        }
        w.until([&] { return w.gm->tintShown; });
        EXPECT_EQ(w.gm->buildTowers.size(), 3u);
    }
}

TEST(TapPlace, TheHeldTowerFollowsThePointerOverTheBoardWithItsPreviewAndATapOnTheButtonSendsItBack) {
    MenuWorld w;
    OpenByTaps(w);
    w.until([&] { return w.offered(); });
    w.tap_at(w.button_position());
    ASSERT_TRUE(InHand(w));
    // It first stands over the middle of the board, then over the tile the pointer is over.
    EXPECT_NEAR(TowerAt(w).x, w.cell(2, 1).x, 1e-3);
    EXPECT_NEAR(TowerAt(w).y, w.cell(2, 1).y, 1e-3);
    w.move(w.cell(4, 3));
    w.frames(1);
    EXPECT_NEAR(TowerAt(w).x, w.cell(4, 3).x, 1e-3);
    EXPECT_NEAR(TowerAt(w).y, w.cell(4, 3).y, 1e-3);
    EXPECT_EQ(w.spawner().previouslyDraggedTile.get(), &w.tile(4, 3)) << "the tile below shows the previews";
    // Off the board it stays where it last stood.
    w.move(w.button_position() + engine::Vec3{0, 1.5f, 0});
    EXPECT_NEAR(TowerAt(w).x, w.cell(4, 3).x, 1e-3);

    w.tap_at(w.button_position());
    EXPECT_FALSE(w.spawner().draggedTowerInstance);
    EXPECT_FALSE(w.spawner().tapHold);
    w.until([&] { return w.offered(); });
    EXPECT_TRUE(w.gm->buildTowers.empty());
}

TEST(TapPlace, TheDragKeepsWorkingAndTheKeysKeepTheirOwnHold) {
    MenuWorld w;
    OpenByTaps(w);
    w.drag_to(2, 1);
    w.frames(15);
    w.until([&] { return !w.gm->TurnInProgress(); });
    EXPECT_EQ(w.gm->buildTowers.size(), 1u) << "dropped where the drag ended";

    // Keys: Space takes, the arrows move, Space drops, as without placing by tap.
    w.until([&] { return w.offered(); });
    w.world.input().tap_key(engine::Key::space);
    w.frames(1);
    EXPECT_FALSE(w.spawner().tapHold);
    w.world.input().tap_key(engine::Key::right);
    w.frames(1);
    w.world.input().tap_key(engine::Key::space);
    w.frames(15);
    w.until([&] { return !w.gm->TurnInProgress(); });
    EXPECT_EQ(w.gm->buildTowers.size(), 2u);
}

TEST(TapPlace, UndoAllInTheOptionsPanelUndoesEveryTurnAndClosesThePanel) {
    MenuWorld w;
    OpenByTaps(w);
    for (int i = 0; i < 2; ++i) {
        w.until([&] { return w.offered(); });
        w.tap_at(w.button_position());
        w.tap_at(w.cell(kLevel5Solution[i][0], kLevel5Solution[i][1]));
        w.frames(15);
        w.until([&] { return !w.gm->TurnInProgress(); });
    }
    ASSERT_EQ(w.gm->buildTowers.size(), 2u);
    w.gm->ShowOptions();
    w.frames(30);
    w.tap("UndoAllButton");
    w.until([&] { return w.gm->buildTowers.empty(); });
    w.seconds(1);
    EXPECT_FALSE(w.options().active_self());
    w.until([&] { return w.offered(); });
    EXPECT_EQ(w.button().towerOrderId, 0) << "the first tower is offered again";
}
