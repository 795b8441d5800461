/*
 * Builds two scenes in code and registers their builders under the names by which they are loaded.
 * A builder first makes a camera with a canvas in front of it, then adds world sprites behind and
 * buttons on the canvas, and puts the scene's script on an object of its own. The buttons reach
 * that script through a Ref that is tested at the click, so a click after the script has gone does
 * nothing. FingerSized comes last, because it reads the sizes, positions and anchors that the
 * earlier steps set.
 */
#include "content/scenes/menu_scenes.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "content/scenes/menu_widgets.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "content/formats/pixel_art.hpp"
#include "effects/camera_fit.hpp"
#include "effects/cover_view.hpp"
#include "effects/flash_sprite_script.hpp"
#include "effects/view_anchor.hpp"
#include "menus/end_script.hpp"
#include "menus/rate_me_script.hpp"
#include "menus/upright_layout.hpp"

namespace qx::content {

namespace {

using engine::GameObject;
using namespace menu;

// In canvas units, and in step with kCornerInset: with an orthographic size of 3, half a 16:9 view
// is 5.33 by 3 world units, and 5.33 - 0.73 = 4.6 and 3 - 0.8 = 2.2, the same point as 460, -220.
// Change both together.
constexpr float kCornerX = 460, kCornerY = -220;  // buttons in the bottom corners
// Where they stand from the view's corners, in world units (as on a 16:9 screen).
constexpr engine::Vec2 kCornerInset{0.73f, 0.8f};

// `side` is -1 for the left corner and 1 for the right; the corner's y of -1 is the bottom.
void InCorner(GameObject& o, float side) {
    auto& anchor = o.add_component<ViewAnchor>();
    anchor.corner = {side, -1};
    anchor.inset = kCornerInset;
}
constexpr float kTextWidth = 900;

// A camera of the scene's own (not named "Main Camera": the rating scene removes that
// one), with a canvas in front of it.
GameObject& CameraWithCanvas(engine::World& world, const std::string& name) {
    GameObject& camera = world.create_object(name);
    camera.set_tag("MainCamera");
    // The camera stands at z -10 and the canvas 10 in front of it, so the canvas lies at world z
    // 0.
    camera.transform().set_position({0, 0, -10});
    camera.add_component<engine::Camera>().orthographic_size = 3;
    camera.add_component<CameraFit>().artPixelsPerUnit = kArtPixelsPerUnit;
    GameObject& canvas = Place(camera, "Canvas", 0, 0);
    canvas.transform().set_local_position({0, 0, 10});
    // Lets children be placed in canvas units: a y of 160 on the canvas is 1.6 world units.
    canvas.transform().set_local_scale({1 / kUnitsPerWorld, 1 / kUnitsPerWorld, 1});
    canvas.add_component<engine::Canvas>();
    return canvas;
}

// Returns the renderer because the end scene hands it to EndScript; the rating scene ignores it.
engine::SpriteRenderer& Backdrop(engine::World& world, const std::string& sprite) {
    GameObject& o = world.create_object("Backdrop");
    auto& sr = o.add_component<engine::SpriteRenderer>();
    sr.sprite = world.assets().sprite(sprite);
    sr.sorting_layer = "Background";
    o.add_component<CoverView>().mode = CoverView::Mode::fill;
    return sr;
}

// The label starts empty, in a box 2.5 times the font size high: 210 units for size 84.
engine::TextLabel& Line(GameObject& canvas, const std::string& name, float y, float size) {
    GameObject& o = Place(canvas, name, 0, y);
    return Text(o, "", size, kPale, kTextWidth, size * 2.5f);
}

// Stars twinkling in the night sky of the end screen, over its picture and behind its
// text: three groups that dim and shine again, each at its own beat.
void TwinklingStars(engine::World& world) {
    struct Star {
        float x, y;
        int look;
    };
    // Positions are in world units; `look` picks the sprite and has no say in the beat.
    constexpr Star kStars[] = {{-4.6f, 2.5f, 0}, {-3.1f, 1.2f, 1}, {-1.9f, 2.7f, 2}, {-0.6f, 1.9f, 0}, {0.9f, 2.6f, 1},
                               {2.2f, 1.4f, 2},  {3.4f, 2.2f, 0},  {4.7f, 1.6f, 1},  {-4.0f, 0.4f, 2}, {4.1f, 0.2f, 0},
                               {-2.5f, 0.1f, 0}, {2.8f, 0.5f, 1},  {-5.1f, 1.4f, 1}, {5.0f, 2.8f, 2}, {0.1f, 2.9f, 2}};
    struct Beat {
        float on, off;
    };
    constexpr Beat kBeats[] = {{0.9f, 0.35f}, {1.3f, 0.5f}, {0.7f, 0.6f}};
    GameObject& sky = world.create_object("TwinklingStars");
    std::vector<FlashSpriteScript*> groups;
    // One script per beat drives a whole group, so the stars of a group dim together.
    for (const Beat b : kBeats) {
        auto& g = sky.add_child("Group").add_component<FlashSpriteScript>();
        g.onDuration = b.on;
        g.offDuration = b.off;
        g.flashColor = {1, 1, 1, 0.2f};
        g.enableOnStart = true;
        groups.push_back(&g);
    }
    for (size_t i = 0; i < std::size(kStars); ++i) {
        const Star& s = kStars[i];
        // Stars are dealt out by index, which gives five of the fifteen to each group. Star 10 has
        // look 0 but joins group 1, so stars that look alike can still twinkle at different times.
        FlashSpriteScript& group = *groups[i % groups.size()];
        GameObject& star = group.game_object().add_child("Star");
        star.transform().set_position({s.x, s.y, 0});
        auto& sr = star.add_component<engine::SpriteRenderer>();
        sr.sprite = world.assets().sprite("story/twinkle_" + std::to_string(s.look));
        sr.sorting_layer = "Background";
        // The backdrop is on this same layer with its order left at the default, so the stars need
        // a higher one to show over it.
        sr.sorting_order = 1;
        group.sprites.emplace_back(&sr);
    }
}

// On a phone held upright the buttons grow to a finger's size (menus/upright_layout);
// the corner keeps placing a corner button.
void FingerSized(GameObject& canvas, std::initializer_list<GameObject*> buttons) {
    // Call this after Picture and InCorner have run on the buttons: the UIRect is read without a
    // null check, and a ViewAnchor added later would be missed.
    auto& layout = canvas.add_component<UprightLayout>();
    for (GameObject* b : buttons) {
        const engine::Vec3 at = b->transform().local_position();
        // The factor comes from the height alone and is used on both axes, which keeps the
        // button's shape. The review button, 60 high, gets 4/3 of the factor of the back button,
        // 80 high.
        const float grow = UprightLayout::UPRIGHT_FINGER / b->get_component<engine::UIRect>()->size.y;
        // The third value is true just for buttons without a ViewAnchor, so that the layout and
        // the anchor don't both set a position.
        UprightLayout::Place place{b, {at.x, at.y}, b->get_component<ViewAnchor>() == nullptr, {grow, grow}};
        place.fills = true;
        layout.upright.push_back(place);
    }
}

void BuildEnd(engine::World& world) {
    GameObject& canvas = CameraWithCanvas(world, "End Camera");
    TwinklingStars(world);
    GameObject& screen = world.create_object("EndScreen");
    auto& end = screen.add_component<EndScript>();
    end.endbg = &Backdrop(world, "end/background");
    end.endline = &Line(canvas, "EndLine", 160, 84);
    end.thank = &Line(canvas, "Thank", 45, 36);
    end.review = &Line(canvas, "Review", -25, 28);
    // The click handlers copy this Ref, not the local reference `end`, as they outlive this
    // function.
    engine::Ref<EndScript> script(&end);

    // Built inactive and handed to EndScript as mobileReviewButton; nothing in this builder shows
    // it.
    GameObject& reviewButton = Place(canvas, "ReviewButton", 0, -110, false);
    Picture(reviewButton, "end/button_review", 200, 60);
    Press(reviewButton, [script] {
        if (EndScript* s = script.get()) s->ShowStoreRatingDialog();
    }, "end/button_review_pressed");
    end.mobileReviewButton = &reviewButton;

    GameObject& back = Place(canvas, "BackButton", -kCornerX, kCornerY);
    InCorner(back, -1);
    Picture(back, "end/button_back", 80, 80);
    Press(back, [script] {
        if (EndScript* s = script.get()) s->GoBack();
    }, "end/button_back_pressed");
    FingerSized(canvas, {&reviewButton, &back});
}

void BuildRateMe(engine::World& world) {
    GameObject& canvas = CameraWithCanvas(world, "Rating Camera");
    Backdrop(world, "rate/background");
    GameObject& stars = world.create_object("Stars");
    stars.transform().set_position({0, 0.4f, 0});
    stars.transform().set_local_scale({1.5f, 1.5f, 1});
    auto& sr = stars.add_component<engine::SpriteRenderer>();
    sr.sprite = world.assets().sprite("rate/stars");
    // On a different layer from the backdrop, which is on "Background".
    sr.sorting_layer = "Default";

    GameObject& rating = world.create_object("RateMe");
    engine::Ref<RateMeScript> script(&rating.add_component<RateMeScript>());
    GameObject& next = Place(canvas, "NextButton", kCornerX, kCornerY);
    InCorner(next, 1);
    Picture(next, "rate/button_next", 80, 80);
    Press(next, [script] {
        if (RateMeScript* s = script.get()) s->GoNext();
    }, "rate/button_next_pressed");
    // The next button has its anchor by now, so it is entered for growth while the corner keeps
    // its place.
    FingerSized(canvas, {&next});
}

}  // namespace

// The builders are handed over uncalled, so a scene's objects don't exist until it is loaded.
void register_menu_scenes(engine::World& world) {
    world.scenes().register_scene("END", BuildEnd);
    world.scenes().register_scene("RATEME", BuildRateMe);
}

}  // namespace qx::content
