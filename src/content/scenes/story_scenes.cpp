/*
 * Registers the builders of "main" and "FAKEEND", which put their objects into the world they are
 * given when the scene is loaded. In the loading scene ChangeSceneAsync is the source of progress:
 * callbacks in its onProgress list wake the held controller and flash the bar, and they keep Refs
 * because the objects they touch may be gone by a later call. The false ending lays a group of
 * sky, star and white over a painted level and then hands the parts to FakeEndScript, which is
 * made last because it points at them.
 */
#include "content/scenes/story_scenes.hpp"

#include <memory>
#include <string>

#include "board/tileset.hpp"
#include "content/formats/toml_reading.hpp"
#include "content/scenes/level_builder.hpp"
#include "content/templates/scene_parts.hpp"
#include "content/formats/pixel_art.hpp"
#include "effects/camera_fit.hpp"
#include "effects/cover_view.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/game_object.hpp"
#include "engine/physics2d.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "effects/slider_fill_script.hpp"
#include "scenes/change_scene_async.hpp"
#include "scenes/fake_end_script.hpp"
#include "scenes/loading_circle.hpp"
#include "scenes/show_last_year.hpp"
#include "scenes/teleporter_script.hpp"
#include "scenes/update_load_percent_slider.hpp"
#include "scenes/update_load_percent_text.hpp"
#include "scenes/year_splash_script.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

constexpr float kPixels = 100;  // canvas units per world unit

// Both scenes take their camera from here, so they share the same view height and art scale and
// differ only in name and background. It stands at z -10 and looks at objects placed round z 0.
GameObject& Camera(engine::World& world, const std::string& name, engine::Color background) {
    GameObject& camera = world.create_object(name);
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 0, -10});
    auto& c = camera.add_component<engine::Camera>();
    c.orthographic_size = 3;
    c.background = background;
    camera.add_component<CameraFit>().artPixelsPerUnit = kArtPixelsPerUnit;
    return camera;
}

// Gives a bare object its UIRect and Image; the object must not have them yet. The picture ignores
// the pointer, so nothing built with this can be pressed or block what lies under it.
engine::Image& UiPicture(GameObject& o, const std::string& sprite, engine::Vec2 size) {
    o.add_component<engine::UIRect>().size = size;
    auto& image = o.add_component<engine::Image>();
    image.sprite = o.world().assets().sprite(sprite);
    image.raycast_target = false;
    return image;
}

// The controller belongs to the levels. Brought up before any level at the start of a
// run, it waits switched off while the loading scene is up and wakes as the loader lets
// the level in (so the level's objects meet it when they wake); it then takes that
// level for the first scene of the run.
void HoldControllerForTheFirstLevel(ChangeSceneAsync& loader) {
    GameManager* gm = GameManager::instance;
    // Nothing is held back when there is no controller, when cameFromStart is not set or when a
    // scene is already prepared: the controller keeps its state and no callback is added.
    if (!gm || !gm->cameFromStart || gm->preparedScene) return;
    // The callback outlives this function and perhaps the controller, so it holds a Ref and asks
    // it for the object at each call.
    engine::Ref<GameObject> controller(&gm->game_object());
    controller->set_active(false);
    loader.onProgress.push_back([controller](float progress) {
        GameObject* o = controller.get();
        // Progress of 1 may be reported more than once; the check of active_self makes the waking
        // happen only while the controller is still off.
        if (o && progress >= 1 && !o->active_self()) o->set_active(true);
    });
}

