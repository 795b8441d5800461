// Finding objects, the hierarchy's transforms, and scene loading.
#include <gtest/gtest.h>

#include "engine/world.hpp"

using namespace engine;

namespace {
constexpr float kFrame = World::kHeadlessFrame;
struct Marker : Component {};
// Never added to an object, so that a search for it has to come back empty.
struct Other : Component {};
}  // namespace

TEST(Find, ByTagNameAndTypeWithAndWithoutInactive) {
    World w;
    GameObject& a = w.create_object("a");
    a.set_tag("House");
    GameObject& b = a.add_child("b");
    b.set_tag("House");
    b.add_component<Marker>();
    GameObject& hidden = w.create_object("hidden");
    hidden.set_tag("House");
    hidden.add_component<Marker>();
    hidden.set_active(false);

    EXPECT_EQ(w.find("b"), &b);
    EXPECT_EQ(w.find("hidden"), nullptr) << "find sees active objects only";
    EXPECT_EQ(w.find_with_tag("House"), &a);
    // Objects come in scene order, a parent before its children. The hidden object has the tag as
    // well but is left out because it is inactive.
    EXPECT_EQ(w.find_all_with_tag("House"), (std::vector<GameObject*>{&a, &b}));
    EXPECT_EQ(w.find_objects_of_type<Marker>().size(), 1u);
    // The true adds the inactive object to the one found above.
    EXPECT_EQ(w.find_objects_of_type<Marker>(true).size(), 2u);
    EXPECT_EQ(w.find_object_of_type<Other>(true), nullptr);

    EXPECT_EQ(a.get_component_in_children<Marker>(), b.get_component<Marker>());
    b.set_active(false);
    // The component is still on b, but the search passes over inactive children unless told
    // otherwise.
    EXPECT_EQ(a.get_component_in_children<Marker>(), nullptr);
    EXPECT_EQ(a.get_component_in_children<Marker>(true), b.get_component<Marker>());
    // The search upward begins with the object itself, so b finds its own component, even though b
    // is inactive here.
    EXPECT_EQ(b.get_component_in_parent<Marker>(), b.get_component<Marker>());
    EXPECT_EQ(a.find_child("b"), &b) << "find_child also sees inactive children";
}

TEST(Hierarchy, ChildrenKeepTheirOrderAndReparentingKeepsWorldPlacement) {
    World w;
    GameObject& p = w.create_object("p");
    p.transform().set_local_position({2, 1, 0});
    p.transform().set_local_scale({2, 2, 1});
    GameObject& c1 = p.add_child("c1");
    GameObject& c2 = p.add_child("c2");
    c2.transform().set_local_position({1, 0, 0});
    // The parent's scale applies before its position: x is 2 + 2 * 1 = 4 and y is 1 + 2 * 0 = 1.
    EXPECT_EQ(c2.transform().position(), (Vec3{4, 1, 0}));
    EXPECT_EQ(c1.sibling_index(), 0);
    EXPECT_EQ(c2.sibling_index(), 1);

    GameObject& q = w.create_object("q");
    q.transform().set_local_rotation(90);
    // Without a second argument set_parent keeps the place in the world, so the local values must
    // be worked out again for the turned parent. The checks allow a small error because the
    // rotation is not exact in floating point.
    c2.set_parent(&q);
    EXPECT_EQ(p.child_count(), 1u);
    EXPECT_EQ(c2.parent(), &q);
    EXPECT_NEAR(c2.transform().position().x, 4, 1e-5);
    EXPECT_NEAR(c2.transform().position().y, 1, 1e-5);
    // The factor of 2 came from the old parent. It has to be kept although the new parent does not
    // scale.
    EXPECT_NEAR(c2.transform().lossy_scale().x, 2, 1e-5);

    // World (0, 3) lies along the parent's own x axis after the quarter turn, so the local
    // position becomes (3, 0).
    c2.transform().set_position({0, 3, 0});
    EXPECT_NEAR(c2.transform().local_position().x, 3, 1e-5) << "q is turned by 90 degrees";
    EXPECT_NEAR(c2.transform().local_position().y, 0, 1e-5);
}

