// A switch button of the options window: one flips the sound effects, another the
// music. It shows the switch's state with its background and its pressed sprite.
#pragma once

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/render/sprite.hpp"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace qx {

class Sounds;

class ToggleSFX : public engine::Component {
public:
    engine::Ref<Sounds> sounds;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> buttonBackground;
    engine::SpriteRef on, onPressed, off, offPressed;
    // Set on the music button, so that it first shows the music switch rather than the
    // sound-effects switch.
    bool musicSwitch = false;

    // Bound to the sound-effects button.
    void Toggle();
    // Bound to the music button.
    void ToggleMusic();

protected:
    void start() override;

private:
    void Style(bool switchOn);
};

}  // namespace qx
