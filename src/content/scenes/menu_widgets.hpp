// Small builders for the menus' interface: objects placed in canvas units (a hundredth
// of a world unit), pictures and buttons sized in them, labels, pictures drawn as
// sprites at world scale, and tagged areas for the tap-outside checks. Art pixels are 5
// canvas units everywhere, as on the board.
#pragma once

#include <functional>
#include <string>

#include "engine/game_object.hpp"
#include "engine/math.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class Image;
class Button;
class TextLabel;
class SpriteRenderer;
}  // namespace engine

namespace qx {
class GameManager;
}

namespace qx::content::menu {

inline constexpr float kArtPixel = 5;          // canvas units per art pixel
inline constexpr float kUnitsPerWorld = 100;   // canvas units per world unit
inline constexpr engine::Color kInk{0x1b / 255.0f, 0x16 / 255.0f, 0x26 / 255.0f, 1};
inline constexpr engine::Color kPale{0xf6 / 255.0f, 0xf2 / 255.0f, 0xea / 255.0f, 1};

engine::SpriteRef Art(engine::GameObject& o, const std::string& name);
engine::GameObject& Place(engine::GameObject& parent, const std::string& name, float x, float y, bool active = true);
// An image of `w` x `h` canvas units.
engine::Image& Picture(engine::GameObject& o, const std::string& sprite, float w, float h);
// A button on the object's image; `pressed` is shown while it is held.
engine::Button& Press(engine::GameObject& o, std::function<void()> click, const std::string& pressed = "");
engine::TextLabel& Text(engine::GameObject& o, const std::string& text, float size, engine::Color color, float w,
                        float h);
// A picture drawn as a sprite, at its art's own size in the world.
engine::SpriteRenderer& WorldPicture(engine::GameObject& o, const std::string& sprite, const std::string& layer,
                                     int order, float scale = kUnitsPerWorld);
// A press on the button while it cannot be clicked (a locked level, a padlock) shakes it
// and sounds the refusal, so that the player knows the tap was seen.
void RefuseWhileLocked(engine::Button& b);
// A tagged box the tap-outside checks look for, on the object itself.
void Area(engine::GameObject& o, const std::string& tag, float w, float h, float x = 0, float y = 0);
// A call on the live scene controller, for a button's click.
std::function<void()> OnController(std::function<void(GameManager&)> f);

}  // namespace qx::content::menu
