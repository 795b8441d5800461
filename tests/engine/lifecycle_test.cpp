// The order in which the runtime calls components, and what a Ref reads around
// destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/world.hpp"

using namespace engine;

namespace {

// Records every lifecycle call as "<tag>.<call>".
struct Recorder : Component {
    // The log belongs to the test and is only pointed at. It must outlive the component, since
    // on_destroy still writes to it when the world is torn down.
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>& l, std::string t) : log(&l), tag(std::move(t)) {}
    void awake() override { log->push_back(tag + ".awake"); }
    void on_enable() override { log->push_back(tag + ".enable"); }
    void start() override { log->push_back(tag + ".start"); }
    void update() override { log->push_back(tag + ".update"); }
    void late_update() override { log->push_back(tag + ".late"); }
    void on_disable() override { log->push_back(tag + ".disable"); }
    void on_destroy() override { log->push_back(tag + ".destroy"); }
};

constexpr float kFrame = World::kHeadlessFrame;

}  // namespace

TEST(Lifecycle, CallsInDocumentedOrderAcrossFrames) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    GameObject& o = w.create_object("a");
    o.add_component<Recorder>(log, "a");
    // Both calls happen inside add_component, before the world has made a step.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
    w.step(kFrame);
    w.step(kFrame);
    // The first step calls start just before the first update. The second step has only update and
    // late_update, since start runs once.
    EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                             "a.late"}));
    log.clear();
    w.destroy(o);
    EXPECT_TRUE(log.empty()) << "deferred destroy acts at the end of the frame";
    w.step(kFrame);
    // The object still gets its whole frame, update and late_update included, before it is
    // disabled and destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndStartsWhenEnabled) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    auto& r = w.create_object().add_component<Recorder>(log, "c");
    // The component is switched off before the first step, so start has not run yet.
    r.set_enabled(false);
    w.step(kFrame);
    // The first two calls come from add_component and the third from set_enabled. The step adds
    // nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"c.awake", "c.enable", "c.disable"}));
    log.clear();
    r.set_enabled(true);
    w.step(kFrame);
    // Enabling does not repeat awake. The start that was held back now runs, ahead of the first
    // update.
    EXPECT_EQ(log, (std::vector<std::string>{"c.enable", "c.start", "c.update", "c.late"}));
}

TEST(Lifecycle, InactiveObjectWakesOnFirstActivation) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    GameObject& o = w.create_object();
    // The order matters: on an active object add_component would wake the component at once.
    o.set_active(false);
    o.add_component<Recorder>(log, "i");
    w.step(kFrame);
    EXPECT_TRUE(log.empty());
    o.set_active(true);
    // Activation itself makes the held calls, without waiting for a step.
    EXPECT_EQ(log, (std::vector<std::string>{"i.awake", "i.enable"}));
    o.set_active(false);
    EXPECT_EQ(log.back(), "i.disable");
    o.set_active(true);
    EXPECT_EQ(log.back(), "i.enable");
    // The object was activated twice, so enable came twice, but awake belongs to the first
    // activation alone.
    EXPECT_EQ(std::count(log.begin(), log.end(), "i.awake"), 1);
}

TEST(Lifecycle, DeactivatingAParentDisablesTheWholeSubtree) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    GameObject& parent = w.create_object("p");
    GameObject& child = parent.add_child("c");
    child.add_component<Recorder>(log, "child");
    // Drops the child's awake and enable, so that the log holds only what the parent's change
    // causes.
    log.clear();
    parent.set_active(false);
    EXPECT_FALSE(child.active_in_hierarchy());
    // The child's own flag stays on. It is inactive only through its parent, which is why the two
    // reads differ.
    EXPECT_TRUE(child.active_self());
    EXPECT_EQ(log, (std::vector<std::string>{"child.disable"}));
    w.step(kFrame);
    EXPECT_EQ(log.size(), 1u) << "no start or update while the parent is inactive";
}

