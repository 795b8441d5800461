// Warp zones: the switch and its portal, the jump, the badge of a won warp zone, the
// introduction of the switches and the drifting decorations.
#include "support/play_world.hpp"

#include "engine/render/animator.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/timeline_player.hpp"
#include "engine/tween/tween_manager.hpp"
#include "scenes/full_screen_transition.hpp"
#include "scenes/switch_cutscene_script.hpp"
#include "scenes/teleporter_script.hpp"
#include "scenes/warp_script.hpp"
#include "scenes/warp_switch.hpp"
#include "scenes/warp_zone_done_anim_script.hpp"

using namespace qx;
using qx::testing::PlayWorld;

namespace {

// The switch p (2, 3) needs energy and water: the up tower on (2, 1) brings the energy,
// the side tower on the water (3, 3) the water; the third tower is for the portal. The
// house in the corner keeps the level from being won.
std::string SwitchLevel(int level, bool forced) {
    // The rows run from the top down and y counts from the bottom, so the `p` in the first of four
    // rows stands on (2, 3). The flag and the level number are written into the text, as they are
    // what the tests vary.
    return R"(
board = """
.     .  p  W  .
.     .  .  .  .
.     .  E  .  .
home  .  .  .  .
"""
[house.home]
needs = ["water"]
[warp.p]
warpZoneNumber = 3
needs = ["energy", "water"]
forceSwitchEnabled = )" +
           std::string(forced ? "true" : "false") + R"(
[settings]
towerPrefab1 = "up"
towerPrefab2 = "side"
towerPrefab3 = "arc"
level = )" + std::to_string(level) +
           "\n";
}

void OpenSwitchLevel(PlayWorld& w, int level, bool forced = true) {
    w.add_level("LVL" + std::to_string(level), w.folder.write("switch.toml", SwitchLevel(level, forced)));
    // The portal's warpZoneNumber is 3, so its jump asks for the scene "LVLwarp3", which therefore
    // has to be known before a test can follow it.
    w.add_quick("LVLwarp3", 90);
    w.open("LVL" + std::to_string(level));
}

// The switch may be hidden, so inactive objects are searched too.
WarpSwitch& Switch(PlayWorld& w) { return *w.world.find_object_of_type<WarpSwitch>(true); }
// Null until the switch has opened its portal on this tile.
WarpScript* Portal(PlayWorld& w) { return w.tile(2, 3).GetWarp(); }

}  // namespace

TEST(WarpSwitch, OpensItsPortalOnlyOnceItsHouseIsSuppliedAndOnlyOnce) {
    PlayWorld w;
    OpenSwitchLevel(w, 12);
    WarpSwitch& sw = Switch(w);
    // Energy alone is one of the two needs: it raises powerLvl to 1, but opens nothing until the
    // water comes.
    w.build(2, 1);
    EXPECT_EQ(sw.hs->currentResources.size(), 1u);
    EXPECT_FALSE(sw.activated);
    EXPECT_EQ(Portal(w), nullptr);
    EXPECT_EQ(sw.animator->get_integer("powerLvl"), 1);
    w.drag_to(3, 3);
    w.until([&] { return sw.activated; });
    ASSERT_NE(Portal(w), nullptr);
    EXPECT_EQ(Portal(w)->warpZoneNumber, 3);
    // The switch gives up its place to the portal by going inactive. It is not destroyed, so `sw`
    // can still be used below.
    EXPECT_FALSE(sw.game_object().active_self());
    // The resource is still on the tile when the portal opens and goes a little later, hence the
    // two looks 0.2 s apart.
    EXPECT_NE(w.tile(2, 3).GetResource(), nullptr);
    w.seconds(0.2f);
    EXPECT_EQ(w.tile(2, 3).GetResource(), nullptr);  // the portal takes the tile's resource
    // Called by hand on a switch that has already opened. The portals on the tile are then
    // counted, and a second one would make the sum 2.
    sw.PowerChange();
    int portals = 0;
    for (const auto& c : w.tile(2, 3).game_object().children()) portals += c->get_component<WarpScript>() != nullptr;
    EXPECT_EQ(portals, 1);
}

