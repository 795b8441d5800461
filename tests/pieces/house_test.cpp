// Houses: needs, arrivals, markers, creep and the win sequence.
#include "support/level_world.hpp"

#include "engine/render/material.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/render/animator.hpp"
#include "engine/tween/tween_manager.hpp"
#include "pieces/rocket_script.hpp"

using namespace qx;
using qx::testing::LevelWorld;
using qx::testing::fixture;

namespace {

// Each test gets its own freshly loaded empty.toml level, places houses with Make and feeds them
// by calling UpdateResources directly, so no tower or tile pattern takes part in what a house
// receives.
class Houses : public ::testing::Test {
protected:
    void SetUp() override { w.load(fixture("empty.toml")); }

    // The needs are set after instantiate but before the first frame, because that frame builds
    // the markers from them. A test that makes several houses has to pass a different x and y for
    // each, or they land on the same tile.
    HouseScript& Make(std::vector<int> needs, bool ignore = false, int x = 2, int y = 2) {
        auto& o = w.world.instantiate(*w.content->templates.house, &w.tile(x, y).game_object());
        o.transform().set_position(w.tile(x, y).game_object().transform().position());
        auto* h = o.get_component<HouseScript>();
        h->requiredResources = std::move(needs);
        h->ignorResourceType = ignore;
        w.frames(1);  // its first frame: markers and the first count
        return *h;
    }

    // Counts markers that show either of the two lit sprites, without checking that the kind fits
    // the need. A house without markers also gives 0, so tests that care about the difference
    // check markers.size() as well.
    int Lit(HouseScript& h) {
        int lit = 0;
        for (auto& r : h.markerRenderers) {
            if (r->sprite == w.gm->powerOn || r->sprite == w.gm->waterOn) ++lit;
        }
        return lit;
    }

    // A shake moves the markers sideways; a hop or a dip only up and down.
    bool ShakesNextFrame(HouseScript& h) {
        // The x positions are taken before the frame is run, so this has to be called straight
        // after the arrival under test. It also moves the whole world on by one frame. A house
        // without markers gives false.
        std::vector<float> rest;
        for (auto& m : h.markers) rest.push_back(m->transform().local_position().x);
        w.frames(1);
        for (size_t i = 0; i < h.markers.size(); ++i) {
            if (std::abs(h.markers[i]->transform().local_position().x - rest[i]) > 1e-4f) return true;
        }
        return false;
    }

    LevelWorld w;
};

// One row of the table below. In needs and arrivals 1 is energy and -1 is water. The three results
// are read after the last arrival has settled, while lastArrivalShakes is compared in the frame
// right after it, and not at all when arrivals is empty.
struct Delivery {
    const char* name;
    std::vector<int> needs;
    bool ignore;
    std::vector<int> arrivals;
    size_t markers;
    int lit;
    bool powered;
    bool lastArrivalShakes;
};

}  // namespace

TEST_F(Houses, ArrivalsMeetNeedsByKind) {
    // Kinds count only while a house has markers. Needs {1, 1} given {1, -1} light one marker of
    // two, and the water makes the markers shake. Four needs {1, 1, -1, -1} given four energies
    // are met all the same, because there only the number of arrivals is compared.
    const Delivery cases[] = {
        {"energy and water in any order", {1, -1}, false, {-1, 1}, 2, 2, true, false},
        {"a third energy only flashes", {1, 1}, false, {1, 1, 1}, 2, 2, true, false},
        {"water does not meet energy", {1, 1}, false, {1, -1}, 2, 1, false, true},
        {"any kind meets a house that ignores kinds", {1, 1}, true, {-1, -1}, 0, 0, true, false},
        {"a house that ignores kinds needs nothing without needs", {}, true, {}, 0, 0, true, false},
        {"four needs: no markers, counted only", {1, 1, -1, -1}, false, {1, 1, 1, 1}, 0, 0, true, false},
        {"three needs, one short", {1, -1, 1}, false, {1, 1}, 3, 2, false, false},
    };
    int x = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Earlier houses stay in the world, so each case gets its own tile: cases 0 to 4 fill (0,
        // 1) to (4, 1), and cases 5 and 6 go to (0, 2) and (1, 2).
        HouseScript& h = Make(c.needs, c.ignore, x % 5, 1 + (x / 5));
        ++x;
        for (size_t i = 0; i < c.arrivals.size(); ++i) {
            h.UpdateResources(c.arrivals[i]);
            if (i + 1 == c.arrivals.size()) {
                EXPECT_EQ(ShakesNextFrame(h), c.lastArrivalShakes);
            }
            // Lets the markers come to rest, so that movement left over from one arrival is not
            // taken for a shake caused by the next.
            w.frames(30);
        }
        EXPECT_EQ(h.markers.size(), c.markers);
        EXPECT_EQ(Lit(h), c.lit);
        EXPECT_EQ(h.powered, c.powered);
        // The house records each arrival in order, including surplus ones and those of the wrong
        // kind.
        EXPECT_EQ(h.currentResources, c.arrivals);
    }
}

