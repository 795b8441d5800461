// Cells, lookups and the content queries of tiles.
#include "support/level_world.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "pieces/mine_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

// The cell size is 1.2, with column 0 starting at x = -2.9 and row 0 at y = -2.5. The tests below
// rely on this mapping and on lookups that take the column first.
TEST(BoardGrid, WorldPositionsFallIntoCellsBySinglePrecisionFloor) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    // 3.0 gives (3.0 + 2.9) / 1.2 = 4.92 and so column 4, while 3.2 gives 5.08 and column 5, one
    // past the last, so the result is not clamped to the board. -2.91 must give -1: truncating
    // toward zero would put it in column 0.
    struct Case {
        float value;
        int x, y;
    } cases[] = {{-2.9f, 0, 0}, {-2.91f, -1, 0}, {3.0f, 4, 0}, {3.2f, 5, 0}};
    for (auto c : cases) EXPECT_EQ(w.board->GridX(c.value), c.x) << c.value;
    EXPECT_EQ(w.board->GridY(-2.5f), 0);
    // 2.2 gives 4.7 / 1.2 = 3.92 and row 3, the top one. 2.4 gives 4.08 and row 4, which is
    // already off the board.
    EXPECT_EQ(w.board->GridY(2.2f), 3);
    EXPECT_EQ(w.board->GridY(2.4f), 4);
    // Every tile stands on the centre of its cell.
    for (int x = 0; x < 5; ++x) {
        for (int y = 0; y < 4; ++y) {
            const auto p = w.tile(x, y).game_object().transform().position();
            EXPECT_NEAR(p.x, -2.9f + 1.2f * (x + 0.5f), 1e-5f);
            EXPECT_NEAR(p.y, -2.5f + 1.2f * (y + 0.5f), 1e-5f);
            // A centre lies 0.6 from each edge of its cell, so small rounding errors in the
            // position cannot push it into a neighbour.
            EXPECT_EQ(w.board->GridX(p.x), x);
            EXPECT_EQ(w.board->GridY(p.y), y);
        }
    }
}

TEST(BoardGrid, WrappingLookupsReachOneBoardWidthOnlyAndOnlyOnLoopingBoards) {
    {
        LevelWorld loop;
        loop.load(fixture("loop.toml"));
        Tileset& b = *loop.board;
        // An index off the board is moved by one board size: -1 + 5 = 4 and 5 - 5 = 0 for columns,
        // -1 + 4 = 3 for rows.
        EXPECT_EQ(b.GetTileAt(-1, 2, true), &loop.tile(4, 2));
        EXPECT_EQ(b.GetTileAt(5, 0, true), &loop.tile(0, 0));
        EXPECT_EQ(b.GetTileAt(2, -1, true), &loop.tile(2, 3));
        // The caller has to ask for wrapping too; a looping board alone does not wrap.
        EXPECT_EQ(b.GetTileAt(-1, 2, false), nullptr);
        // -6 + 5 = -1 is still off the board, and no second width is added.
        EXPECT_EQ(b.GetTileAt(-6, 0, true), nullptr);
    }

    LevelWorld flat;
    flat.load(fixture("queries.toml"));
    // Here the flag is true but the board does not loop, so the same cell that wrapped above gives
    // null.
    EXPECT_EQ(flat.board->GetTileAt(-1, 2, true), nullptr);
    EXPECT_EQ(flat.board->GetTileAt(5, 0, true), nullptr);
}

TEST(BoardGrid, TilesKeepTheirIdentityAndRowsInLayoutOrder) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    ASSERT_EQ(w.board->tiles.size(), 4u);
    ASSERT_EQ(w.board->allTiles.size(), 20u);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 5; ++c) {
            // The stored layout is row first, while w.tile takes the column first, hence the
            // swapped r and c in the comparison.
            engine::GameObject* o = w.board->tiles[r].row[c].get();
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(o->get_component<Tile>(), &w.tile(c, r));
        }
    }
}

TEST(BoardGrid, EarlyLookupInitialisesOnceAndPrePlacedTowersAttachOnce) {
    LevelWorld w;
    // With 0 the load returns before the board has initialised, which the assertion below makes
    // sure of.
    w.load(fixture("queries.toml"), 0);
    ASSERT_FALSE(w.board->initialized);
    // This lookup does the initialising itself, and the pre-placed tower is attached by the time
    // it returns.
    Tile* strawberryTile = w.board->GetTileAt(1, 1, false);
    ASSERT_NE(strawberryTile, nullptr);
    EXPECT_TRUE(w.board->initialized);
    auto* arc = w.world.find("arc")->get_component<TowerScript>();
    EXPECT_TRUE(arc->isAttachedToTile);
    EXPECT_FALSE(arc->playerTower);
    // A pre-placed tower powers its pattern at once, without staggering.
    EXPECT_EQ(strawberryTile->powerLvl, 1);
    // The board's regular start now runs on a board that is already initialised. It must not
    // attach the tower a second time, which would log the message checked here.
    w.frames(2);
    EXPECT_EQ(w.log.count("Already attached to tile"), 0u);
    // The board's own first frame ran the per-tile step again: the tile's power level
    // is what its own fields give.
    EXPECT_EQ(strawberryTile->powerLvl, 0);
    EXPECT_EQ(&w.tile(0, 0), arc->getTile());
}

