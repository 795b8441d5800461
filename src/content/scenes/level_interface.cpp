#include "content/scenes/level_interface.hpp"

#include <string>

#include "content/formats/pixel_art.hpp"
#include "content/templates/flow_templates.hpp"
#include "effects/camera_resize.hpp"
#include "effects/flare_script.hpp"
#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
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
using L = InterfaceLayout;

constexpr float kPixels = 100;  // canvas units per world unit
constexpr float kButtonSize = L::kButtonSize * kPixels;
// The offered tower on the button at two thirds of its board size (its 20 x 28 pixels
// at 30 a unit), standing on the button's pad.
constexpr float kTowerPictureWidth = 20.0f / 30 * kPixels, kTowerPictureHeight = 28.0f / 30 * kPixels;
constexpr float kTowerPictureY = 0.12f * kPixels;
// Where the canvas and the left panel stand until the screen fitting places them: as
// it places them on a 16:9 screen.
constexpr float kCanvasX = 3.35f, kCanvasY = 0.01f, kPanelX = -5.13f, kPanelY = 1.01f;
// Draw orders on the "GUI" layer: the belt and its boxes under the canvas (order 0),
// so that a box reaching the button slides in under it; the lid and flares above.
constexpr int kBeltOrder = -30, kGateOrder = 5;
constexpr float kBeltBottom = -2.4f, kBeltLength = 6.5f;  // the strip's art: 14 x 130 pixels

engine::SpriteRenderer& Sprite(GameObject& o, const std::string& sprite, const char* layer, int order) {
    auto& sr = o.add_component<engine::SpriteRenderer>();
    sr.sprite = o.world().assets().sprite(sprite);
    sr.sorting_layer = layer;
    sr.sorting_order = order;
    return sr;
}

engine::Image& Picture(GameObject& o, const std::string& sprite, engine::Vec2 size) {
    o.add_component<engine::UIRect>().size = size;
    auto& image = o.add_component<engine::Image>();
    if (!sprite.empty()) image.sprite = o.world().assets().sprite(sprite);
    return image;
}

// A flare over a button: a glint that slides down the button's face, then the button's
// picture flashes. The glint moves in world units, so it stands in a space scaled back
// from the canvas; `holder` is what shows and hides the hint.
GameObject& Flare(GameObject& button, const std::string& name, bool holderShown) {
    GameObject& holder = button.add_child(name);
    holder.transform().set_local_scale({kPixels, kPixels, kPixels});
    GameObject& glint = holder.add_child("Glint");
    glint.transform().set_local_position({0.05f, 0.3f, 0});
    glint.add_component<FlareScript>().isEnabled = true;
    GameObject& picture = glint.add_child("Picture");
    Picture(picture, "fx/flare", {0.3f, 0.45f}).raycast_target = false;
    holder.set_active(holderShown);
    glint.set_active(!holderShown);
    return holder;
}

void BuildButton(GameObject& canvas) {
    GameObject& button = canvas.add_child("BuildButton");
    button.transform().set_local_position({L::kBuildButtonX * kPixels, L::kBuildButtonY * kPixels, 0});
    Picture(button, "button/build", {kButtonSize, kButtonSize});
    button.add_component<engine::Button>();
    button.add_component<engine::EventTrigger>();
    auto& proxy = button.add_component<EventTriggerProxy>();

    GameObject& picture = button.add_child("TowerImage");
    picture.transform().set_local_position({0, kTowerPictureY, 0});
    engine::Image& image = Picture(picture, "", {kTowerPictureWidth, kTowerPictureHeight});
    image.raycast_target = false;
    image.preserve_aspect = true;
    image.set_enabled(false);
    proxy.towerImage = &image;

    GameObject& gate = button.add_child("Gate");
    gate.transform().set_local_scale({kPixels, kPixels, kPixels});
    proxy.gateSpriteFilled = &Sprite(gate, "button/gate", "GUI", kGateOrder);

    // The button shows and hides the flare's glint itself.
    Flare(button, "Flare", true);
}

void RestartButton(GameObject& panel) {
    GameObject& button = panel.add_child("RestartButton");
    button.transform().set_local_position({L::kRestartButtonX * kPixels, L::kRestartButtonY * kPixels, 0});
    engine::Image& image = Picture(button, "button/restart", {kButtonSize, kButtonSize});
    auto& b = button.add_component<engine::Button>();
    b.target_graphic = &image;
    b.pressed_sprite = button.world().assets().sprite("button/restart_pressed");
    b.disabled_sprite = button.world().assets().sprite("button/restart_disabled");
    b.interactable = false;
    b.on_click.push_back([] {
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
    // The restart hint: the scene controller shows it when only an undo can help.
    Flare(button, "RestartFlare", false);
}

// The belt stands above the build button and moves with it; it is scaled back to world
// units, so that the boxes it makes are drawn at the board's pixel size.
void Belt(GameObject& canvas, const FlowTemplates& templates) {
    engine::World& world = canvas.world();
    GameObject& belt = canvas.add_child("Belt");
    belt.transform().set_local_position({L::kBuildButtonX * kPixels, 0, 0});
    belt.transform().set_local_scale({kPixels, kPixels, 1});
    auto& controller = belt.add_component<BoxController>();
    GameObject& strip = belt.add_child("Strip");
    strip.transform().set_local_position({0, kBeltBottom + kBeltLength / 2, 0});
    controller.beltRenderer = &Sprite(strip, "belt/frame_0", "GUI", kBeltOrder);
    for (int i = 0; i < 4; ++i) controller.beltFrames.push_back(world.assets().sprite("belt/frame_" + std::to_string(i)));
    for (int k = 0; k < 6; ++k) {
        GameObject& slot = belt.add_child("Slot" + std::to_string(k));
        slot.transform().set_local_position({0, L::kBuildButtonY + L::kSlotSpacing * static_cast<float>(k), 0});
        controller.slots.emplace_back(&slot);
    }
    controller.boxPrefab = templates.towerBox;
}

}  // namespace

GameObject& build_level_camera(engine::World& world, const FlowTemplates& templates) {
    GameObject& camera = world.create_object("Main Camera");
    camera.set_tag("MainCamera");
    camera.transform().set_position({0, 0, -10});
    auto& view = camera.add_component<engine::Camera>();
    view.orthographic_size = 3;
    view.sort_by_y = true;  // a tower in front of the tower in the cell above it

    GameObject& canvasObject = camera.add_child("Canvas");
    canvasObject.transform().set_local_position({kCanvasX, kCanvasY, 10});
    canvasObject.transform().set_local_scale({1 / kPixels, 1 / kPixels, 1});
    auto& canvas = canvasObject.add_component<engine::Canvas>();
    GameObject& panel = canvasObject.add_child("LeftPanel");
    panel.transform().set_position({kPanelX, kPanelY, 0});
    GameObject& notch = canvasObject.add_child("NotchMask");

    BuildButton(canvasObject);
    RestartButton(panel);
    Belt(canvasObject, templates);

    // Fitting runs when the scene wakes, once everything above exists.
    auto& fit = camera.add_component<CameraResize>();
    fit.guiCanvas = &canvas;
    fit.leftPanel = &panel;
    fit.notchMask = &notch;
    fit.artPixelsPerUnit = kArtPixelsPerUnit;
    return camera;
}

}  // namespace qx::content