TEST_F(Houses, MarkersStandAboveTheHouseInNeedOrder) {
    HouseScript& h = Make({1, -1, 1});
    ASSERT_EQ(h.markers.size(), 3u);
    const auto p = h.game_object().transform().position();
    const float dx[] = {-0.26f, 0, 0.26f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(h.markers[i]->name(), "marker" + std::to_string(i + 1));
        const auto m = h.markers[i]->transform().position();
        EXPECT_NEAR(m.x, p.x + dx[i], 1e-5f);
        EXPECT_NEAR(m.y, p.y + 0.4f, 1e-5f);
        EXPECT_EQ(h.markerRenderers[i]->sorting_layer, "GUI");
        EXPECT_EQ(h.markerRenderers[i]->sorting_order, 99);
    }
    EXPECT_EQ(h.markerRenderers[1]->sprite, w.gm->waterOff);
    // The first arrival lights the second marker, because a resource goes to a need of its own
    // kind and not to the next free place.
    h.UpdateResources(-1);
    EXPECT_EQ(h.markerRenderers[1]->sprite, w.gm->waterOn);
    w.frames(1);
    EXPECT_GT(h.markers[1]->transform().local_position().y, 0.4f);  // the lit marker hops
    w.seconds(0.4f);
    EXPECT_NEAR(h.markers[1]->transform().local_position().y, 0.4f, 1e-4f);
}

TEST_F(Houses, AnArrivalFlashesTheHouseAndAnUndoFlashesItDim) {
    HouseScript& h = Make({1, 1});
    h.UpdateResources(1);
    h.UpdateResources(1);
    ASSERT_TRUE(h.powered);
    auto& m = h.sprite->material();
    // The flash colour is set inside UpdateResources itself, so it can be read before a frame has
    // run.
    EXPECT_EQ(m.get_color("_FlashColor"), engine::Color(1, 1, 1, 0));
    w.seconds(0.5f);
    h.currentResources = {1};  // what the undo history puts back
    // Zero brings no new resource and makes the house count again from currentResources. One
    // energy is left for two needs, so the second marker goes out and the power is lost.
    h.UpdateResources(0);
    EXPECT_EQ(m.get_color("_FlashColor"), engine::Color(0.3f, 0.3f, 0.3f, 0));
    EXPECT_FALSE(h.powered);
    EXPECT_EQ(Lit(h), 1);
    w.frames(1);
    EXPECT_LT(h.markers[1]->transform().local_position().y, 0.4f);  // the unlit marker dips
}

TEST_F(Houses, ACreepedHouseShowsNothingMetUntilTheCreepIsUndone) {
    HouseScript& h = Make({1, -1});
    h.UpdateResources(1);
    h.SetCreeped(true);
    // Water that arrives under the creep is stored though it lights nothing. That is why the
    // recount with 0 further down finds both needs met without a second delivery.
    h.UpdateResources(-1);
    EXPECT_EQ(Lit(h), 0);
    EXPECT_FALSE(h.powered);
    EXPECT_TRUE(h.animator->get_bool("creep"));
    h.SetCreeped(false);
    h.UpdateResources(0);
    EXPECT_EQ(Lit(h), 2);
    EXPECT_TRUE(h.powered);
}

// A house that ignores kinds has no markers to look at, so powered is the only sign that creep
// holds back the two arrivals.
TEST_F(Houses, ACreepedHouseWithoutMarkersIsNotSuppliedEither) {
    HouseScript& h = Make({1, 1}, true);
    h.SetCreeped(true);
    h.UpdateResources(1);
    h.UpdateResources(-1);
    EXPECT_FALSE(h.powered);
    h.SetCreeped(false);
    h.UpdateResources(0);
    EXPECT_TRUE(h.powered);
}

TEST_F(Houses, EnergyOnItsWayMarksAnUnsuppliedHouse) {
    HouseScript& h = Make({1});
    // Water on its way does not set the pending mark, energy does. The real arrival clears the
    // mark, and a supplied house does not take it again.
    h.PendingPowerChange(-1);
    EXPECT_FALSE(h.pendingPowered);
    h.PendingPowerChange(1);
    EXPECT_TRUE(h.pendingPowered);
    h.UpdateResources(1);
    EXPECT_FALSE(h.pendingPowered);
    h.PendingPowerChange(1);
    EXPECT_FALSE(h.pendingPowered);  // already supplied
}

