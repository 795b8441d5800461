// The switch buttons: how they look before their first frame and after a press.
#include "audio/toggle_sfx.hpp"
#include "engine/ui/ui.hpp"
#include "sounds_fixture.hpp"

using namespace qx;
using qx::testing::SoundsWorld;

namespace {

// Only the name matters, as the look of a button is compared by sprite names.
engine::SpriteRef sprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

}  // namespace

class ToggleButton : public SoundsWorld {
protected:
    // Builds a complete button in the fixture's world, which owns it. musicSwitch chooses which of
    // the two switches the button shows.
    ToggleSFX& make_button(Sounds* sounds, bool musicSwitch = false) {
        engine::GameObject& o = world.create_object("Toggle");
        // The object stays inactive until its fields are set, so the component does not come alive
        // with its button, image and sprites still missing.
        o.set_active(false);
        auto& image = o.add_component<engine::Image>();
        auto& button = o.add_component<engine::Button>();
        button.target_graphic = &image;
        auto& t = o.add_component<ToggleSFX>();
        t.sounds = sounds;
        t.button = &button;
        t.buttonBackground = &image;
        t.on = on;
        t.onPressed = onPressed;
        t.off = off;
        t.offPressed = offPressed;
        t.musicSwitch = musicSwitch;
        o.set_active(true);
        return t;
    }
    // "on" or "off" when background and pressed sprite agree.
    static std::string look(const ToggleSFX& t) {
        // A background and pressed sprite that disagree come back as a pair, such as
        // "on/offPressed", so a half-updated button fails with a readable message.
        const std::string bg = t.buttonBackground->sprite ? t.buttonBackground->sprite->name : "none";
        const std::string pressed = t.button->pressed_sprite ? t.button->pressed_sprite->name : "none";
        if (bg == "on" && pressed == "onPressed") return "on";
        if (bg == "off" && pressed == "offPressed") return "off";
        return bg + "/" + pressed;
    }

    engine::SpriteRef on = sprite("on"), onPressed = sprite("onPressed"), off = sprite("off"),
                      offPressed = sprite("offPressed");
};

TEST_F(ToggleButton, ShowsItsSwitchBeforeItsFirstFrame) {
    Sounds& s = controller();
    // The switch is turned off before the buttons exist, so the look has to come from the
    // controller's state and not from a press.
    s.ToggleSound(false);
    ToggleSFX& effects = make_button(&s);
    ToggleSFX& musicButton = make_button(&s, true);
    // Activating the object has not styled it yet; the sprites are set during the first frame.
    EXPECT_EQ(effects.buttonBackground->sprite, nullptr) << "styled before its first frame only";
    frames(1);
    EXPECT_EQ(look(effects), "off");
    EXPECT_EQ(look(musicButton), "on") << "the music button shows the music switch";
}

TEST_F(ToggleButton, APressFlipsItsSwitchAndTheLook) {
    Sounds& s = controller();
    ToggleSFX& effects = make_button(&s);
    ToggleSFX& musicButton = make_button(&s, true);
    frames(1);
    ASSERT_EQ(look(effects), "on");

    // Toggle flips the effects switch and ToggleMusic the music switch. The look changes within
    // the call, so no frame is stepped before the checks.
    effects.Toggle();
    EXPECT_FALSE(s.soundOn);
    EXPECT_TRUE(s.musicOn);
    EXPECT_EQ(look(effects), "off");
    // Both buttons share one controller, so this shows that one press leaves the other switch and
    // its button alone.
    EXPECT_EQ(look(musicButton), "on");

    musicButton.ToggleMusic();
    EXPECT_FALSE(s.musicOn);
    EXPECT_EQ(look(musicButton), "off");

    effects.Toggle();
    musicButton.ToggleMusic();
    EXPECT_TRUE(s.soundOn && s.musicOn);
    EXPECT_EQ(look(effects), "on");
    EXPECT_EQ(look(musicButton), "on");
}

TEST_F(ToggleButton, WithoutAControllerItShowsOn) {
    // No controller exists in this test at all. The press has nothing to flip, and the button
    // keeps the look for on.
    ToggleSFX& t = make_button(nullptr);
    frames(1);
    t.Toggle();
    EXPECT_EQ(look(t), "on");
}
