// The ambient and highlight pieces are placed in the scenes: motes over every level's
// ground, crystal clusters in the warp zones, twinkling stars behind the end screen's
// text, the loading bar's flash, the full-screen key on computers only, and the drag
// tutorial's hand on the art's pixel grid.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "effects/flash_sprite_script.hpp"
#include "effects/ground_spawner.hpp"
#include "effects/random_crystal_cluster.hpp"
#include "effects/slider_fill_script.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "support/play_world.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// The motes standing now: the children of the spawner's object.
int Motes(engine::World& world) {
    auto* spawner = world.find_object_of_type<GroundSpawner>();
    // A world without a spawner counts as zero motes, so the test below asserts that the spawner
    // exists before it trusts any count.
    return spawner ? static_cast<int>(spawner->game_object().child_count()) : 0;
}

}  // namespace

TEST(LivingScenes, EveryLevelsGroundGivesOffMotesThatGoAgain) {
    PlayWorld w;
    w.open("LVL3");
    ASSERT_NE(w.world.find_object_of_type<GroundSpawner>(), nullptr);
    // Only rises from one frame to the next add to seen: counts of 1, 3, 2, 3 add 1 + 2 + 0 + 1 =
    // 4. A mote that appears in the same frame as another goes leaves the count level and is
    // missed, so seen can fall short but never run over.
    int most = 0, seen = 0, before = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        w.frames(1);
        const int now = Motes(w.world);
        if (now > before) seen += now - before;
        before = now;
        most = std::max(most, now);
    }
    EXPECT_GT(seen, 3) << "about one in three tries in twenty seconds";
    EXPECT_LE(most, 4) << "each goes after a second or so";
}

TEST(LivingScenes, AWarpZoneGrowsCrystalClustersOfMixedLooksOutOfStep) {
    PlayWorld w;
    w.open("LVLwarp1");
    w.frames(2);
    int clusters = 0;
    std::set<std::string> looks;
    // Sets drop duplicates, so their sizes are the numbers of distinct looks and start offsets
    // over all the clusters.
    std::set<float> offsets;
    w.world.for_each_object([&](engine::GameObject& o) {
        if (!o.get_component<RandomCrystalCluster>()) return;
        ++clusters;
        EXPECT_GE(o.child_count(), 4u);
        EXPECT_LT(o.child_count(), 8u);
        for (size_t i = 0; i < o.child_count(); ++i) {
            auto* an = o.child(i)->get_component<engine::Animator>();
            // Inside the lambda a failed ASSERT returns from this one call only, so the walk goes
            // on to the next object; it still keeps the null animator from being used below.
            ASSERT_NE(an, nullptr);
            looks.insert(an->current_clip()->name);
            offsets.insert(an->get_float("offset"));
        }
    });
    EXPECT_EQ(clusters, 4);
    EXPECT_GE(looks.size(), 2u) << "crystals of more than one shape";
    // Four clusters of 4 to 7 crystals make 16 to 28 in all, so asking for more than 10 distinct
    // offsets leaves room for a few that coincide.
    EXPECT_GT(offsets.size(), 10u) << "out of step";
}

TEST(LivingScenes, OtherLevelsGrowNoCrystals) {
    PlayWorld w;
    w.open("LVL3");
    EXPECT_EQ(w.world.find_object_of_type<RandomCrystalCluster>(), nullptr);
}

TEST(LivingScenes, TheEndScreensStarsTwinkleBehindItsText) {
    PlayWorld w;
    w.open("LVL3");
    ASSERT_TRUE(w.world.scenes().load_now(w.world, "END"));
    w.frames(2);
    // Gathered after END is loaded, so the pointers are to that scene's objects; they are used
    // only while it stays open.
    std::vector<FlashSpriteScript*> groups;
    w.world.for_each_object([&](engine::GameObject& o) {
        if (auto* f = o.get_component<FlashSpriteScript>()) groups.push_back(f);
    });
    ASSERT_GE(groups.size(), 2u);
    const int text = engine::sorting_layer_index("GUI");
    std::set<float> alphas;
    for (int i = 0; i < 120; ++i) {
        w.frames(1);
        for (auto* g : groups) {
            EXPECT_TRUE(g->flashEnabled);
            for (auto& s : g->sprites) {
                ASSERT_TRUE(s);
                EXPECT_LT(engine::sorting_layer_index(s->sorting_layer), text) << "behind the text";
                alphas.insert(s->color.a);
            }
        }
    }
    // The set pools every sprite of every group over 120 frames and compares exactly, so all stars
    // must share the same two alphas. A smooth fade, or one star with a level of its own, would
    // add a third value.
    EXPECT_EQ(alphas.size(), 2u) << "each star dims and shines";
}

TEST(LivingScenes, TheLoadingBarFlashesAsTheLoadGoesOn) {
    PlayWorld w;
    w.open("main");
    auto* flash = w.world.find_object_of_type<SliderFillScript>();
    ASSERT_NE(flash, nullptr);
    float brightest = 0;
    // The bar can go away when the load ends, so it is looked up again before and after each frame
    // instead of keeping the first pointer. The peak is kept because the flash may have faded by
    // the last frame.
    for (int i = 0; i < 30 && w.world.find_object_of_type<SliderFillScript>(); ++i) {
        w.frames(1);
        if (auto* f = w.world.find_object_of_type<SliderFillScript>()) brightest = std::max(brightest, f->mix);
    }
    EXPECT_GT(brightest, 0.1f);
}

TEST(LivingScenes, TheFullScreenKeyShowsOnComputersOnly) {
    for (engine::Platform platform : {engine::Platform::linux_desktop, engine::Platform::android}) {
        PlayWorld w(platform);
        w.open("LVL3");
        w.gm->ShowOptions();
        w.frames(2);
        SCOPED_TRACE(platform == engine::Platform::android ? "phone" : "computer");
        // The key has to exist on both platforms; on the phone it is merely inactive, which is why
        // presence and active state are checked apart.
        engine::GameObject* key = w.gm->optionsMenu->find_child("FullScreenKey");
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->active_self(), platform == engine::Platform::linux_desktop);
    }
}

TEST(LivingScenes, TheTutorialsHandMovesOnTheArtsPixelGrid) {
    PlayWorld w;
    w.open("LVL0");
    w.seconds(6);
    ASSERT_TRUE(w.gm->towerDragTutorialInstance);
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        const engine::Vec3 p = w.gm->towerDragTutorialInstance->find_child("Hand")->transform().position();
        // One art pixel is 1/20 = 0.05 units, so a position on the grid times 20 is a whole
        // number: 1.35 gives 27 and passes, 1.37 gives 27.4 and fails.
        EXPECT_NEAR(p.x * 20, std::round(p.x * 20), 1e-3f);
        EXPECT_NEAR(p.y * 20, std::round(p.y * 20), 1e-3f);
    }
}