TEST_F(Houses, TheAnimatorShowsWhetherTheHouseIsSupplied) {
    HouseScript& h = Make({1});
    EXPECT_EQ(h.animator->get_integer("power"), 0);
    h.UpdateResources(1);
    w.frames(1);
    EXPECT_EQ(h.animator->get_integer("power"), 1);
    EXPECT_FALSE(h.animator->get_bool("creep"));
    // The setting alone turns the creep look on in the animator, although SetCreeped was not
    // called on this house.
    w.settings->creepInterface = true;
    w.frames(1);
    EXPECT_TRUE(h.animator->get_bool("creep"));
}

TEST_F(Houses, TheWinSequenceShowsABubbleAndTakesTheMarkersAwayOneByOne) {
    HouseScript& a = Make({1, 1}, false, 1, 2);
    HouseScript& b = Make({-1}, false, 3, 2);
    w.frames(1);
    // The delay is static and shared by the houses, so it is set to a known start. Each marker
    // then adds 0.12 s: two for a and one for b make 1 + 3 * 0.12 = 1.36.
    HouseScript::currentMarkerDelay = 1;
    a.MapFinishedTween();
    b.MapFinishedTween();
    EXPECT_FLOAT_EQ(HouseScript::currentMarkerDelay, 1.36f);
    // Finds the bubble among the house's children by the template it was made from, and gives
    // nullptr when there is none, which is also how its removal is detected at the end.
    auto bubbleOf = [&](HouseScript& h) -> engine::GameObject* {
        for (const auto& c : h.game_object().children()) {
            if (c->origin() == w.content->templates.bubbleSmile.get()) return c.get();
        }
        return nullptr;
    };
    engine::GameObject* bubble = bubbleOf(b);
    ASSERT_NE(bubble, nullptr);
    auto* picture = bubble->get_component<engine::SpriteRenderer>();
    const auto hp = b.game_object().transform().position();
    EXPECT_NEAR(bubble->transform().position().x, hp.x + 0.44f, 1e-5f);
    EXPECT_EQ(picture->color.a, 0.0f);
    // The only marker of b starts to shrink at 1.24 s and is gone at 1.44 s, so it must still
    // exist at 1.3 s and be missing at 1.5 s.
    engine::Ref<engine::GameObject> last(b.markers[0].get());
    w.seconds(1.3f);
    EXPECT_EQ(a.markers[0].get(), nullptr);  // after 1 s and 0.2 s of shrinking
    EXPECT_NE(a.markers[1].get(), nullptr);  // 0.12 s later
    EXPECT_NE(last.get(), nullptr);
    EXPECT_GT(picture->color.a, 0.0f);  // fading in from 1.24 s, after the first house's markers
    w.seconds(0.2f);
    EXPECT_EQ(a.markers[1].get(), nullptr);
    EXPECT_EQ(last.get(), nullptr);
    w.seconds(0.1f);
    EXPECT_NEAR(picture->color.a, 1.0f, 1e-4f);
    // The clock now stands at 3.1 s, just short of the 3.14 s at which the bubble goes. The next
    // tenth of a second takes it past that.
    w.seconds(1.5f);
    EXPECT_NE(bubbleOf(b), nullptr);
    w.seconds(0.1f);  // the bubble goes 1.24 + 0.4 + 1.5 s after the win began
    EXPECT_EQ(bubbleOf(b), nullptr);
}

TEST_F(Houses, OnTheRocketLevelMarkersHideAndTheRocketFliesInsteadOfABubble) {
    // The level number has to be in place before the first frame, because the markers are built
    // and hidden there. They still exist and are counted, but are inactive.
    w.gm->currentLvl = 40;
    auto& o = w.world.instantiate(*w.content->templates.rocket, &w.tile(2, 2).game_object());
    auto* h = o.get_component<HouseScript>();
    h->requiredResources = {1, 1};
    w.frames(1);
    ASSERT_EQ(h->markers.size(), 2u);
    EXPECT_FALSE(h->markers[0]->active_self());
    const float y = o.transform().position().y;
    h->MapFinishedTween();
    auto* rocket = o.get_component<RocketScript>();
    EXPECT_TRUE(rocket->exhaust->active_self());
    EXPECT_FALSE(rocket->shadow->active_self());
    w.seconds(6.1f);
    EXPECT_NEAR(o.transform().position().y, y + 10, 1e-3f);
}
