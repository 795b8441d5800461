// The endings: the final ending of level 78, the false ending, the hidden character and
// the pyramid level.
#include "support/play_world.hpp"

#include <set>

#include "audio/sounds.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "scenes/final_level_script.hpp"
#include "scenes/full_screen_tint_script.hpp"
#include "scenes/stoney.hpp"
#include "scenes/stoney_switch_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// Counts at 60 frames a second, so times follow the frames stepped and not the wall clock: 132
// frames are 2.2 s.
float Seconds(int64_t frames) { return static_cast<float>(frames) / 60.0f; }

// The explosions of the final ending, by the frame each appeared in.
struct ExplosionWatch {
    // Must run after each single frame, as watch() does below: the frame stored is the one in
    // which the explosion was first seen, as the world's own count and not yet measured from the
    // win.
    void look(engine::World& world) {
        for (const auto& root : world.roots()) {
            if (root->name() != "TowerExplosion(Clone)" || !root->is_live()) continue;
            // An explosion lives for many frames and is met again in each of them. insert()
            // reports true only for a pointer not yet in the set, so each one is counted once.
            if (seen.insert(root->lifeline().get()).second) {
                // Holding the lifeline keeps its address taken after the explosion is gone.
                // Otherwise a later lifeline could get the same address, be found in `seen` and go
                // uncounted.
                kept.push_back(root->lifeline());
                frames.push_back(world.time().frame_count());
            }
        }
    }
    std::set<const engine::Lifeline*> seen;
    std::vector<std::shared_ptr<engine::Lifeline>> kept;
    std::vector<int64_t> frames;
};

}  // namespace

TEST(FinalEnding, ExplosionsPicturesAndTheSpaceBabyFillTheLastLevelUntilItIsLeftAt68_3Seconds) {
    PlayWorld w;
    w.add_quick("LVL78", 78);
    w.world.scenes().register_scene("END", [](engine::World& world) { world.create_object("TheEnd"); });
    w.open("LVL78");
    w.drag_to(2, 2);
    w.until([&] { return w.gm->tintShown; });
    // The frame of the win is the zero of this test: since() and the times given to watch() are
    // measured from here.
    const int64_t won = w.world.time().frame_count();
    auto since = [&] { return Seconds(w.world.time().frame_count() - won); };
    EXPECT_EQ(w.world.find_object_of_type<FullScreenTintScript>(), nullptr) << "no white cover";
    engine::GameObject& baby = *w.gm->spaceBaby;
    engine::GameObject& picture0 = *w.gm->intermission0;
    engine::GameObject& house = *w.world.find("home");

    ExplosionWatch explosions;
    auto watch = [&](float to) {
        // `to` is a time since the win, not a length, so the calls below must go upwards. The
        // small slack absorbs float rounding, which could otherwise cost one more frame: 1.15 s
        // should end after 69 frames, not 70.
        while (since() < to - 1e-4f) {
            w.frames(1);
            explosions.look(w.world);
        }
    };
    // Most events are caught between two looks. Here the baby must still be hidden after 69 frames
    // and showing after 75, which places its entry near 1.2 s without tying the test to one exact
    // frame.
    watch(1.15f);
    EXPECT_FALSE(baby.active_self());
    watch(1.25f);
    EXPECT_TRUE(baby.active_self());
    EXPECT_TRUE(w.gm->spaceBabyOverlay->active_self());
    EXPECT_TRUE(Sounds::instance->endingbaby->is_playing());
    EXPECT_FLOAT_EQ(Sounds::instance->music->volume, 0);
    EXPECT_FLOAT_EQ(w.gm->powerUpTimeForSceneChange, 68.3f);
    // The same bracket for the house: still there at 2.65 s, gone by 2.75 s, after the first
    // explosion has gone off.
    watch(2.65f);
    EXPECT_TRUE(house.active_self());
    watch(2.75f);
    EXPECT_FALSE(house.active_self());
    ASSERT_FALSE(explosions.frames.empty());
    // The stored frame is an absolute count, so the win is taken off first. The tolerance of 0.04
    // s allows a little over two frames either way.
    EXPECT_NEAR(Seconds(explosions.frames.front() - won), 2.2f, 0.04f);

    watch(10.05f);
    EXPECT_TRUE(picture0.active_self());
    EXPECT_TRUE(picture0.get_component<engine::Animator>()->get_bool("ending"));
    EXPECT_EQ(picture0.get_component<engine::SpriteRenderer>()->sprite->name, "story/ending_0");
    EXPECT_TRUE(w.gm->endingAnimOverlay->active_self());
    watch(10.6f);
    EXPECT_NEAR(baby.transform().local_scale().x, 400, 0.01f);
    watch(13.05f);
    EXPECT_FALSE(picture0.active_self());
    EXPECT_FALSE(w.gm->endingAnimOverlay->active_self());
    EXPECT_FALSE(picture0.get_component<engine::Animator>()->get_bool("ending"));
    // The limits are wide because only a half-transparent overlay is asked for at this moment,
    // neither gone nor solid.
    const float overlay = w.gm->spaceBabyOverlay->get_component<engine::SpriteRenderer>()->color.a;
    EXPECT_GT(overlay, 0.1f);
    EXPECT_LT(overlay, 0.4f);

    watch(40.1f);
    EXPECT_TRUE(w.gm->OkKoniecKonca);
    EXPECT_TRUE(w.gm->intermission2->active_self());
    // Kept to compare with the count at 68.2 s: if the two are equal, no explosion appeared in
    // between.
    const size_t byForty = explosions.frames.size();
    // From 2.2 s to 40 s there are 37.8 s. Even at the longest gap of 0.3 s that makes about 126
    // explosions, so 100 leaves room for the random gaps.
    EXPECT_GT(byForty, 100u);  // one every 0.15 to 0.3 s
    EXPECT_LT(Seconds(explosions.frames.back() - won), 40.02f);
    watch(50.6f);
    EXPECT_NEAR(baby.transform().local_scale().x, 2400, 0.01f);
    EXPECT_NEAR(baby.transform().position().y, -0.35f, 0.01f);
    EXPECT_TRUE(w.gm->intermission3->active_self());
    // The last look before the change of scene, which is due at 68.3 s: nothing may be prepared at
    // 68.2 s, and END must be by 68.4 s.
    watch(68.2f);
    EXPECT_EQ(explosions.frames.size(), byForty) << "none after 40 s";
    EXPECT_FALSE(w.log.contains("Preparing scene 'END'"));
    watch(68.4f);
    EXPECT_TRUE(w.log.contains("Preparing scene 'END'"));
    // The level number has moved on to 79, while the win is stored in the slot of the level just
    // played, 78.
    EXPECT_EQ(w.gm->currentLvl, 79);
    EXPECT_EQ(w.store->towersUsedToWin[78], 1);
    EXPECT_FALSE(w.log.contains("Dej mie"));  // a scene outside the levels shows no year
}

