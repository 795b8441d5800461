// The year screen over a level that starts: "YEAR" and the level's name in the player's
// language over a dark backdrop, with one of five drawings on the last five years. It
// fades after a second, brings the music back and goes 3.6 s after it was shown. The
// loading scene shows the same screen without fading and keeps it up into the first
// level, which fades it there.
//
// The screen's main sprite is the first sprite on its own object or, failing that, among
// its children; its label is the first rich-text label found the same way.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/tween/tween.hpp"

namespace engine {
class GameObject;
class SpriteRenderer;
class TextLabel;
class World;
}  // namespace engine

namespace qx {

class YearSplashScript : public engine::Component {
public:
    bool init = false;
    engine::Ref<engine::GameObject> m1, m2, m3, m4, m5;
    engine::Ref<engine::GameObject> bg;
    int shouldRebuild = 1;

    // Shows the year and fades: `year` is a level's name, or "???" for a level outside
    // the years (a warp zone, a winter level).
    void ShowSplash(const std::string& year);
    // Shows the year and stays until something else removes the screen.
    void ShowSplashForever(const std::string& year);
    // Shows the drawing of the level being played, if its year has one.
    void CheckDrawings(const std::string& year);
    void ScheduleTextRebuild() { shouldRebuild = 1; }

    // What the screen reads for `year` in the current language.
    static std::string YearText(const std::string& year);
    // Lays every rich-text label of the world out again.
    static void RebuildAllTexts(engine::World& world);

protected:
    void start() override;
    void update() override;

private:
    engine::SpriteRenderer* MainSprite() const;
    engine::TextLabel* Label() const;
    void ShowText(const std::string& year);

    // The fades of a showing that fades and what its end does; a skip finishes them.
    std::vector<engine::Tween> fades_;
    std::function<void()> ending_;
};

}  // namespace qx
