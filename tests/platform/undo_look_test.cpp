// Taking back a shifting tower leaves its tile as it was drawn before the tower came: the
// tile's own stone, not the sunken plot of a tile that holds something, and the normal
// look of its resource.
#include <gtest/gtest.h>

#include <string>

#include "effects/ground_spawner.hpp"
#include "frame_capture.hpp"
#include "support/play_world.hpp"

using qx::testing::DrawFrame;
using qx::testing::FramePixels;
using qx::testing::Pixel;
using qx::testing::PlayWorld;

namespace {

// The pixels of the tile at (x, y), a row of RGB a frame row: all of its art but the
// outermost ring, whose clear corners show the ground (and the clouds' shadows on it).
std::string TilePixels(PlayWorld& w, int x, int y) {
    const FramePixels f = DrawFrame(w.world);
    const engine::Vec3 c = w.cell(x, y);
    std::string out;
    const float step = f.view.height / static_cast<float>(f.height);
    const float half = 0.6f - 0.05f;  // a tile is 24 art pixels of 0.05 units
    for (float py = c.y - half + step / 2; py < c.y + half; py += step)
        for (float px = c.x - half + step / 2; px < c.x + half; px += step) {
            const Pixel p = f.at_world({px, py});
            out += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
        }
    return out;
}

}  // namespace

TEST(UndoLook, UndoingAShiftingTowerGivesTheTileBackItsPixels) {
    struct Case {
        const char* level;
        int x, y;
    };
    for (const Case c : {Case{"LVL7", 2, 2}, Case{"LVL8", 2, 1}}) {
        SCOPED_TRACE(c.level);
        PlayWorld w;
        w.open(c.level);
        // The ground's motes drift over the board at random: only the tile is compared.
        if (auto* motes = w.world.find_object_of_type<qx::GroundSpawner>()) w.world.destroy_immediate(motes->game_object());
        w.until([&] { return w.offered(); });
        const std::string before = TilePixels(w, c.x, c.y);

        w.build(c.x, c.y);
        EXPECT_NE(TilePixels(w, c.x, c.y), before) << "a tower stands there";
        w.tap_restart();
        w.frames(2);  // the tower is flying back to the button
        engine::GameObject* energy = w.tile(c.x, c.y).GetResource();
        ASSERT_NE(energy, nullptr);
        EXPECT_TRUE(energy->find_child("Normal")->active_self()) << "the resource looks as without a tower at once";
        w.until([&] { return !w.gm->TurnInProgress() && w.gm->restartButtonLockTimer <= 0; });
        w.seconds(2);
        EXPECT_TRUE(TilePixels(w, c.x, c.y) == before) << "the tile is drawn as before the tower came";
    }
}
