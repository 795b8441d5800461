// Colliders, the camera's conversions, the interface hit test and pointer events.
#include <gtest/gtest.h>

#include "engine/physics2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/world.hpp"

using namespace engine;

namespace {

constexpr float kFrame = World::kHeadlessFrame;

// A camera with a canvas in front of it, laid out so that tests can give positions in world units.
// The world comes first because the references after it are taken from it during construction.
struct UiFixture : ::testing::Test {
    World w;  // 1280 x 720 screen
    GameObject& cam_obj = w.create_object("Main Camera");
    Camera& cam = cam_obj.add_component<Camera>();
    GameObject& canvas = cam_obj.add_child("Canvas");

    UiFixture() {
        cam_obj.set_tag("MainCamera");
        cam_obj.transform().set_position({0, 0, -10});
        canvas.add_component<Canvas>();
        // The canvas is a child of the camera at z -10, so a local 10 puts its plane at world z 0,
        // where the images stand.
        canvas.transform().set_local_position({0, 0, 10});
        // 100 canvas units become one world unit.
        canvas.transform().set_local_scale({0.01f, 0.01f, 1});
    }
    // A 100 x 100 (one world unit) image at world (x, y).
    GameObject& image_at(const std::string& name, float x, float y, GameObject* parent = nullptr) {
        GameObject& o = (parent ? *parent : canvas).add_child(name);
        o.add_component<UIRect>();
        o.add_component<Image>();
        // Set in world space, so the canvas's scale does not apply to the coordinates given.
        o.transform().set_position({x, y, 0});
        return o;
    }
    // Pixel position of a point on the canvas plane, for feeding the pointer from world
    // coordinates.
    Vec2 screen_of(float x, float y) { return cam.world_to_screen({x, y, 0}).xy(); }
    // Press and release each get a step of their own, so a click advances the world by two frames.
    void click_at(float x, float y) {
        w.input().set_pointer_position(screen_of(x, y));
        w.input().set_button(0, true);
        w.step(kFrame);
        w.input().set_button(0, false);
        w.step(kFrame);
    }
};

}  // namespace

TEST(Colliders, PointQueriesForBoxCircleAndPolygon) {
    World w;
    GameObject& box = w.create_object("box");
    // 2 x 1 around (1, 0): covers x from 0 to 2 and y from -0.5 to 0.5.
    box.add_component<BoxCollider2D>().size = {2, 1};
    box.transform().set_position({1, 0, 0});
    GameObject& circle = w.create_object("circle");
    circle.add_component<CircleCollider2D>().radius = 0.5f;
    // Moved towards the viewer, since smaller z is nearer; this decides the order of the hits
    // below.
    circle.transform().set_position({0, 0, -1});
    GameObject& tri = w.create_object("tri");
    // The points are local. With the object at (5, 5) the slanted side runs along x + y = 12, so
    // (5.5, 5.5) is inside and (6.5, 6.5) is outside.
    tri.add_component<PolygonCollider2D>().points = {{0, 0}, {2, 0}, {0, 2}};
    tri.transform().set_position({5, 5, 0});

    EXPECT_TRUE(box.get_component<BoxCollider2D>()->overlap_point({1.9f, 0.4f}));
    EXPECT_FALSE(box.get_component<BoxCollider2D>()->overlap_point({2.1f, 0}));
    EXPECT_TRUE(tri.get_component<PolygonCollider2D>()->overlap_point({5.5f, 5.5f}));
    EXPECT_FALSE(tri.get_component<PolygonCollider2D>()->overlap_point({6.5f, 6.5f}));
    EXPECT_TRUE(tri.get_component<PolygonCollider2D>()->overlap_point({6, 5})) << "edges count as inside";

    // x = 0.2 lies in both the box and the circle.
    auto hits = w.overlap_point_all({0.2f, 0});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->game_object(), &circle) << "nearest to the viewer first";
    // Switching off the collider and deactivating the whole object both take it out of the query,
    // one after the other until nothing is hit.
    box.get_component<BoxCollider2D>()->set_enabled(false);
    EXPECT_EQ(w.overlap_point_all({0.2f, 0}).size(), 1u);
    circle.set_active(false);
    EXPECT_TRUE(w.overlap_point_all({0.2f, 0}).empty());

    // The box now covers x from 0.5 to 1.5 and y from -1 to 1, so a point near its former right
    // edge misses. The circle is still inactive, so the single hit is the box.
    box.transform().set_local_rotation(90);  // now 1 wide, 2 tall
    box.get_component<BoxCollider2D>()->set_enabled(true);
    EXPECT_TRUE(w.overlap_point_all({1, 0.9f}).size() == 1);
    EXPECT_TRUE(w.overlap_point_all({1.9f, 0}).empty());
}