TEST(FalseEnding, TheStarGivesWayToTheNextLevelWhoseTowerATapPlaysOn) {
    PlayWorld w;
    w.add_quick("LVL66", 66);
    w.add_quick("LVL67", 67);
    w.open("LVL66");
    // A camera the scene before left behind goes; the controller stays.
    engine::GameObject& leftOver = w.world.create_object("Main Camera");
    // Marked to outlive a scene change, so the load alone would not remove this camera. If it is
    // gone afterwards, the false ending has cleared it away itself.
    w.world.dont_destroy_on_load(leftOver);
    // The Ref tests false once its object is destroyed, so it can be asked about the camera after
    // the load. The plain reference must not be used from there on.
    engine::Ref<engine::GameObject> leftOverRef(&leftOver);
    w.world.scenes().load("FAKEEND");
    w.frames(2);
    ASSERT_TRUE(w.log.contains("Preparing scene 'FAKEEND'"));
    EXPECT_TRUE(w.log.contains("Nuking root"));
    EXPECT_FALSE(leftOverRef);
    ASSERT_NE(GameManager::instance, nullptr);
    // The false ending is not a level of its own: the number stays at 66 until the tap on the
    // tower asks for 67.
    EXPECT_EQ(w.gm->currentLvl, 66);

    engine::GameObject* tower = w.world.find("TapTower");
    ASSERT_NE(tower, nullptr);
    // Copied once, so that both taps land on the same spot. The only difference between them is
    // whether the star's sky still lies above the tower.
    const engine::Vec3 at = tower->transform().position();
    w.seconds(0.5f);
    EXPECT_TRUE(w.log.contains("Showing end text"));
    // The star's sky lies over the tower and takes the tap: nothing happens.
    w.press(at);
    w.release();
    w.seconds(1);
    EXPECT_FALSE(w.world.scenes().load_pending());
    EXPECT_EQ(w.gm->currentLvl, 66);
    // With the waits above, at least 6.1 s have been stepped since the tower was found. By then
    // the star and its sky are gone and the tower can be reached.
    w.seconds(4.6f);
    EXPECT_TRUE(w.log.contains("Going to painted lvl"));
    EXPECT_FALSE(w.world.find("StarAndBg"));
    w.press(at);
    w.release();
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVL67'"));
    EXPECT_EQ(w.gm->currentLvl, 67);
}

namespace {

// The hidden character stands on (2, 2), above the energy an up tower sends it.
const char* kHiddenLevel = R"(
board = """
.  .  .  .  home
.  .  ?  .  .
.  .  E  .  .
W  .  .  .  .
"""
[settings]
level = 12
towerPrefab1 = "up"
towerPrefab2 = "up"
[house.home]
needs = ["water"]
)";

}  // namespace

