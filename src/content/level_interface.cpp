/*
 * Builds a level's buttons and belt in two coordinate systems. The buttons hang under a canvas
 * shrunk to a hundredth, so their positions and sizes are multiplied by a hundred; the belt is an
 * object of its own in world units, lined up with the build button by shared layout constants. The
 * helpers attach a picture and return it, so that the builders can hand references to the
 * components that need them. The restart callbacks find the GameManager at the moment of the
 * press.
 */
#include "content/level_interface.hpp"

#include <string>

#include "content/flow_templates.hpp"
#include "effects/flare_script.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/full_restart.hpp"
#include "flow/game_manager.hpp"
#include "input/box_controller.hpp"
#include "input/event_trigger_proxy.hpp"

namespace qx::content {

namespace {

using engine::GameObject;

constexpr float kPixels = 100;  // canvas units per world unit
constexpr float kButtonSize = InterfaceLayout::kButtonSize * kPixels;
constexpr float kTowerPictureSize = 1.2f * kPixels;  // a tower as large as on its tile

engine::SpriteRenderer& Picture(GameObject& o, const std::string& sprite, const char* layer, int order) {
    auto& sr = o.add_component<engine::SpriteRenderer>();
    sr.sprite = o.world().assets().sprite(sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

// The canvas form is square and sized in canvas units. An empty sprite name leaves the image
// without a sprite, as for the tower picture.
engine::Image& Picture(GameObject& o, const std::string& sprite, float size) {
    o.add_component<engine::UIRect>().size = {size, size};
    auto& image = o.add_component<engine::Image>();
    if (!sprite.empty()) image.sprite = o.world().assets().sprite(sprite);
    return image;
}

// A flare over a button: a sprite in world scale under the canvas, shown on demand.
GameObject& Flare(GameObject& button, const std::string& name) {
    GameObject& flare = button.add_child(name);
    // The canvas shrinks its children to 1/100, so a scale of 100 brings the sprite back to its
    // own size in x and y.
    flare.transform().set_local_scale({kPixels, kPixels, kPixels});
    Picture(flare, "fx/flare", "GUI", 6);
    flare.add_component<FlareScript>().isEnabled = true;
    flare.set_active(false);
    return flare;
}

void BuildButton(GameObject& canvas) {
    GameObject& button = canvas.add_child("BuildButton");
    button.transform().set_local_position({InterfaceLayout::kBuildButtonX * kPixels, InterfaceLayout::kBuildButtonY * kPixels, 0});
    Picture(button, "button/build", kButtonSize);
    button.add_component<engine::Button>();
    button.add_component<engine::EventTrigger>();
    auto& proxy = button.add_component<EventTriggerProxy>();

    GameObject& picture = button.add_child("TowerImage");
    engine::Image& image = Picture(picture, "", kTowerPictureSize);
    // Leaves the pointer to the button's own image underneath, which this child would otherwise
    // cover.
    image.raycast_target = false;
    image.set_enabled(false);
    proxy.towerImage = engine::Ref<engine::Image>(&image);

    GameObject& gate = button.add_child("Gate");
    gate.transform().set_local_scale({kPixels, kPixels, kPixels});
    // Order 5 puts the gate under the flare, which uses 6 on the same layer.
    proxy.gateSpriteFilled = engine::Ref<engine::SpriteRenderer>(&Picture(gate, "button/gate", "GUI", 5));

    Flare(button, "Flare");
}

void RestartButton(GameObject& canvas) {
    GameObject& button = canvas.add_child("RestartButton");
    button.transform().set_local_position(
        {InterfaceLayout::kRestartButtonX * kPixels, InterfaceLayout::kRestartButtonY * kPixels, 0});
    engine::Image& image = Picture(button, "button/restart", kButtonSize);
    auto& b = button.add_component<engine::Button>();
    b.target_graphic = engine::Ref<engine::Image>(&image);
    b.pressed_sprite = button.world().assets().sprite("button/restart_pressed");
    b.interactable = false;
    b.on_click.push_back([] {
        // Looked up at each click, not captured, so the button keeps no pointer to a manager; with
        // none present the click does nothing.
        if (GameManager* gm = GameManager::instance) gm->Restart();
    });
    auto& trigger = button.add_component<engine::EventTrigger>();
    trigger.add(engine::EventTrigger::Type::pointer_down, [](const engine::PointerEventData&) {
        if (GameManager* gm = GameManager::instance) gm->checkHoldRestart();
    });
    trigger.add(engine::EventTrigger::Type::pointer_up, [](const engine::PointerEventData&) {
        if (GameManager* gm = GameManager::instance) gm->checkUpRestart();
    });
    button.add_component<FullRestart>();
    Flare(button, "RestartFlare");
}

void Belt(engine::World& world, const FlowTemplates& templates) {
    GameObject& belt = world.create_object("Belt");
    // World units, not relative to the camera, so the belt meets the build button only while the
    // camera stands at x 0, y 0.
    belt.transform().set_position({InterfaceLayout::kBuildButtonX, 0, 0});
    auto& controller = belt.add_component<BoxController>();
    // The strip is drawn lying (1.6 units long); it stands along slots 1 to 5 and runs on
    // under the button.
    GameObject& strip = belt.add_child("Strip");
    // The middle of slots 1 to 5 is slot 3, at -1.9 + 3 * 0.9 = 0.8.
    strip.transform().set_position(
        {InterfaceLayout::kBuildButtonX, InterfaceLayout::kBuildButtonY + 3 * InterfaceLayout::kSlotSpacing, 0});
    strip.transform().set_local_rotation(90);
    // Slots 1 to 5 span 4 * 0.9 = 3.6, and the extra 1 adds half a unit at each end: 4.6 / 1.6 =
    // 2.875. The stretch is on x, the strip's length before it is turned upright.
    strip.transform().set_local_scale({(4 * InterfaceLayout::kSlotSpacing + 1) / 1.6f, 1, 1});
    controller.beltRenderer = engine::Ref<engine::SpriteRenderer>(&Picture(strip, "belt/frame_0", "GUI", 1));
    for (int i = 0; i < 4; ++i) controller.beltFrames.push_back(world.assets().sprite("belt/frame_" + std::to_string(i)));
    for (int k = 0; k < 6; ++k) {
        GameObject& slot = belt.add_child("Slot" + std::to_string(k));
        // Slot 0 lies on the build button at y -1.9 and slot 5 is highest, at -1.9 + 5 * 0.9 =
        // 2.6. They are appended in that order, so an index into the controller's slots equals k.
        slot.transform().set_position(
            {InterfaceLayout::kBuildButtonX, InterfaceLayout::kBuildButtonY + InterfaceLayout::kSlotSpacing * k, 0});
        controller.slots.emplace_back(&slot);
    }
    controller.boxPrefab = templates.towerBox;
}

}  // namespace

void build_level_interface(engine::World& world, GameObject& camera, const FlowTemplates& templates) {
    GameObject& canvas = camera.add_child("Canvas");
    canvas.transform().set_local_position({0, 0, 10});
    // Undoes kPixels: the build button at canvas x 425 lands 4.25 world units from the camera.
    canvas.transform().set_local_scale({1 / kPixels, 1 / kPixels, 1});
    canvas.add_component<engine::Canvas>();
    BuildButton(canvas);
    RestartButton(canvas);
    Belt(world, templates);
}

}  // namespace qx::content