TEST(Scenes, LoadReplacesTheSceneKeepsSurvivorsAndNotifiesAfterWaking) {
    std::vector<std::string> order;
    World w;
    struct Noter : Component {
        // Points at the test's vector, which is declared before the world because on_destroy still
        // writes to it during teardown.
        std::vector<std::string>* order;
        explicit Noter(std::vector<std::string>& o) : order(&o) {}
        void awake() override { order->push_back("awake " + game_object().name()); }
        void start() override { order->push_back("start " + game_object().name()); }
        void on_destroy() override { order->push_back("destroy " + game_object().name()); }
    };
    // Registering only stores the builder; the scene's objects are made when it is loaded.
    w.scenes().register_scene("one", [&](World& world) { world.create_object("old").add_component<Noter>(order); });
    w.scenes().register_scene("two", [&](World& world) { world.create_object("new").add_component<Noter>(order); });
    w.scenes().add_loaded_listener([&](const std::string& s) { order.push_back("loaded " + s); });

    ASSERT_TRUE(w.scenes().load_now(w, "one"));
    GameObject& keeper = w.create_object("keeper");
    w.dont_destroy_on_load(keeper);
    // This step gets the first scene's start call out of the way, so that after the clear the log
    // holds only the change of scene.
    w.step(kFrame);
    order.clear();

    w.scenes().load("two");
    EXPECT_NE(w.find("old"), nullptr) << "a load happens at the end of the frame";
    w.step(kFrame);
    // The old scene's object is destroyed before the new one wakes, and listeners hear of the load
    // after that. The new object's start is missing because it waits for the next frame. The
    // keeper has no Noter and so leaves no trace here.
    EXPECT_EQ(order, (std::vector<std::string>{"destroy old", "awake new", "loaded two"}));
    EXPECT_EQ(w.find("old"), nullptr);
    EXPECT_NE(w.find("keeper"), nullptr);
    EXPECT_EQ(w.scenes().active_scene(), "two");
    w.step(kFrame);
    EXPECT_EQ(order.back(), "start new");
}

TEST(Scenes, BackgroundLoadReportsProgressAndWaitsForActivation) {
    World w;
    w.scenes().register_scene("lvl", [](World& world) { world.create_object("level"); });
    auto load = w.scenes().load_async("lvl");
    // Set before the first step, so that the load can get ready but not replace the scene.
    load->allow_activation = false;
    std::vector<float> progress;
    for (int i = 0; i < 8; ++i) {
        w.step(kFrame);
        progress.push_back(load->progress());
    }
    // The first frame brings a quarter of the 0.9 that loading may reach before activation.
    EXPECT_NEAR(progress[0], 0.225f, 1e-4);
    EXPECT_FLOAT_EQ(progress[SceneManager::kAsyncFrames - 1], 0.9f);
    EXPECT_FLOAT_EQ(progress.back(), 0.9f) << "held at 0.9 until activation is allowed";
    EXPECT_FALSE(load->is_done());
    EXPECT_EQ(w.find("level"), nullptr);
    load->allow_activation = true;
    // One step after the permission is enough: the load finishes and the objects appear.
    w.step(kFrame);
    EXPECT_TRUE(load->is_done());
    EXPECT_NE(w.find("level"), nullptr);
}

TEST(Scenes, AFailingBuilderLeavesTheOldSceneAndNothingHalfBuilt) {
    World w;
    w.scenes().register_scene("good", [](World& world) { world.create_object("good"); });
    w.scenes().register_scene("bad", [](World& world) {
        // An object is made before the exception, so there is something half built to be cleared
        // away.
        world.create_object("half");
        throw std::runtime_error("level.toml:3: unknown piece 'X'");
    });
    ASSERT_TRUE(w.scenes().load_now(w, "good"));
    // The builder's exception does not reach the caller. It turns into a false result and a text
    // in last_error with the scene's name in front.
    EXPECT_FALSE(w.scenes().load_now(w, "bad"));
    EXPECT_EQ(w.scenes().last_error(), "scene 'bad': level.toml:3: unknown piece 'X'");
    EXPECT_NE(w.find("good"), nullptr);
    EXPECT_EQ(w.find("half"), nullptr);
    EXPECT_EQ(w.scenes().active_scene(), "good");
    // A name that was never registered is refused in the same way, by a false result.
    EXPECT_FALSE(w.scenes().load_now(w, "missing"));
}