TEST_F(UiFixture, CameraConvertsBetweenScreenAndWorld) {
    // 16:9 at half-height 3: the view is 10.667 x 6 world units.
    EXPECT_NEAR(cam.screen_to_world({0, 0, 0}).x, -16.0f / 3, 1e-4);
    // Screen y grows upwards: the top row maps to +3.
    EXPECT_NEAR(cam.screen_to_world({1280, 720, 0}).y, 3, 1e-4);
    const Vec3 s = cam.world_to_screen({1, -1, 0});
    // The z given here is the distance from the camera; 10 from a camera at z -10 is the plane z =
    // 0 that the point came from.
    const Vec3 back = cam.screen_to_world({s.x, s.y, 10});
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, -1, 1e-4);
    EXPECT_NEAR(back.z, 0, 1e-4);
}

TEST_F(UiFixture, HitTestListsTopmostGraphicsFirst) {
    GameObject& low = image_at("low", 0, 0);
    GameObject& high = image_at("high", 0.3f, 0);  // later in the hierarchy: drawn on top
    image_at("elsewhere", 3, 0);
    // At x = 0.2 the point is inside the first image, -0.5 to 0.5, and the second, -0.2 to 0.8,
    // but not the third, which starts at 2.5.
    auto hits = w.events().raycast(screen_of(0.2f, 0));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(&hits[0]->game_object(), &high);
    EXPECT_EQ(&hits[1]->game_object(), &low);
    // The image stays visible to the world but no longer takes hits, which uncovers the one below.
    high.get_component<Image>()->raycast_target = false;
    EXPECT_EQ(w.events().raycast(screen_of(0.2f, 0)).size(), 1u);
    low.set_active(false);
    EXPECT_TRUE(w.events().raycast(screen_of(0.2f, 0)).empty());
}

TEST_F(UiFixture, PointerEventsReachTheTriggerAndClicksTheButton) {
    GameObject& btn = image_at("button", 0, 0);
    auto& button = btn.add_component<Button>();
    auto& trigger = btn.add_component<EventTrigger>();
    std::vector<std::string> got;
    int clicks = 0;
    button.on_click.push_back([&] { ++clicks; });
    // The handlers write into one list, so the checks cover the order of the events as well as
    // their number. The left button reports pointer id -1.
    trigger.add(EventTrigger::Type::pointer_down, [&](const PointerEventData& d) {
        got.push_back("down " + std::to_string(d.pointer_id));
    });
    trigger.add(EventTrigger::Type::pointer_up, [&](const PointerEventData&) { got.push_back("up"); });
    trigger.add(EventTrigger::Type::pointer_exit, [&](const PointerEventData&) { got.push_back("exit"); });

    click_at(0, 0);
    EXPECT_EQ(got, (std::vector<std::string>{"down -1", "up"}));
    EXPECT_EQ(clicks, 1);

    // Press on the button, release elsewhere: exit and up, no click.
    got.clear();
    w.input().set_pointer_position(screen_of(0, 0));
    w.input().set_button(0, true);
    w.step(kFrame);
    EXPECT_TRUE(button.pressed());
    w.input().set_pointer_position(screen_of(4, 0));
    // A step with the button still held and the pointer off the element, so the exit comes before
    // the release.
    w.step(kFrame);
    w.input().set_button(0, false);
    w.step(kFrame);
    EXPECT_EQ(got, (std::vector<std::string>{"down -1", "exit", "up"}));
    EXPECT_EQ(clicks, 1);

    // Blocks the click in the button itself; the pointer input is the same as in the first click.
    button.interactable = false;
    click_at(0, 0);
    EXPECT_EQ(clicks, 1) << "a button that is not interactable does not click";
}

