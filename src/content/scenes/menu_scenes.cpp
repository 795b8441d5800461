#include "content/scenes/menu_scenes.hpp"

#include <string>

#include "content/scenes/menu_widgets.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "menus/end_script.hpp"
#include "menus/rate_me_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;
using namespace menu;

constexpr float kCornerX = 460, kCornerY = -220;  // buttons in the bottom corners
constexpr float kTextWidth = 900;

// A camera of the scene's own (not named "Main Camera": the rating scene removes that
// one), with a canvas in front of it.
GameObject& CameraWithCanvas(engine::World& world, const std::string& name) {
    GameObject& camera = world.create_object(name);
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 0, -10});
    camera.add_component<engine::Camera>().orthographic_size = 3;
    GameObject& canvas = Place(camera, "Canvas", 0, 0);
    canvas.transform().set_local_position({0, 0, 10});
    canvas.transform().set_local_scale({1 / kUnitsPerWorld, 1 / kUnitsPerWorld, 1});
    canvas.add_component<engine::Canvas>();
    return canvas;
}

engine::SpriteRenderer& Backdrop(engine::World& world, const std::string& sprite) {
    GameObject& o = world.create_object("Backdrop");
    auto& sr = o.add_component<engine::SpriteRenderer>();
    sr.sprite = world.assets().sprite(sprite);
    sr.sorting_layer = "Background";
    return sr;
}

engine::TextLabel& Line(GameObject& canvas, const std::string& name, float y, float size) {
    GameObject& o = Place(canvas, name, 0, y);
    return Text(o, "", size, kPale, kTextWidth, size * 2.5f);
}

void BuildEnd(engine::World& world) {
    GameObject& canvas = CameraWithCanvas(world, "End Camera");
    GameObject& screen = world.create_object("EndScreen");
    auto& end = screen.add_component<EndScript>();
    end.endbg = &Backdrop(world, "end/background");
    end.endline = &Line(canvas, "EndLine", 160, 84);
    end.thank = &Line(canvas, "Thank", 45, 36);
    end.review = &Line(canvas, "Review", -25, 28);
    engine::Ref<EndScript> script(&end);

    GameObject& reviewButton = Place(canvas, "ReviewButton", 0, -110, false);
    Picture(reviewButton, "end/button_review", 200, 60);
    Press(reviewButton, [script] {
        if (EndScript* s = script.get()) s->ShowStoreRatingDialog();
    }, "end/button_review_pressed");
    end.mobileReviewButton = &reviewButton;

    GameObject& back = Place(canvas, "BackButton", -kCornerX, kCornerY);
    Picture(back, "end/button_back", 80, 80);
    Press(back, [script] {
        if (EndScript* s = script.get()) s->GoBack();
    }, "end/button_back_pressed");
}

void BuildRateMe(engine::World& world) {
    GameObject& canvas = CameraWithCanvas(world, "Rating Camera");
    Backdrop(world, "rate/background");
    GameObject& stars = world.create_object("Stars");
    stars.transform().set_position({0, 0.4f, 0});
    stars.transform().set_local_scale({1.5f, 1.5f, 1});
    auto& sr = stars.add_component<engine::SpriteRenderer>();
    sr.sprite = world.assets().sprite("rate/stars");
    sr.sorting_layer = "Default";

    GameObject& rating = world.create_object("RateMe");
    engine::Ref<RateMeScript> script(&rating.add_component<RateMeScript>());
    GameObject& next = Place(canvas, "NextButton", kCornerX, kCornerY);
    Picture(next, "rate/button_next", 80, 80);
    Press(next, [script] {
        if (RateMeScript* s = script.get()) s->GoNext();
    }, "rate/button_next_pressed");
}

}  // namespace

void register_menu_scenes(engine::World& world) {
    world.scenes().register_scene("END", BuildEnd);
    world.scenes().register_scene("RATEME", BuildRateMe);
}

}  // namespace qx::content