TEST(BoardGrid, PrePlacedTowersOfKindsThreeToFiveStandIdle) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    auto* flat = w.world.find("flat")->get_component<TowerScript>();
    EXPECT_FALSE(flat->isAttachedToTile);
    EXPECT_FALSE(flat->playerTower);
    EXPECT_EQ(w.tile(3, 1).powerLvl, 0);  // above it: the mine stays unpowered
    EXPECT_FALSE(w.tile(3, 1).GetMine()->houseScript->powered);
    // The tile counts the tower it holds even though isAttachedToTile is false, so HasTower says
    // nothing about attachment.
    EXPECT_TRUE(w.tile(3, 0).HasTower());
}

TEST(BoardGrid, ContentQueriesReadTheChildrenByTagNameAndComponent) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    EXPECT_TRUE(w.tile(0, 3).HasEnergyField());
    EXPECT_TRUE(w.tile(1, 3).HasWaterField());
    EXPECT_FALSE(w.tile(1, 3).HasEnergyField());
    EXPECT_TRUE(w.tile(2, 3).HasHouse());
    EXPECT_TRUE(w.tile(3, 3).HasRocks());
    EXPECT_TRUE(w.tile(4, 3).HasToggles());
    EXPECT_TRUE(w.tile(4, 3).HasRocks());       // raised
    EXPECT_TRUE(w.tile(1, 2).HasToggles());
    EXPECT_FALSE(w.tile(1, 2).HasRocks());      // lowered
    // An enemy's tile answers both this query and HasRocks, so the two are not exclusive.
    EXPECT_NE(w.tile(3, 2).GetEnemy(), nullptr);
    EXPECT_TRUE(w.tile(3, 2).HasRocks());
    EXPECT_TRUE(w.tile(0, 1).HasCreep());
    EXPECT_NE(w.tile(1, 1).GetStrawberry(), nullptr);
    EXPECT_NE(w.tile(3, 1).GetMine(), nullptr);
    EXPECT_NE(w.tile(0, 0).GetTower(), nullptr);
    EXPECT_EQ(w.tile(2, 2).GetTower(), nullptr);
    // In order: house, rocks, raised toggle rocks, enemy, creep, mine and tower. One of these is
    // enough to block a tile.
    for (auto [x, y] : {std::pair{2, 3}, {3, 3}, {4, 3}, {3, 2}, {0, 1}, {3, 1}, {0, 0}}) {
        EXPECT_TRUE(w.tile(x, y).IsBlocked()) << x << "," << y;
    }
    // The energy field at (0, 3), the lowered toggle rocks at (1, 2) and the strawberry at (1, 1)
    // do not block.
    for (auto [x, y] : {std::pair{0, 3}, {1, 2}, {2, 2}, {1, 1}, {2, 1}}) {
        EXPECT_FALSE(w.tile(x, y).IsBlocked()) << x << "," << y;
    }
    // Tiles holding a house, rocks or a tower hide their own ground.
    EXPECT_FALSE(w.tile(2, 3)._spriterenderer->enabled());
    EXPECT_TRUE(w.tile(2, 2)._spriterenderer->enabled());
}

TEST(BoardGrid, FieldQueriesStopAtTheFirstFieldEvenWhenItIsInactive) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    Tile& t = w.tile(2, 2);
    auto& first = w.world.instantiate(*w.content->templates.crystal, &t.game_object());
    auto& second = w.world.instantiate(*w.content->templates.crystal, &t.game_object());
    // Only the first field is switched off; the second stays active, so a search that skipped
    // inactive children would find it and answer true.
    first.set_active(false);
    EXPECT_FALSE(t.HasEnergyField());
    EXPECT_EQ(t.resource.get(), &first);
    EXPECT_EQ(t.GetResource(), &first);
    (void)second;
}

TEST(BoardGrid, BlockingCountsActiveChildrenOnly) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    const auto& t = w.content->templates;
    Tile& a = w.tile(2, 2);
    w.world.instantiate(*t.house, &a.game_object()).set_active(false);
    EXPECT_FALSE(a.IsBlocked());
    // The active worm body blocks although the inactive house came first, so an inactive child
    // does not settle the answer.
    w.world.instantiate(*t.wormBody, &a.game_object());
    EXPECT_TRUE(a.IsBlocked());

    // A second tile is needed because the first is now blocked by the worm body.
    Tile& b = w.tile(4, 2);
    w.world.instantiate(*t.rocks, &b.game_object()).set_active(false);
    EXPECT_FALSE(b.IsBlocked());
}

TEST(BoardGrid, TilesPrintTheirCellAndActivity) {
    LevelWorld w;
    w.load(fixture("queries.toml"));
    // The column comes first and the flag is capitalised. The shift tests match this exact text
    // inside log messages.
    EXPECT_EQ(w.tile(2, 3).ToString(), "Tile{[2,3], active=True}");
    EXPECT_EQ(w.tile(0, 2).ToString(), "Tile{[0,2], active=False}");
}

TEST(BoardGrid, ABoardWithoutLevelSettingsLogsAndDoesNotWrap) {
    LevelWorld w;
    // The scene is loaded by hand so that the settings object can be removed before the first
    // frame. The fixture is the one whose board wraps in the lookup test, so the missing wrap here
    // comes from the missing settings.
    content::register_level_scene(w.world, "Level", fixture("loop.toml"), w.content);
    ASSERT_TRUE(w.world.scenes().load_now(w.world, "Level"));
    w.world.destroy_immediate(*w.world.find_with_tag("LVLmanager"));
    w.bind();
    w.frames(1);
    // The spelling has to match the logged message letter for letter.
    EXPECT_TRUE(w.log.contains("Mising LVLsettings"));
    EXPECT_FALSE(w.board->edgeLoop);
    EXPECT_EQ(w.board->GetTileAt(-1, 0, true), nullptr);
}