TEST(WarpSwitch, TheJumpToTheWarpZoneComes2_5SecondsAfterBuildingOnThePortalWithoutATurn) {
    PlayWorld w;
    OpenSwitchLevel(w, 12);
    w.build(2, 1);
    w.build(3, 3);
    ASSERT_NE(Portal(w), nullptr);
    const int turns = w.gm->turnId;
    auto& transition = *w.gm->get_component<FullScreenTransition>();
    w.drag_to(2, 3);  // a tower dropped on a portal goes in at once
    const int64_t built = w.world.time().frame_count();
    w.frames(30);
    EXPECT_EQ(w.gm->turnId, turns);
    EXPECT_TRUE(Portal(w)->get_component<engine::Animator>()->get_bool("active"));
    EXPECT_TRUE(transition.enabled());
    // With the 30 frames above, 0.95 s have passed since the tower was dropped. The pass is on,
    // but the cover has not begun to close.
    w.seconds(0.45f);
    EXPECT_FLOAT_EQ(transition.cutoffMix, 0);
    EXPECT_FALSE(w.log.contains("Warping to LVLwarp3"));
    w.until([&] { return w.log.contains("Warping to LVLwarp3"); }, 3);
    // Counted in frames from the drop. The tolerance of 0.05 s is three frames.
    EXPECT_NEAR(static_cast<float>(w.world.time().frame_count() - built) / 60, 2.5f, 0.05f);
    EXPECT_FALSE(w.log.contains("Next turn 2"));
    EXPECT_EQ(w.gm->turnId, 0);  // the warp zone's own preparation
    EXPECT_TRUE(w.gm->warpzone);
    // Inside the warp zone currentLvl keeps the number of the level the switch is in. That is how
    // play finds its way back and where the win is recorded.
    EXPECT_EQ(w.gm->currentLvl, 12);
    EXPECT_TRUE(w.log.contains("Preparing scene 'LVLwarp3'"));
    EXPECT_TRUE(transition.enabled());
    w.seconds(1.1f);
    EXPECT_FALSE(transition.enabled());  // uncovered a second after the jump
}

TEST(WarpSwitch, AWonWarpZoneShowsItsBadgeOnTheSwitch) {
    for (bool won : {false, true}) {
        SCOPED_TRACE(won);
        PlayWorld w;
        // The slot is that of the level holding the switch, 12, and not the warp zone's number 3.
        // It is set before the level opens, because the switch decides on its badge as it comes
        // up.
        SaveControl::warpGot[12] = won ? 1 : 0;
        OpenSwitchLevel(w, 12);
        WarpSwitch& sw = Switch(w);
        ASSERT_TRUE(sw.iconDone);
        EXPECT_EQ(sw.iconDone->parent(), &sw.game_object());
        EXPECT_EQ(sw.iconDone->transform().local_position(), (engine::Vec3{0.02f, 0.6f, 0}));
        EXPECT_EQ(sw.iconDone->active_self(), won);
    }
}

TEST(WarpSwitch, ASwitchStaysHiddenUntilSwitchesAreIntroducedUnlessForced) {
    for (bool forced : {false, true}) {
        SCOPED_TRACE(forced);
        PlayWorld w;
        OpenSwitchLevel(w, 12, forced);  // below the introduction's lowest level
        w.frames(1);
        // At level 12 no introduction can reveal the switch, so only the forced flag decides
        // whether it shows.
        EXPECT_EQ(Switch(w).game_object().active_self(), forced);
    }
}

