// A state's looks chosen by parameters.
#include <gtest/gtest.h>

#include "engine/render/animator.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/world.hpp"

namespace {

// A clip of a single frame whose sprite bears the clip's name, so that the sprite's name on the
// renderer tells which clip is playing.
engine::ClipRef still(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    auto c = std::make_shared<engine::AnimationClip>();
    c->name = name;
    c->frames = {s};
    return c;
}

// `v` counts for comparisons such as `equals`; an `is_true` condition is made without it.
engine::AnimatorCondition cond(const char* p, engine::AnimatorCondition::Op op, float v = 0) {
    engine::AnimatorCondition c;
    c.parameter = p;
    c.op = op;
    c.value = v;
    return c;
}

}  // namespace

TEST(AnimatorVariants, TheFirstVariantThatHoldsIsShownElseTheStateClip) {
    using Op = engine::AnimatorCondition::Op;
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState st;
    st.name = "idle";
    st.clip = still("plain");
    st.variants.push_back({{cond("blocked", Op::is_true)}, still("blocked")});
    // Has to stand before the plain `power` variant: with `power` at 1 and `warp` set both hold,
    // and the first match wins, so in the other order this look would never show.
    st.variants.push_back({{cond("power", Op::equals, 1), cond("warp", Op::is_true)}, still("warp energy")});
    st.variants.push_back({{cond("power", Op::equals, 1)}, still("energy")});
    ctl->states = {st};
    ctl->default_state = "idle";

    engine::World w;
    engine::GameObject& o = w.create_object("marker");
    auto& r = o.add_component<engine::SpriteRenderer>();
    // The animator is added while the object is inactive, so it already has its controller when it
    // becomes active.
    o.set_active(false);
    auto& a = o.add_component<engine::Animator>();
    a.controller = ctl;
    o.set_active(true);
    // Steps one frame before reading, so a parameter set just before the call has reached the
    // renderer.
    auto shown = [&] {
        w.step(engine::World::kHeadlessFrame);
        return r.sprite ? r.sprite->name : std::string("none");
    };
    EXPECT_EQ(shown(), "plain");
    // `blocked` and `warp` were never set and count as false, which leaves the third variant as
    // the first that holds.
    a.set_integer("power", 1);
    EXPECT_EQ(shown(), "energy");
    a.set_bool("warp", true);
    EXPECT_EQ(shown(), "warp energy") << "all conditions of a variant must hold";
    a.set_bool("blocked", true);
    EXPECT_EQ(shown(), "blocked") << "earlier variants come first";
    EXPECT_EQ(a.current_state(), "idle") << "a look is not a state change";
    a.set_bool("blocked", false);
    // The override is found by the name of the clip it replaces. `blocked` is cleared first, so
    // that the second variant is the one chosen again.
    a.override_clip("warp energy", still("override"));
    EXPECT_EQ(shown(), "override") << "overrides replace a variant's clip too";
}

// A state may name a float parameter that puts its player ahead in time: two players of
// one controller then show different frames at the same moment.
TEST(AnimatorOffset, AnOffsetParameterMovesTheFrameShownAlongTheClip) {
    auto a = std::make_shared<engine::Sprite>(), b = std::make_shared<engine::Sprite>();
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Idle1";
    // Two frames share one second, half a second each: `a` up to 0.5, `b` from there to 1.
    clip->length = 1;
    clip->frames = {a, b};
    auto ctl = std::make_shared<engine::AnimatorController>();
    engine::AnimatorState st;
    st.name = "idle";
    st.clip = clip;
    st.offset_parameter = "offset";
    ctl->states = {st};
    ctl->default_state = "idle";

    engine::World world;
    auto& o = world.create_object("o");
    o.add_component<engine::SpriteRenderer>();
    auto& an = o.add_component<engine::Animator>();
    an.controller = ctl;
    // With `offset` not set yet the clip plays from its beginning, which gives the first frame.
    world.step(engine::World::kHeadlessFrame);
    EXPECT_EQ(an.current_frame(), a);
    // No frame is stepped after this: `current_frame()` takes the offset in as it is asked.
    an.set_float("offset", 0.6f);
    EXPECT_EQ(an.current_frame(), b) << "0.6 s into a 1 s clip of two frames";
    // 1.2 s wraps to 0.2 s, back in the first half of the clip.
    an.set_float("offset", 1.2f);
    EXPECT_EQ(an.current_frame(), a) << "a looping clip wraps";
}
