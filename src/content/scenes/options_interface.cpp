// The options panel: the two sound switches, then the achievements button on phones or the
// full-screen key's picture on computers (one place, as no device shows both), the hint
// button and the reset button along the top; the comfort row below them (the game speed, placing by
// tap, calm motion, undoing every turn); the language buttons in two rows, the credits below.
#include <array>
#include <string>

#include "audio/sounds.hpp"
#include "audio/toggle_sfx.hpp"
#include "content/scenes/menu_interface.hpp"
#include "content/scenes/menu_widgets.hpp"
#include "effects/disable_on_device.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/hint.hpp"
#include "localisation/language_manager.hpp"
#include "menus/options_window.hpp"
#include "progress/comfort.hpp"
#include "progress/reset_progress_script.hpp"

namespace qx::content {

using engine::GameObject;
using namespace menu;

namespace {

constexpr float kWidth = 800, kHeight = 420;  // 160 x 84 art pixels
constexpr float kTopRow = 145;
constexpr float kKeyHintX = -130;
constexpr float kComfortRow = 65;
// The speed and the undo buttons, the two switches (wider: a tick box and a longer label).
constexpr float kComfortWidths[4] = {160, 210, 210, 160}, kComfortHeight = 60, kComfortGap = 6;
constexpr float kLanguageRows[2] = {-15, -65};
constexpr float kLanguageWidth = 100, kLanguageHeight = 40, kLanguageStep = 110;
constexpr float kCreditRows[2] = {-120, -175};
constexpr float kCreditColumns[2] = {-200, 200};

void Switch(GameObject& panel, const std::string& name, float x, const std::string& art, bool music) {
    GameObject& o = Place(panel, name, x, kTopRow);
    engine::Image& image = Picture(o, "menu/" + art + "_on", 80, 80);
    auto& button = Press(o, nullptr);
    auto& toggle = o.add_component<ToggleSFX>();
    toggle.sounds = Sounds::instance;
    toggle.button = &button;
    toggle.buttonBackground = &image;
    toggle.on = Art(o, "menu/" + art + "_on");
    toggle.onPressed = Art(o, "menu/" + art + "_on_pressed");
    toggle.off = Art(o, "menu/" + art + "_off");
    toggle.offPressed = Art(o, "menu/" + art + "_off_pressed");
    toggle.musicSwitch = music;
    engine::Ref<ToggleSFX> ref(&toggle);
    button.on_click.push_back([ref, music] {
        ToggleSFX* t = ref.get();
        if (!t) return;
        if (music) {
            t->ToggleMusic();
        } else {
            t->Toggle();
        }
    });
}

GameObject& ResetButton(GameObject& panel) {
    GameObject& o = Place(panel, "ResetButton", 240, kTopRow);
    Picture(o, "menu/button_reset", 280, 60);
    auto& button = Press(o, nullptr, "menu/button_reset_pressed");
    GameObject& label = Place(o, "Label", 0, 4);
    engine::TextLabel& text = Text(label, "", 20, kPale, 270, 50);
    auto& script = o.add_component<ResetProgressScript>();
    script.buttonText = &text;
    script.onResetConfirmed = [] {
        if (GameManager* gm = GameManager::instance) gm->ResetProgress();
    };
    engine::Ref<ResetProgressScript> ref(&script);
    button.on_click.push_back([ref] {
        if (ResetProgressScript* s = ref.get()) s->ResetProgress();
    });
    return o;
}

// The hint: the same as the H key. The panel closes first, so that the player sees the
// marker it flashes on the board.
GameObject& HintButton(GameObject& panel) {
    GameObject& o = Place(panel, "HintButton", 30, kTopRow);
    Picture(o, "menu/button_hint", 130, 60);
    Press(o, OnController([](GameManager& g) {
              g.HideOptions();
              if (Hint* hint = g.world().find_object_of_type<Hint>()) hint->ShowHint();
          }),
          "menu/button_hint_pressed");
    GameObject& label = Place(o, "Label", 0, 4);
    Text(label, "", 20, kInk, 120, 50);
    return o;
}

// A button of the comfort row: a plain key with its label, and for a switch a tick box at
// its left.
GameObject& ComfortButton(GameObject& panel, const std::string& name, int column, bool tick,
                          std::function<void(GameManager&)> click) {
    float row = -kComfortGap;
    for (float w : kComfortWidths) row += w + kComfortGap;
    float left = -row / 2;
    for (int c = 0; c < column; ++c) left += kComfortWidths[c] + kComfortGap;
    const float width = kComfortWidths[column];
    GameObject& o = Place(panel, name, left + width / 2, kComfortRow);
    Picture(o, "menu/language", width, kComfortHeight);
    Press(o, OnController(std::move(click)));
    const float box = tick ? 40 : 0;  // 8 art pixels
    if (tick) Picture(Place(o, "Box", -width / 2 + 10 + box / 2, 2), "menu/check_off", box, box).raycast_target = false;
    GameObject& label = Place(o, "Label", tick ? (box + 6) / 2 : 0, 3);
    Text(label, "", 16, kInk, width - 12 - (tick ? box + 6 : 0), kComfortHeight - 12);
    return o;
}

void ComfortRow(GameObject& panel, OptionsWindow& window) {
    window.checkOff = Art(panel, "menu/check_off");
    window.checkOn = Art(panel, "menu/check_on");
    window.SpeedButton = &ComfortButton(panel, "SpeedButton", 0, false, [](GameManager& g) {
        Comfort::CycleGameSpeed(g.world());
        Sounds::PlayButtonClick();
    });
    window.PlaceByTapButton = &ComfortButton(panel, "PlaceByTapButton", 1, true, [](GameManager& g) {
        Comfort::SetPlaceByTap(g.world(), !Comfort::PlaceByTap(g.world()));
        Sounds::PlayButtonClick();
    });
    window.CalmButton = &ComfortButton(panel, "CalmButton", 2, true, [](GameManager& g) {
        Comfort::SetCalm(g.world(), !Comfort::Calm(g.world()));
        Sounds::PlayButtonClick();
    });
    // Every turn undone, as a long press on the restart button does; the panel closes so
    // that the player sees the board go back.
    window.UndoAllButton = &ComfortButton(panel, "UndoAllButton", 3, false, [](GameManager& g) {
        g.HideOptions();
        if (g.RestartAll()) Sounds::PlayButtonClick();
    });
}

// A credit line: the person's name, with the role in a label below it.
GameObject& Credit(GameObject& panel, const std::string& person, float x, float y) {
    GameObject& o = Place(panel, person + "Text", x, y + 12);
    Text(o, "<b>" + person + "</b>", 22, kInk, 380, 26);
    GameObject& role = Place(o, "Role", 0, -26);
    Text(role, "", 17, kInk, 380, 24);
    return o;
}

}  // namespace

void build_options_panel(GameObject& canvas, GameManager& gm) {
    GameObject& panel = Place(canvas, "OptionsMenu", 0, MenuLayout::kOptionsHiddenY, false);
    panel.add_component<engine::Canvas>().sorting_order = MenuLayout::kOptionsCanvas;
    Picture(panel, "menu/options_panel", kWidth, kHeight);
    Area(panel, "OptionsWindow", kWidth, kHeight);
    gm.optionsMenu = &panel;
    auto& window = panel.add_component<OptionsWindow>();

    Switch(panel, "SoundSwitch", -355, "sound", false);
    Switch(panel, "MusicSwitch", -265, "music", true);
    GameObject& achievements = Place(panel, "AchievementsButton", -175, kTopRow);
    Picture(achievements, "menu/button_achievements", 80, 80);
    Press(achievements, OnController([](GameManager& g) { g.ShowAchievements(); }),
          "menu/button_achievements_pressed");
    window.AchievementsButton = &achievements;
    window.ResetButton = &ResetButton(panel);
    // The desktop's full-screen key, shown on computers only.
    GameObject& keyHint = Place(panel, "FullScreenKey", kKeyHintX, kTopRow);
    Picture(keyHint, "menu/key_f11", 170, 60).raycast_target = false;
    keyHint.add_component<DisableOnDevice>();
    window.HintButton = &HintButton(panel);
    ComfortRow(panel, window);

    const auto& names = LanguageManager::LANGUAGE_NAMES;
    gm.langaugeBtn = Art(panel, "menu/language");
    gm.clickedLangaugeBtn = Art(panel, "menu/language_chosen");
    for (int id = 0; id < static_cast<int>(names.size()); ++id) {
        const int row = id < 7 ? 0 : 1;
        const int inRow = row == 0 ? 7 : 6;
        const int column = row == 0 ? id : id - 7;
        const float x = (static_cast<float>(column) - (inRow - 1) / 2.0f) * kLanguageStep;
        GameObject& b = Place(panel, "Language" + std::to_string(id), x, kLanguageRows[row]);
        Picture(b, "menu/language", kLanguageWidth, kLanguageHeight);
        Press(b, OnController([id](GameManager& g) { g.ClickLanguage(id); }));
        GameObject& label = Place(b, "Name", 0, 2);
        Text(label, names[static_cast<size_t>(id)], 16, kInk, kLanguageWidth - 6, kLanguageHeight - 6);
        gm.languageBtns.emplace_back(&b);
    }

    window.ZelmText = &Credit(panel, "Zelm", kCreditColumns[0], kCreditRows[0]);
    window.VarnoText = &Credit(panel, "Varno", kCreditColumns[1], kCreditRows[0]);
    window.ObriltText = &Credit(panel, "Obrilt", kCreditColumns[0], kCreditRows[1]);
    window.DunseText = &Credit(panel, "Dunse", kCreditColumns[1], kCreditRows[1]);
}

}  // namespace qx::content
