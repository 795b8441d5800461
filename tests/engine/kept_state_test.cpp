// What the scene keeps instead of looking it up every frame (each object's active state
// in the hierarchy, the main camera, the graphics the hit test considers) follows every
// change that can alter it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

constexpr float kFrame = World::kHeadlessFrame;

// A tree of three under a root, with a second root to move things to:
//   a - b - c        d (inactive)
struct Tree {
    World w;
    // Members are initialised in the order they are declared, so the world must stand before the
    // references made from it, and each parent before its child.
    GameObject& a = w.create_object("a");
    GameObject& b = a.add_child("b");
    GameObject& c = b.add_child("c");
    GameObject& d = w.create_object("d");
    // With d inactive from the start, a move under it changes the state of b and c while their own
    // flags stay on.
    Tree() { d.set_active(false); }
};

struct ActiveCase {
    const char* change;
    std::function<void(Tree&)> apply;
    bool b, c;  // active in the hierarchy afterwards
};

}  // namespace

TEST(KeptActiveState, FollowsEveryChangeOfAFlagOrAParent) {
    const std::vector<ActiveCase> cases = {
        {"nothing", [](Tree&) {}, true, true},
        {"the root deactivated", [](Tree& t) { t.a.set_active(false); }, false, false},
        {"the root deactivated and activated again",
         [](Tree& t) {
             // No read happens between the two calls, so the case shows that the second change
             // undoes the first throughout the subtree.
             t.a.set_active(false);
             t.a.set_active(true);
         },
         true, true},
        {"the middle deactivated", [](Tree& t) { t.b.set_active(false); }, false, false},
        {"the leaf deactivated, then the root", [](Tree& t) {
             // The flag of c itself goes off first. When the root comes back, b follows it, but c
             // stays inactive because its own flag is still off.
             t.c.set_active(false);
             t.a.set_active(false);
             t.a.set_active(true);
         },
         true, false},
        {"moved under an inactive root", [](Tree& t) { t.b.set_parent(&t.d); }, false, false},
        {"moved under an inactive root and back to the scene's top",
         [](Tree& t) {
             t.b.set_parent(&t.d);
             // A null parent makes b a root. Its own flag was never touched, so with nothing
             // inactive above it both b and c are active again.
             t.b.set_parent(nullptr);
         },
         true, true},
        {"the inactive root activated with the tree under it",
         [](Tree& t) {
             t.b.set_parent(&t.d);
             // Here the change is made on the new parent after the move, so it reaches b and c
             // only if they now follow d and no longer a.
             t.d.set_active(true);
         },
         true, true},
    };
    for (const ActiveCase& k : cases) {
        // Each case gets a fresh tree, so the changes of one case never carry over into the next.
        Tree t;
        k.apply(t);
        EXPECT_EQ(t.b.active_in_hierarchy(), k.b) << k.change;
        EXPECT_EQ(t.c.active_in_hierarchy(), k.c) << k.change;
    }
}

// No flag of the new objects is set here: their state must come from d at the moment they are
// made, both for a plain child and for a tree built from a template.
TEST(KeptActiveState, ObjectsMadeUnderAnInactiveParentAreInactive) {
    Tree t;
    EXPECT_FALSE(t.d.add_child("new").active_in_hierarchy());
    auto tmpl = make_template("Box", [](GameObject& root) { root.add_child("inside"); });
    GameObject& made = t.w.instantiate(*tmpl, &t.d);
    EXPECT_FALSE(made.active_in_hierarchy());
    // This object sits two levels below d, so the inactive state has to pass through the built
    // root as well.
    EXPECT_FALSE(made.find_child("inside")->active_in_hierarchy());
    // Activating d must also reach objects that were made while it was inactive.
    t.d.set_active(true);
    EXPECT_TRUE(made.find_child("inside")->active_in_hierarchy());
}