void BuildLoadingScene(engine::World& world, const GameContent& content) {
    GameObject& camera = Camera(world, "LoadingCamera", {0.106f, 0.086f, 0.149f, 1});

    GameObject& screen = world.instantiate(*content.flow.splash);
    screen.set_name("YearScreen");
    // The splash template has to carry a YearSplashScript, since the pointer is dereferenced at
    // once.
    auto& year = *screen.get_component<YearSplashScript>();
    screen.add_component<ShowLastYear>().yearSplashScript = &year;

    GameObject& canvasObject = camera.add_child("Canvas");
    // The canvas is a child of the camera at z -10, so a local z of 10 brings it back to world z
    // 0.
    canvasObject.transform().set_local_position({0, 0, 10});
    // Children of the canvas are laid out in canvas units: the bar's width of 360 becomes 3.6
    // world units, and its y of -170 lies 1.7 below the middle of the view.
    canvasObject.transform().set_local_scale({1 / kPixels, 1 / kPixels, 1});
    auto& canvas = canvasObject.add_component<engine::Canvas>();
    canvas.sorting_layer = "overEverything";
    canvas.sorting_order = 80;

    GameObject& bar = canvasObject.add_child("LoadSlider");
    bar.transform().set_local_position({0, -170, 0});
    UiPicture(bar, "story/slider_back", {360, 42});
    GameObject& fill = bar.add_child("Fill");
    // The fill is 12 units smaller than the back in both directions, which leaves a rim of 6 units
    // on each side. It starts at 0 and the slider drives it from there.
    engine::Image& fillImage = UiPicture(fill, "story/slider_fill", {348, 30});
    fillImage.type = engine::Image::Type::filled;
    fillImage.fill_amount = 0;
    auto& slider = bar.add_component<engine::Slider>();
    slider.fill = &fillImage;
    bar.add_component<UpdateLoadPercentSlider>();
    // A Ref and not a plain pointer, because the progress callback further down may be called
    // after the bar is gone.
    engine::Ref<SliderFillScript> flash(&fill.add_component<SliderFillScript>());

    GameObject& percent = canvasObject.add_child("LoadPercent");
    percent.transform().set_local_position({0, -222, 0});
    percent.add_component<engine::UIRect>().size = {360, 40};
    auto& text = percent.add_component<engine::TextLabel>();
    text.font_size = 26;
    text.color = {0.78f, 0.76f, 0.83f, 1};
    text.set_text("LOADED 0%");
    percent.add_component<UpdateLoadPercentText>();

    GameObject& spinner = canvasObject.add_child("Spinner");
    spinner.transform().set_local_position({470, -240, 0});
    UiPicture(spinner, "story/spinner", {64, 64});
    spinner.add_component<LoadingCircle>().progress = &spinner;

    GameObject& loaderObject = world.create_object("Loader");
    auto& loader = loaderObject.add_component<ChangeSceneAsync>();
    loader.sceneToLoad = "last";
    HoldControllerForTheFirstLevel(loader);
    // The bar's fill flashes each time the load passes another quarter.
    auto quarters = std::make_shared<int>(0);
    // The count of quarters sits behind a shared pointer so that copies of this callback share one
    // count, and so that the lambda can change it without being mutable.
    loader.onProgress.push_back([flash, quarters](float progress) {
        // The small addition keeps rounding from delaying a quarter: a progress of 0.49999 gives
        // 1.99996, which becomes 2.00006 and counts as 2, while 0.6 gives 2.4 and also counts as
        // 2.
        const int reached = static_cast<int>(progress * 4 + 1e-4f);
        SliderFillScript* f = flash.get();
        // Only a higher quarter than the last one passes. A jump from 0.2 to 0.8 goes from 0 to 3
        // and flashes once, not three times.
        if (!f || reached <= *quarters) return;
        *quarters = reached;
        f->FlashSlider();
    });
}

// A picture of the next level as a painter would show it: its ground, its board and one
// tower the player taps.
void PaintedLevel(engine::World& world) {
    GameObject& painted = world.create_object("PaintedLevel");
    GameObject& ground = painted.add_child("Ground");
    Picture(ground, "ground/3", "Background", 0);
    ground.add_component<CoverView>().mode = CoverView::Mode::tile;
    // Indexed by x and then y, so each row written here is a column of the board: the first row
    // puts energy at cell 0 1, the fourth puts water at 3 0 and energy at 3 3. The table must
    // cover MAP_WIDTH by MAP_HEIGHT, as the loops below run to those limits.
    const char* resources[5][4] = {{"", "resource/energy", "", ""},
                                   {"", "", "resource/water", ""},
                                   {"", "", "", ""},
                                   {"resource/water", "", "", "resource/energy"},
                                   {"", "resource/energy", "", ""}};
    for (int y = 0; y < Tileset::MAP_HEIGHT; ++y) {
        for (int x = 0; x < Tileset::MAP_WIDTH; ++x) {
            GameObject& tile = painted.add_child("Tile " + std::to_string(x) + " " + std::to_string(y));
            tile.transform().set_local_position(Tileset::CellCentre(x, y));
            Picture(tile, "tile/ground", "Ground", 0);
            const std::string r = resources[x][y];
            if (r.empty()) continue;
            GameObject& resource = tile.add_child("Resource");
            Picture(resource, r, "Buildings", 10);
        }
    }
    GameObject& tower = painted.add_child("TapTower");
    tower.set_tag("TapTower");
    // Cell 2 1 carries no resource in the table above, so the tower stands on bare ground; it is
    // set 0.05 below the cell's centre.
    tower.transform().set_local_position(Tileset::CellCentre(2, 1) + engine::Vec3{0, -0.05f, 0});
    Picture(tower, "tower/arc/body", "Buildings", 97);
    GameObject& shadow = tower.add_child("Shadow");
    Picture(shadow, "tower/arc/shadow", "Buildings", 96);
    // Gives the tower an area of 1.2 by 1.2 that a tap can hit; the pictures alone have none.
    tower.add_component<engine::BoxCollider2D>().size = {1.2f, 1.2f};
    GameObject& hint = tower.add_child("Hint");
    hint.transform().set_local_position({0, 0.9f, 0});
    Picture(hint, "", "GUI", 5);
    Animated(hint, "tap_hint");
}

