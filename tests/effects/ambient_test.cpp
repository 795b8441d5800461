// Snow, clouds, ground dust, random idles, crystal clusters and pixel snapping.
#include <gtest/gtest.h>

#include "effects/cloud_move.hpp"
#include "effects/disable_on_device.hpp"
#include "flow/game_manager.hpp"
#include "effects/ground_spawner.hpp"
#include "effects/random_animation.hpp"
#include "effects/random_crystal_cluster.hpp"
#include "effects/round_position.hpp"
#include "effects/snow_effect_controller.hpp"
#include "engine/debug.hpp"
#include "engine/physics2d.hpp"
#include "engine/world.hpp"

using namespace engine;
using namespace qx;

namespace {
// One step is a sixtieth of a second, so the frame counts below divide by 60 to give seconds: 6
// are 0.1 s, 30 are 0.5 s.
constexpr float kFrame = World::kHeadlessFrame;
void run(World& w, int frames) {
    for (int i = 0; i < frames; ++i) w.step(kFrame);
}
}  // namespace

TEST(Snow, SideFollowsTheWindsSignAndZeroBlowsRight) {
    World w;
    GameObject& o = w.create_object("snow");
    auto& ps = o.add_component<ParticleSystem>();
    // Starts out blowing left, so side 0 has to turn the sign to pass; a start at 0.8 would pass
    // even if nothing were done.
    ps.velocity_over_lifetime = {-0.8f, 0};
    auto& snow = o.add_component<SnowEffectController>();
    snow.SetSide(0, 0);
    EXPECT_FLOAT_EQ(ps.velocity_over_lifetime.x, 0.8f);
    snow.SetSide(-1, 1);
    EXPECT_FLOAT_EQ(ps.velocity_over_lifetime.x, -0.8f);
    snow.SetSide(1, 0);
    EXPECT_FLOAT_EQ(ps.velocity_over_lifetime.x, 0.8f);
}

TEST(Snow, GustGrowsFlakesBurstsAndSpeedsUpThenSettles) {
    World w;
    GameObject& o = w.create_object("snow");
    auto& ps = o.add_component<ParticleSystem>();
    ps.start_size = {0.1f, 0.2f};
    auto& snow = o.add_component<SnowEffectController>();
    // The checks below sample one gust at running totals of 6, 30, 66 and 186 frames, so changing
    // one run length shifts all the later checks.
    snow.TweenMovement(0);
    run(w, 6);  // 0.1 s: the emission burst has peaked
    EXPECT_NEAR(ps.rate_multiplier, 10, 1e-3);
    run(w, 24);  // 0.5 s: the flakes are at their largest
    EXPECT_NEAR(snow.sizeMultiplier, 1.5f, 1e-3);
    EXPECT_NEAR(ps.start_size.max, 0.3f, 1e-3);
    run(w, 36);  // 1.1 s: the spell is at full speed
    EXPECT_NEAR(ps.simulation_speed, 12, 1e-3);
    run(w, 120);
    EXPECT_FLOAT_EQ(ps.rate_multiplier, 1);
    EXPECT_FLOAT_EQ(snow.sizeMultiplier, 1);
    EXPECT_FLOAT_EQ(ps.simulation_speed, 1);
}

TEST(Snow, TwoGustsStackAndEachAimsAtTheRateItSaw) {
    World w;
    GameObject& o = w.create_object("snow");
    auto& ps = o.add_component<ParticleSystem>();
    auto& snow = o.add_component<SnowEffectController>();
    snow.TweenMovement(0);
    run(w, 3);
    const float seen = ps.rate_multiplier;  // half way up the first burst
    ASSERT_GT(seen, 1);
    // Begun while the first burst is still climbing, so the rate it saw lies between 1 and 10. It
    // started 3 frames after the first gust and ends last, so its own starting rate remains and
    // not the first one's 1.
    snow.TweenMovement(0);
    run(w, 200);
    EXPECT_NEAR(ps.rate_multiplier, seen, 1e-4) << "the second gust settles on the rate it started from";
}

TEST(Clouds, DriftRightAndRestartOnTheLeft) {
    World w;
    GameObject& o = w.create_object("cloud");
    auto& c = o.add_component<CloudMove>();
    w.step(kFrame);
    EXPECT_GE(c.speed, 0.04f);
    EXPECT_LE(c.speed, 0.16f);
    const float x0 = o.transform().position().x;
    w.step(kFrame);
    EXPECT_NEAR(o.transform().position().x, x0 + c.speed * kFrame, 1e-5);
    // Past the right edge, so the next step sends the cloud back to an x from -8 to -4.75. The
    // upper bound below allows one frame's drift on top, at most 0.16 / 60, for a cloud that moves
    // on in the same step.
    o.transform().set_position({3.3f, 0, 5});
    w.step(kFrame);
    EXPECT_LE(o.transform().position().x, -4.75f + c.speed * kFrame + 1e-5);
    EXPECT_GE(o.transform().position().x, -8.0f);
    EXPECT_FLOAT_EQ(o.transform().position().z, 5) << "depth is kept";
}

TEST(GroundDust, PuffsAppearOnWholeRowsAndTheChainKeepsGoing) {
    World w;
    GameObject& ground = w.create_object("ground");
    auto& g = ground.add_component<GroundSpawner>();
    g.particle = make_template("Dust", [](GameObject& root) { root.add_component<Animator>(); });
    // Chance 1 and equal ends of the interval take the luck out: a puff is due every 0.1 s, about
    // 5 in 30 frames. Asking for 4 leaves room for the rounding of summed frame times.
    g.particleSpawnChance = 1;
    g.spawnFrequency = {0.1f, 0.1f};
    run(w, 30);
    ASSERT_GE(ground.child_count(), 4u);
    for (const auto& puff : ground.children()) {
        const Vec3 p = puff->transform().position();
        EXPECT_GE(p.x, -2.5f);
        EXPECT_LE(p.x, 2.5f);
        EXPECT_FLOAT_EQ(p.y, std::round(p.y));
        EXPECT_GE(p.y, -2);
        EXPECT_LE(p.y, 1);
        const int id = puff->get_component<Animator>()->get_integer("idleid");
        EXPECT_TRUE(id == 0 || id == 1);
    }
}