TEST(WarpBadge, TheBadgeOfAWonWarpZoneFliesOnRealTime) {
    engine::World world;
    engine::GameObject& badge = world.create_object("Badge");
    auto& flight = badge.add_component<WarpZoneDoneAnimScript>();
    // World time runs at half speed to tell the two clocks apart. If the flight followed world
    // time, 48 frames would bring it only to 0.4 s and the swell would not have ended.
    world.time().set_time_scale(0.5f);
    flight.Do();
    EXPECT_EQ(badge.transform().local_scale(), (engine::Vec3{0, 0, 0}));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) world.step(engine::World::kHeadlessFrame);
    };
    frames(48);  // 0.8 s: the swell to 2 has ended
    EXPECT_NEAR(badge.transform().local_scale().x, 2, 0.02f);
    EXPECT_NEAR(badge.transform().local_position().y, 0.5f, 0.01f);
    // 48 + 162 = 210 frames, or 3.5 s. The badge is below its start but still active, and four
    // frames later it must have switched itself off.
    frames(162);  // 3.5 s: falling away
    EXPECT_LT(badge.transform().local_position().y, 0);
    EXPECT_TRUE(badge.active_self());
    frames(4);
    EXPECT_FALSE(badge.active_self());
}

TEST(WarpIntroduction, ALevelBelowTheLowestWarpLevelNeverPlaysIt) {
    PlayWorld w;
    // One below the lowest level, 20, and not forced. Neither the cutscene nor the stored
    // unlocking may happen here, and the switch stays hidden.
    OpenSwitchLevel(w, 19, false);
    w.seconds(2);
    EXPECT_EQ(w.world.find_object_of_type<SwitchCutsceneScript>(true), nullptr);
    EXPECT_FALSE(w.store->warpSwitchesUnlocked);
    EXPECT_FALSE(Switch(w).game_object().active_self());
}

TEST(WarpIntroduction, BindsTheLevelsBoardAndSwitchAndDropsTheSwitchIn) {
    PlayWorld w;
    // Level 20 is the first that may play the introduction. The switch is not forced, so if it
    // shows, the introduction has revealed it.
    OpenSwitchLevel(w, 20, false);
    auto* cutscene = w.world.find_object_of_type<SwitchCutsceneScript>(true);
    ASSERT_NE(cutscene, nullptr);
    // The unlocking is stored as the level opens and does not wait for the cutscene to be watched
    // to its end.
    EXPECT_TRUE(w.store->warpSwitchesUnlocked);
    w.frames(1);
    for (auto* sr : cutscene->uiMask->get_components_in_children<engine::SpriteRenderer>(true)) {
        EXPECT_EQ(sr->color, w.gm->ambientColor);
    }
    WarpSwitch& sw = Switch(w);
    auto& timeline = *cutscene->director->get_component<engine::TimelinePlayer>();
    // The timeline names its tracks, and the cutscene has to tie them to the board and switch of
    // the level that is open. Otherwise it would not move the pieces the player sees.
    EXPECT_EQ(timeline.binding("CurrentTilesetActivation"), &w.board().game_object());
    EXPECT_EQ(timeline.binding("CurrentTilesetWarp"), &sw.game_object());
    EXPECT_TRUE(sw.game_object().active_self());  // revealed for good
    // The start is due about 1.5 s after opening: not ready at 1.4 s, playing at 1.6 s. The
    // request in shouldStartCutscene is used up by then, so it cannot start twice.
    w.seconds(1.4f);
    EXPECT_FALSE(cutscene->readyToStart);
    EXPECT_FALSE(cutscene->director->active_self());
    w.seconds(0.2f);
    EXPECT_TRUE(cutscene->readyToStart);
    EXPECT_FALSE(cutscene->shouldStartCutscene);
    EXPECT_TRUE(cutscene->director->active_self());
    EXPECT_TRUE(timeline.is_playing());
    EXPECT_TRUE(sw.animator->get_bool("waitForSpawn"));  // hidden, to drop in
    // The landing falls between this look and the one 0.1 s later. The wait ends, dust appears on
    // the switch and the camera shake begins, all within that short span.
    w.seconds(2.4f);
    EXPECT_TRUE(sw.animator->get_bool("waitForSpawn"));
    w.seconds(0.1f);
    EXPECT_FALSE(sw.animator->get_bool("waitForSpawn"));
    EXPECT_NE(sw.game_object().find_child("TowerDust(Clone)"), nullptr);
    EXPECT_GT(GameManager::shakePower, 0.01f);
    // When it is over, the cutscene removes itself and must leave the level's board active for
    // play.
    w.seconds(1.6f);
    EXPECT_EQ(w.world.find_object_of_type<SwitchCutsceneScript>(true), nullptr);
    EXPECT_TRUE(w.board().game_object().active_self());
}