TEST(Lifecycle, InstantiatedTreeWakesOnlyOnceWhollyBuilt) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    // The parent's component looks for a child in awake: it must already exist.
    struct FindsChild : Component {
        bool found = false;
        void awake() override { found = game_object().find_child("Body") != nullptr; }
    };
    // FindsChild is added before the child exists. If awake ran inside add_component, as it does
    // on a live object, it would find no child, so waking has to wait until the builder has
    // returned.
    auto tmpl = make_template("Tower", [&](GameObject& root) {
        root.add_component<FindsChild>();
        root.add_component<Recorder>(log, "root");
        root.add_child("Body").add_component<Recorder>(log, "body");
    });
    GameObject& parent = w.create_object("parent");
    GameObject& made = w.instantiate(*tmpl, Vec3{1, 2, 0}, 0, &parent);
    EXPECT_EQ(made.name(), "Tower(Clone)");
    EXPECT_EQ(made.parent(), &parent);
    EXPECT_TRUE(made.get_component<FindsChild>()->found);
    // Waking goes from the root down, and each component gets its awake and enable together before
    // the next one is woken.
    EXPECT_EQ(log, (std::vector<std::string>{"root.awake", "root.enable", "body.awake", "body.enable"}));
    EXPECT_EQ(made.transform().position(), (Vec3{1, 2, 0}));
    // The clone remembers the template it was made from, by address.
    EXPECT_EQ(made.origin(), tmpl.get());
}

TEST(Lifecycle, PrototypeIsDormant) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    auto tmpl = make_template("Box", [&](GameObject& root) { root.add_component<Recorder>(log, "proto"); });
    // The builder does run here and adds a Recorder, yet neither building nor the step below wakes
    // it, so the log stays empty.
    GameObject& proto = w.prototype(*tmpl);
    w.step(kFrame);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(&w.prototype(*tmpl), &proto) << "built once";
    // The true asks for inactive objects too, so the null shows that the prototype is outside the
    // search and not merely inactive.
    EXPECT_EQ(w.find_object_of_type<Recorder>(true), nullptr) << "prototypes are not in the scene";
}

TEST(Handles, ReadNoneOnceTheTargetIsGone) {
    std::vector<std::string> log;
    World w;
    GameObject& o = w.create_object("x");
    auto& c = o.add_component<Recorder>(log, "x");
    Ref<GameObject> ro(&o);
    Ref<Recorder> rc(&c);
    w.destroy(o);
    EXPECT_TRUE(ro) << "a deferred destroy keeps the object until the end of the frame";
    w.step(kFrame);
    EXPECT_FALSE(ro);
    // Only the object was destroyed by name, but its component goes with it, so a Ref to the
    // component reads none as well.
    EXPECT_FALSE(rc);
    EXPECT_EQ(ro.get(), nullptr);

    GameObject& y = w.create_object("y");
    Ref<GameObject> ry(&y);
    // No step follows: both the Ref and the lookup by name must already miss the object.
    w.destroy_immediate(y);
    EXPECT_FALSE(ry) << "an immediate destroy ends the object at once";
    EXPECT_EQ(w.find("y"), nullptr);
}

TEST(Handles, DestroyingAComponentLeavesItsObject) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    GameObject& o = w.create_object();
    auto& c = o.add_component<Recorder>(log, "c");
    Ref<Recorder> rc(&c);
    w.destroy(c);
    w.step(kFrame);
    EXPECT_FALSE(rc);
    // The object is still there to be asked, and it no longer lists the component.
    EXPECT_EQ(o.get_component<Recorder>(), nullptr);
    EXPECT_EQ(log.back(), "c.destroy");
}

TEST(Destroy, DelayedDestroyActsAfterItsTime) {
    World w;
    GameObject& o = w.create_object();
    Ref<GameObject> r(&o);
    w.destroy(o, 0.5f);
    // 29 frames of 1/60 s make about 0.483 s, just short of the delay, so the object must still be
    // there.
    for (int i = 0; i < 29; ++i) w.step(kFrame);
    EXPECT_TRUE(r);
    w.step(kFrame);  // 30 frames = 0.5 s
    EXPECT_FALSE(r);
}

TEST(Destroy, ChildrenGoWithTheirParentAndCallbacksSeeNoDeadSiblings) {
    std::vector<std::string> log;  // outlives the world, whose teardown still reports
    World w;
    GameObject& p = w.create_object("p");
    p.add_component<Recorder>(log, "p");
    p.add_child("c").add_component<Recorder>(log, "c");
    log.clear();
    w.destroy_immediate(p);
    // The whole tree is disabled before the first on_destroy runs. When the parent's on_destroy is
    // called, its child has been disabled but not yet destroyed.
    EXPECT_EQ(log, (std::vector<std::string>{"p.disable", "c.disable", "p.destroy", "c.destroy"}));
}

TEST(Destroy, WorldTeardownCallsOnDestroy) {
    std::vector<std::string> log;
    {
        // The inner scope ends the world while the log is still alive to be read.
        World w;
        w.create_object().add_component<Recorder>(log, "z");
    }
    EXPECT_EQ(log.back(), "z.destroy");
}
