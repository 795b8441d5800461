/*
 * Shows the year text and drawing, then either stays or runs fades that end in one shared closing
 * callback. ShowSplash keeps both the tweens and that callback, so update can finish the showing
 * early when a skip is requested. Separately, update counts shouldRebuild down to lay the labels
 * out again a frame after a text was set.
 */
#include "scenes/year_splash_script.hpp"

#include "audio/sounds.hpp"
#include "engine/debug.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"
#include "flow/game_manager.hpp"
#include "flow/wait_skip.hpp"
#include "localisation/language_manager.hpp"

namespace qx {

namespace {

constexpr const char* kUnknownYear = "???";
constexpr int kFirstDrawingLevel = 73;  // levels 73 to 77 show m1 to m5
constexpr int kMusicRestartLevel = 40;

}  // namespace

std::string YearSplashScript::YearText(const std::string& year) {
    // The unknown year is shown bare, without the translated prefix and suffix.
    if (year == kUnknownYear) return year;
    return LanguageManager::GetTranslated(LanguageManager::YEAR_PREFIX) + year +
           LanguageManager::GetTranslated(LanguageManager::YEAR_SUFFIX);
}

void YearSplashScript::RebuildAllTexts(engine::World& world) {
    for (engine::TextLabel* label : world.find_objects_of_type<engine::TextLabel>(true)) label->rebuild();
}

engine::SpriteRenderer* YearSplashScript::MainSprite() const {
    if (auto* own = get_component<engine::SpriteRenderer>()) return own;
    return game_object().get_component_in_children<engine::SpriteRenderer>(true);
}

engine::TextLabel* YearSplashScript::Label() const {
    return game_object().get_component_in_children<engine::TextLabel>(true);
}

void YearSplashScript::CheckDrawings(const std::string& year) {
    engine::GameObject* drawings[] = {m1.get(), m2.get(), m3.get(), m4.get(), m5.get()};
    for (engine::GameObject* d : drawings) {
        if (d) d->set_active(false);
    }
    const GameManager* gm = GameManager::instance;
    if (!gm || year == kUnknownYear) return;
    // Level 75 gives index 2, the drawing m3; level 78 gives 5 and is turned away, as are levels
    // below 73.
    const int index = gm->currentLvl - kFirstDrawingLevel;
    if (index < 0 || index >= 5) return;
    if (engine::GameObject* d = drawings[index]) d->set_active(true);
}

void YearSplashScript::ShowText(const std::string& year) {
    CheckDrawings(year);
    // Tells start, should it run after this, not to blank the text just set.
    init = true;
    if (engine::TextLabel* label = Label()) label->set_text(YearText(year));
}

void YearSplashScript::ShowSplash(const std::string& year) {
    ShowText(year);
    engine::Debug::Log("Dej mie " + year);
    // The next update lowers this to 0, the one after rebuilds the labels and sets -1, which means
    // idle.
    shouldRebuild = 1;

    auto& tweens = world().tweens();
    fades_.clear();
    // Each drawing waits 1 s and fades for 2.3 s, so it is gone at 3.3 s, before the screen is
    // destroyed at 3.6 s.
    for (engine::GameObject* d : {m5.get(), m4.get(), m3.get(), m2.get(), m1.get()}) {
        auto* sr = d ? d->get_component<engine::SpriteRenderer>() : nullptr;
        if (sr) {
            fades_.push_back(
                tweens.sequence().append_interval(1).append(tweens.fade(*sr, 0, 2.3f).set_ease(engine::Ease::InSine)));
        }
    }
    // The callback holds the screen through a Ref and does nothing once it is gone.
    engine::Ref<engine::GameObject> screen(&game_object());
    auto done = [screen] {
        engine::GameObject* o = screen.get();
        if (!o) return;
        if (GameManager* gm = GameManager::instance) {
            if (gm->currentLvl == kMusicRestartLevel) {
                // Not linked to the screen, which is destroyed below, well before this second has
                // passed.
                o->world().tweens().delayed_call(1, [] { Sounds::RestartMusic(); });
            } else {
                Sounds::PlayMusic();
                Sounds::RestoreMusic();
            }
        }
        o->world().destroy(*o);
    };
    auto sequence = tweens.sequence().append_interval(1);
    if (engine::SpriteRenderer* sr = MainSprite()) {
        sequence.append(tweens.fade(*sr, 0, 2.2f).set_ease(engine::Ease::InSine));
    } else {
        // Waits as long as the missing fade would take, keeping the total at 1 + 2.2 + 0.4 = 3.6
        // s.
        sequence.append_interval(2.2f);
    }
    sequence.append_interval(0.4f).append_callback(done);
    fades_.push_back(sequence);
    ending_ = done;
}

void YearSplashScript::ShowSplashForever(const std::string& year) { ShowText(year); }

void YearSplashScript::start() {
    if (init) return;
    if (engine::TextLabel* label = Label()) label->set_text("");
    RebuildAllTexts(world());
}

void YearSplashScript::update() {
    if (!fades_.empty() && WaitSkipRequested(world())) {
        // Every fade jumps to its end; then what the end of the showing does.
        const std::vector<engine::Tween> fades = std::move(fades_);
        // A moved-from vector has no promised content; clearing it makes sure the skip branch
        // isn't entered again.
        fades_.clear();
        for (engine::Tween t : fades) t.kill(true);
        // Run from a local, so the callback doesn't live in the component whose object it
        // destroys.
        if (auto end = std::move(ending_)) end();
        return;
    }
    if (shouldRebuild > 0) {
        --shouldRebuild;
    } else if (shouldRebuild == 0) {
        RebuildAllTexts(world());
        shouldRebuild = -1;
    }
}

}  // namespace qx