TEST_F(UiFixture, AKeyPressesAndReleasesAnElementThroughTheHandlersThePointerReaches) {
    GameObject& btn = image_at("button", 0, 0);
    auto& button = btn.add_component<Button>();
    auto& trigger = btn.add_component<EventTrigger>();
    std::vector<std::string> got;
    int clicks = 0;
    button.on_click.push_back([&] { ++clicks; });
    trigger.add(EventTrigger::Type::pointer_down, [&](const PointerEventData& d) {
        got.push_back("down " + std::to_string(d.pointer_id));
    });
    trigger.add(EventTrigger::Type::pointer_up, [&](const PointerEventData&) { got.push_back("up"); });
    // Acts at once: the pressed state is checked without a step or a pointer position.
    w.events().press(btn);
    EXPECT_TRUE(button.pressed());
    // The second argument says whether the release counts as a click; the up event is sent either
    // way.
    w.events().release(btn, false);
    EXPECT_EQ(clicks, 0) << "a release without a click, as off the element";
    w.events().press(btn);
    w.events().release(btn, true);
    // Key presses carry id -2, which tells them from the pointer's -1.
    EXPECT_EQ(got, (std::vector<std::string>{"down -2", "up", "down -2", "up"}));
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    w.events().press(btn);
    w.events().release(btn, true);
    EXPECT_EQ(clicks, 1) << "the button's own rules hold for a key";
    EXPECT_FALSE(button.pressed());
}

TEST(Animator, ParametersDriveTransitionsAndTriggersAreConsumed) {
    World w;
    // Builds a sprite known by its name, so the checks can read from the renderer which clip is
    // showing.
    auto frame = [](const char* n) {
        auto s = std::make_shared<Sprite>();
        s->name = n;
        return s;
    };
    auto idle = std::make_shared<AnimationClip>(AnimationClip{"Idle1", 1, true, {frame("idle")}});
    auto lit = std::make_shared<AnimationClip>(AnimationClip{"Lit", 1, true, {frame("lit")}});
    auto boom = std::make_shared<AnimationClip>(AnimationClip{"Boom", 0.5f, false, {frame("boom")}});
    auto ctl = std::make_shared<AnimatorController>();
    ctl->states = {{"idle", idle}, {"lit", lit}, {"boom", boom}};
    ctl->default_state = "idle";
    using Op = AnimatorCondition::Op;
    // A transition names its source, its target, its conditions and an optional exit time. The
    // empty source matches from another state, here "lit". The last one has no condition and waits
    // for one full length of its clip.
    ctl->transitions = {{"idle", "lit", {{"power", Op::equals, 1}}, {}},
                        {"lit", "idle", {{"power", Op::equals, 0}}, {}},
                        {"", "boom", {{"explode", Op::trigger, 0}}, {}},
                        {"boom", "idle", {}, 1.0f}};
    GameObject& o = w.create_object();
    auto& sr = o.add_component<SpriteRenderer>();
    auto& an = o.add_component<Animator>();
    an.controller = ctl;
    // The first step enters the default state and puts its sprite on the renderer.
    w.step(kFrame);
    EXPECT_EQ(an.current_state(), "idle");
    EXPECT_EQ(sr.sprite->name, "idle");
    an.set_integer("power", 1);
    w.step(kFrame);
    EXPECT_EQ(an.current_state(), "lit");
    EXPECT_EQ(sr.sprite->name, "lit");
    an.set_trigger("explode");
    w.step(kFrame);
    EXPECT_EQ(an.current_state(), "boom");
    // Taking the transition uses the trigger up; left set, it would send the animator to "boom"
    // again.
    EXPECT_FALSE(an.get_trigger("explode"));
    // Cleared before the return to "idle", where a power of 1 would lead straight on to "lit".
    an.set_integer("power", 0);
    // 31 frames are just over the clip's 0.5 s.
    for (int i = 0; i < 31; ++i) w.step(kFrame);
    EXPECT_EQ(an.current_state(), "idle") << "the exit time returns it after its clip";
    // Keyed by the clip's name, "Idle1", not by the state's, "idle"; the state stays the same and
    // only its picture changes.
    an.override_clip("Idle1", lit);
    w.step(kFrame);
    EXPECT_EQ(sr.sprite->name, "lit") << "an overridden clip plays in place of the original";
    // Starts the state halfway through its clip, and the position can be read before the next
    // step.
    an.play("boom", 0, 0.5f);
    EXPECT_NEAR(an.normalized_time(), 0.5f, 1e-6);
}