TEST(GroundDust, MissingParticleIsLogged) {
    World w;
    LogCapture log;
    auto& g = w.create_object("ground").add_component<GroundSpawner>();
    g.particleSpawnChance = 1;
    w.step(kFrame);
    EXPECT_TRUE(log.contains("Ground: Missing particle game object!"));
}

TEST(RandomIdle, OverridesIdleOrSaysWhyNot) {
    World w;
    LogCapture log;
    // bare has no animator and empty has one but no clips to pick from. Each case has its own
    // message, and neither keeps good from being set up in the same step.
    w.create_object("bare").add_component<RandomAnimation>();
    GameObject& empty = w.create_object("empty");
    empty.add_component<Animator>();
    empty.add_component<RandomAnimation>();
    GameObject& good = w.create_object("good");
    auto& an = good.add_component<Animator>();
    auto idle = std::make_shared<AnimationClip>(AnimationClip{"Idle1", 1, true, {}});
    auto alt = std::make_shared<AnimationClip>(AnimationClip{"Sway", 2, true, {}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states = {{"idle", idle}};
    ctl->default_state = "idle";
    an.controller = ctl;
    good.add_component<RandomAnimation>().animations = {alt};
    good.add_component<RandomStartTime>().animators = {Ref<Animator>(&an)};
    w.step(kFrame);
    EXPECT_TRUE(log.contains("Missing animator for random animation"));
    EXPECT_TRUE(log.contains("No animations for random animation"));
    EXPECT_EQ(an.current_clip(), alt);
    // Sway lasts 2 s and Idle1 only 1 s, so the limit of 2 belongs to the clip that replaced the
    // idle.
    const float offset = an.get_float("offset");
    EXPECT_GE(offset, 0);
    EXPECT_LE(offset, 2) << "the offset falls within the current clip's length";
}

TEST(CrystalCluster, GrowsOnlyInsideItsPolygon) {
    World w;
    LogCapture log;
    GameObject& o = w.create_object("cluster");
    o.transform().set_position({1, 1, 0});
    // The points are relative to the object at (1, 1), so crystals may stand from 0.7 to 1.3 on
    // both axes; the checks below therefore subtract 1 from the world position.
    o.add_component<PolygonCollider2D>().points = {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}};
    o.add_child("authored");
    auto& c = o.add_component<RandomCrystalCluster>();
    c.prefab = make_template("Crystal", [](GameObject&) {});
    c.randomPositions = true;
    c.randomSpread = false;
    w.step(kFrame);
    EXPECT_TRUE(log.contains("welp 1"));
    w.step(kFrame);
    const size_t grown = o.child_count();
    EXPECT_GE(grown, 10u);
    EXPECT_LE(grown, 13u);
    for (const auto& ch : o.children()) {
        EXPECT_LE(std::abs(ch->transform().position().x - 1), 0.3f + 1e-5);
        EXPECT_LE(std::abs(ch->transform().position().y - 1), 0.3f + 1e-5);
    }
    EXPECT_FALSE(o.get_component<PolygonCollider2D>()->enabled()) << "the collider is off again afterwards";
}

TEST(CrystalCluster, APolygonThatAdmitsNoPointPlacesNothing) {
    World w;
    LogCapture log;
    GameObject& o = w.create_object("cluster");
    // The triangle lies at least 5 units from the object on both axes, out of reach of the points
    // tried. The log shows that the search gives up after 100 tries instead of looping on.
    o.add_component<PolygonCollider2D>().points = {{5, 5}, {6, 5}, {6, 6}};
    auto& c = o.add_component<RandomCrystalCluster>();
    c.prefab = make_template("Crystal", [](GameObject&) {});
    c.randomPositions = true;
    w.step(kFrame);
    EXPECT_TRUE(log.contains("Added 0, tries 100"));
}

TEST(PixelSnap, RoundsHalfToEvenAfterTheFramesMovement) {
    World w;
    GameObject& o = w.create_object("snap");
    o.add_component<RoundPosition>().ile = 2;  // half-unit grid
    struct Mover : Component {
        void update() override { game_object().transform().set_position({0.25f, 0.76f, 3}); }
    };
    // Added after RoundPosition, so the snapped result shows that the rounding waits for the
    // frame's updates and does not follow the order of the components.
    o.add_component<Mover>();
    w.step(kFrame);
    EXPECT_EQ(o.transform().position(), (Vec3{0, 1, 3})) << "0.5 rounds to the even 0, 1.52 to 2";
}

TEST(DesktopOnly, ShownExactlyWhenNotOnAPhone) {
    for (bool mobile : {false, true}) {
        World w;
        // IS_MOBILE is static and outlives each world, so the old value is put back at the end of
        // the round; otherwise later tests would run as if on a phone.
        const bool saved = GameManager::IS_MOBILE;
        GameManager::IS_MOBILE = mobile;
        GameObject& quit = w.create_object("quit");
        quit.add_component<DisableOnDevice>();
        w.step(kFrame);
        EXPECT_EQ(quit.active_self(), !mobile);
        GameManager::IS_MOBILE = saved;
    }
}