TEST(KeptMainCamera, FollowsTagsActivityAndDestruction) {
    World w;
    EXPECT_EQ(w.main_camera(), nullptr);
    GameObject& first = w.create_object("first");
    Camera& one = first.add_component<Camera>();
    EXPECT_EQ(w.main_camera(), nullptr) << "not tagged yet";
    // The lookup above already answered null, so a kept answer has to be dropped when a tag
    // changes, not only when a camera is added.
    first.set_tag("MainCamera");
    EXPECT_EQ(w.main_camera(), &one);

    GameObject& second = w.create_object("second");
    Camera& two = second.add_component<Camera>();
    second.set_tag("MainCamera");
    EXPECT_EQ(w.main_camera(), &one) << "the first tagged camera of the scene";
    // The first camera keeps its tag but no longer counts while its object is inactive, so the
    // next tagged one takes over.
    first.set_active(false);
    EXPECT_EQ(w.main_camera(), &two);
    first.set_active(true);
    // The object is active again but has lost the tag, so the second camera stays the main one.
    first.set_tag("Untagged");
    EXPECT_EQ(w.main_camera(), &two);
    // The destroy acts at the end of a frame, hence the step before the check. The remaining
    // camera is untagged, so no main camera is left.
    w.destroy(second);
    w.step(kFrame);
    EXPECT_EQ(w.main_camera(), nullptr);
    first.set_tag("MainCamera");
    EXPECT_EQ(w.main_camera(), &one);
    // Only the component goes. The object stays in the scene, active and tagged, which must not be
    // enough to give a main camera.
    w.destroy(one);
    w.step(kFrame);
    EXPECT_EQ(w.main_camera(), nullptr) << "a camera object without its camera";
}

TEST(KeptGraphics, TheHitTestSeesGraphicsMadeMovedAndDestroyedAfterItsFirstUse) {
    World w;
    GameObject& cam = w.create_object("Main Camera");
    cam.set_tag("MainCamera");
    cam.transform().set_position({0, 0, -10});
    Camera& camera = cam.add_component<Camera>();
    GameObject& canvas = w.create_object("Canvas");
    canvas.add_component<Canvas>();
    canvas.transform().set_local_scale({0.01f, 0.01f, 1});
    const Vec2 centre = camera.world_to_screen({0, 0, 0}).xy();
    // This first hit test runs on a canvas without graphics. Whatever it keeps is an empty list,
    // which the images made below must make out of date.
    EXPECT_TRUE(w.events().raycast(centre).empty());

    const auto image = [&](GameObject& parent, const std::string& name) -> GameObject& {
        GameObject& o = parent.add_child(name);
        o.add_component<UIRect>();
        o.add_component<Image>();
        return o;
    };
    GameObject& panel = canvas.add_child("panel");
    GameObject& back = image(panel, "back");
    GameObject& front = image(canvas, "front");  // after the panel in the scene: on top
    w.step(kFrame);
    auto hits = w.events().raycast(centre);
    ASSERT_EQ(hits.size(), 2u);
    // Hits are listed from the top down. The front image comes later in the scene than the panel's
    // image, so it is first in the list.
    EXPECT_EQ(&hits[0]->game_object(), &front);
    EXPECT_EQ(&hits[1]->game_object(), &back);

    // The panel moves to after the front image: its image is now on top.
    panel.set_parent(nullptr, false);
    // Attaching the panel again puts it last among the canvas's children. The order of the hits
    // turns round although neither image was itself touched.
    panel.set_parent(&canvas, false);
    hits = w.events().raycast(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->game_object(), &back);

    // At the canvas scale of 0.01, 300 local units are 3 world units, enough to take the image off
    // the point. Only the panel's image is still hit.
    front.transform().set_local_position({300, 0, 0});
    EXPECT_EQ(w.events().raycast(centre).size(), 1u) << "a graphic moved away is not under the point";
    w.destroy(back);
    w.step(kFrame);
    EXPECT_TRUE(w.events().raycast(centre).empty());
    // The image was moved away while the other one was destroyed. Bringing it back shows that it
    // is still considered after both changes.
    front.transform().set_local_position({0, 0, 0});
    EXPECT_EQ(w.events().raycast(centre).size(), 1u);
}