TEST(HiddenCharacter, IsRecordedOnceAndWakesLitOnALaterVisit) {
    PlayWorld w;
    w.add_level("LVL12", w.folder.write("LVL12.toml", kHiddenLevel));
    w.open("LVL12");
    Stoney& stoney = *w.world.find_object_of_type<Stoney>();
    EXPECT_FALSE(stoney.get_component<engine::Animator>()->get_bool("powered"));
    // The up tower on the energy tile (2, 1) sends energy to (2, 2), where the figure stands. That
    // is enough to wake it.
    w.build(2, 1);
    EXPECT_TRUE(stoney.activated);
    EXPECT_TRUE(stoney.get_component<engine::Animator>()->get_bool("powered"));
    // The find is stored under the number of the level, here 12.
    EXPECT_EQ(SaveControl::easterGot[12], 1);
    // Powering a figure that is already awake must do nothing more, so the line in the log still
    // counts one.
    stoney.PowerUp();
    EXPECT_EQ(w.log.count("ACTIVATE STONEY"), 1u);

    w.world.scenes().load("LVL12");
    w.frames(2);
    // The figure is looked up again because the load has brought a new one. The `stoney` found
    // earlier belongs to the scene before.
    Stoney& again = *w.world.find_object_of_type<Stoney>();
    // The two flags differ on a later visit: the light comes from the stored find, while
    // `activated` tells only of a waking during this visit.
    EXPECT_FALSE(again.activated);
    EXPECT_TRUE(again.get_component<engine::Animator>()->get_bool("powered"));
}

TEST(HiddenCharacter, StaysHiddenUnlessTheOpulixFlagIsSet) {
    {
        PlayWorld w;
        // Set once the world is built but before the level opens, so that the level's figure comes
        // up under the changed flag.
        GameManager::IS_OPULIX = false;
        w.add_level("LVL12", w.folder.write("LVL12.toml", kHiddenLevel));
        w.open("LVL12");
        // The argument `true` lets the search return inactive objects. The figure is there but
        // switched off, and it is its active state that is tested.
        Stoney* stoney = w.world.find_object_of_type<Stoney>(true);
        ASSERT_NE(stoney, nullptr);
        EXPECT_FALSE(stoney->game_object().active_self());
    }
    // The flag belongs to the class and not to the world, so it outlives the block above and is
    // put back for the tests that follow.
    GameManager::IS_OPULIX = true;
}

TEST(Pyramid, OpensOnlyWithAllFourHiddenCharactersFound) {
    for (int found : {3, 4}) {
        SCOPED_TRACE(found);
        PlayWorld w;
        // Fills the slots of the first `found` levels in easterLevels, before the scene opens.
        // With 3 the last figure stays unlit, the nearest case to success that must still fail.
        for (int i = 0; i < found; ++i) SaveControl::easterGot[static_cast<size_t>(w.store->easterLevels[i])] = 1;
        w.open("FINAL");
        FinalLevelScript& pyramid = *w.world.find_object_of_type<FinalLevelScript>();
        EXPECT_EQ(pyramid.allDone, found == 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(pyramid.ss[i]->get_component<engine::Animator>()->get_bool("powered"), i < found) << i;
        }
        auto* sw = w.world.find_object_of_type<StoneySwitchScript>();
        ASSERT_NE(sw, nullptr);
        // The serial goes up with each play, so comparing it with the value from before shows
        // whether the sound started, even if it has ended since. With four found it must grow by
        // one, with three not at all.
        const uint64_t moves = Sounds::instance->movepyramid->play_serial();
        w.build(2, 0);
        w.seconds(0.2f);
        // The switch itself lights in both cases; only the pyramid's answer depends on the number
        // found.
        EXPECT_TRUE(sw->get_component<engine::Animator>()->get_bool("powered"));
        EXPECT_EQ(w.log.contains("odpal animacje tutaj final, nic wiecej"), found == 4);
        EXPECT_EQ(pyramid.get_component<engine::Animator>()->get_bool("done"), found == 4);
        EXPECT_EQ(Sounds::instance->movepyramid->play_serial(), moves + (found == 4 ? 1 : 0));
        // Read 0.2 s after the build, before the closing sound is due. That sound must then come
        // within the next 1.5 s.
        const uint64_t done = Sounds::instance->movepyramidDone->play_serial();
        w.seconds(1.5f);
        EXPECT_EQ(Sounds::instance->movepyramidDone->play_serial(), done + (found == 4 ? 1 : 0));
        // The figures light only from what the store holds: none is recorded here.
        EXPECT_LT(SaveControl::easterGot[79], 1);
        // Powering the switch again must not start the ending a second time. The log line may
        // stand there once with four found and not at all with three, hence at most one.
        sw->PowerUp();
        w.seconds(0.2f);
        EXPECT_LE(w.log.count("odpal animacje tutaj final, nic wiecej"), 1u);
    }
}