void BuildFakeEnd(engine::World& world) {
    Camera(world, "FakeEndCamera", {0.106f, 0.086f, 0.149f, 1});
    PaintedLevel(world);

    // Nearer to the viewer than the painted level, so that it takes the taps first.
    GameObject& starAndBg = world.create_object("StarAndBg");
    starAndBg.transform().set_position({0, 0, -1});
    GameObject& sky = starAndBg.add_child("Sky");
    sky.transform().set_local_scale({1.3f, 1.3f, 1});
    Picture(sky, "story/space", "Overlay", 0);
    sky.add_component<CoverView>().mode = CoverView::Mode::fill;
    // The sky needs a collider of its own to catch taps ahead of the tower; being nearer to the
    // viewer is not enough without one.
    sky.add_component<engine::BoxCollider2D>().size = {24, 12};
    GameObject& star = starAndBg.add_child("Star");
    star.transform().set_local_position({0, 0.3f, 0});
    Picture(star, "", "Overlay", 5);
    auto& starAnimator = Animated(star, "fake_end_star");
    std::vector<engine::Ref<GameObject>> path;
    const engine::Vec3 corners[] = {{-4.5f, 2, 0}, {4.2f, 2.4f, 0}, {4.6f, -2.2f, 0}, {-4, -2.4f, 0}};
    for (size_t i = 0; i < std::size(corners); ++i) {
        GameObject& way = starAndBg.add_child("Way" + std::to_string(i));
        way.transform().set_local_position(corners[i]);
        // The way points belong to the same group as the twinkles, so the whole path goes wherever
        // StarAndBg goes.
        path.emplace_back(&way);
    }
    for (int i = 0; i < 4; ++i) {
        GameObject& twinkle = starAndBg.add_child("Twinkle" + std::to_string(i));
        Picture(twinkle, "", "Overlay", 3);
        Animated(twinkle, "twinkle");
        twinkle.add_component<TeleporterScript>().path = path;
    }
    GameObject& white = starAndBg.add_child("EndBg");
    white.transform().set_local_scale({24, 12, 1});
    auto& endbg = Picture(white, "story/white", "overEverything", 0);
    CoverStretch(white, {2, 2}, {24, 12});

    // The script and its two sounds hang on an object outside StarAndBg, so whatever is done to
    // that group as a whole does not reach them.
    GameObject& scriptObject = world.create_object("FakeEnd");
    auto& script = scriptObject.add_component<FakeEndScript>();
    script.star = &starAnimator;
    script.endbg = &endbg;
    script.starandbg = &starAndBg;
    auto& finalWin = scriptObject.add_child("FinalWin").add_component<engine::AudioSource>();
    finalWin.set_clip(world.assets().clip_soon("sfx/finalWin"));
    script.finalWin = &finalWin;
    auto& light = scriptObject.add_child("Light").add_component<engine::AudioSource>();
    light.set_clip(world.assets().clip_soon("sfx/powerUp"));
    script.light = &light;
}

}  // namespace

void register_story_scenes(engine::World& world, std::shared_ptr<const GameContent> content) {
    // The builder shares ownership of the content, which therefore lives as long as the
    // registration does.
    world.scenes().register_scene("main", [content](engine::World& w) {
        // Missing content is reported when the loading scene is built, not when it is registered,
        // so "FAKEEND" can be registered and built without it.
        if (!content) throw ContentError("the loading scene needs the game's content, which could not be read");
        BuildLoadingScene(w, *content);
    });
    world.scenes().register_scene("FAKEEND", [](engine::World& w) { BuildFakeEnd(w); });
}

}  // namespace qx::content