TEST(Teleporter, DriftsRoundItsPathAndSaysWhatItLacks) {
    engine::LogCapture log;
    engine::World world;
    engine::GameObject& lost = world.create_object("Lost");
    // Three objects each show one case: "Lost" has an animator but no path, "Stiff" a path but no
    // animator, and "Mote" has both. Only the last one may drift.
    lost.add_component<engine::Animator>();
    lost.add_component<TeleporterScript>();
    engine::GameObject& stiff = world.create_object("Stiff");
    engine::GameObject& point = world.create_object("Point");
    point.transform().set_position({2, 1, 0});
    stiff.add_component<TeleporterScript>().path = {engine::Ref<engine::GameObject>(&point)};
    engine::GameObject& mote = world.create_object("Mote");
    auto& animator = mote.add_component<engine::Animator>();
    mote.add_component<TeleporterScript>().path = {engine::Ref<engine::GameObject>(&point)};
    world.step(engine::World::kHeadlessFrame);
    EXPECT_TRUE(log.contains("Missing path!"));
    EXPECT_TRUE(log.contains("Missing animator for random animation"));
    // Without an animator the object does not take up its path at all: it stays at the origin
    // although its point is at (2, 1, 0).
    EXPECT_EQ(stiff.transform().position(), (engine::Vec3{0, 0, 0}));
    // The idle animation is drawn at random, so only its range of 0 to 2 can be tested.
    const int idle = animator.get_integer("idle");
    EXPECT_GE(idle, 0);
    EXPECT_LE(idle, 2);
    // With one way point it moves onto the point it stands on, again and again.
    for (int i = 0; i < 60 * 80; ++i) {
        world.step(engine::World::kHeadlessFrame);
        // Checked on every one of 4800 frames, or 80 s. A path of one point has no length, and a
        // single bad position along it, such as a division by that length might give, would show
        // here.
        ASSERT_EQ(mote.transform().position(), (engine::Vec3{2, 1, 0})) << "frame " << i;
    }
    // The tween is still running after all that time, so the drift starts again whenever a round
    // is done.
    EXPECT_TRUE(world.tweens().is_tweening(&mote));
}

TEST(WarpSwitch, AWonWarpZoneSendsItsBadgeFlyingAndPlayGoesBackToTheSwitchsLevel) {
    PlayWorld w;
    w.add_quick("LVL30", 30);
    w.add_quick("LVLwarp3", 90);
    w.open("LVL30");
    // Jumps straight from level 30 into warp zone 3, without a switch or a portal. Level 30 is
    // therefore the one to return to.
    GameManager::JumpWarp(3);
    w.frames(1);
    ASSERT_TRUE(w.gm->warpzone);
    engine::GameObject& badge = *w.gm->warpdoneanim;
    EXPECT_FALSE(badge.active_self());
    w.drag_to(2, 2);
    w.until([&] { return w.gm->playedWin; });
    EXPECT_TRUE(badge.active_self());
    w.seconds(0.8f);
    EXPECT_GT(badge.transform().local_scale().x, 1.5f);
    // The first line in the log comes from opening the level above, so the second marks the return
    // from the warp zone.
    w.until([&] { return w.log.count("Preparing scene 'LVL30'") == 2; });
    EXPECT_FALSE(badge.active_self());  // its flight ended before the level came back
    // The win goes to slot 30, the level the jump started from. This is the record that shows the
    // badge on a switch there.
    EXPECT_EQ(SaveControl::warpGot[30], 1);
    EXPECT_EQ(w.gm->currentLvl, 30);
    EXPECT_FALSE(w.gm->warpzone);
}
