// Every translated label fits its box: the menus' and the end screen's labels, laid out
// in each of the thirteen languages at the sizes a player's screen gives them, keep
// their ink inside their rectangles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"
#include "platform/gl/label_texts.hpp"
#include "progress/comfort.hpp"
#include "support/play_world.hpp"

using qx::testing::PlayWorld;

namespace {


// Lays out every label with a rectangle as the renderer would at the world's screen
// size, and names those whose ink leaves the rectangle.
std::vector<std::string> Overflowing(PlayWorld& w, gl::LabelTexts& texts, const std::string& language) {
    std::vector<std::string> out;
    const engine::Camera* cam = w.world.main_camera();
    if (!cam) return {"no camera"};
    const float ppu = static_cast<float>(w.world.screen().height()) / cam->view_rect().height;
    w.world.for_each_object([&](engine::GameObject& o) {
        const auto* label = o.get_component<engine::TextLabel>();
        const auto* rect = o.get_component<engine::UIRect>();
        if (!label || !rect || label->text.empty()) return;
        const engine::Vec3 s = o.transform().lossy_scale();
        const float per_local = ppu * std::max(std::abs(s.x), std::abs(s.y));
        const gl::TextImage image = texts.text_image(*label, per_local);
        const float wide = image.ink_width_px, high = image.ink_height_px;
        if (wide > rect->size.x * per_local + 0.5f || high > rect->size.y * per_local + 0.5f)
            out.push_back(language + " " + o.name() + " '" + label->text + "': " + std::to_string(int(wide)) + "x" +
                          std::to_string(int(high)) + " px in " + std::to_string(int(rect->size.x * per_local)) + "x" +
                          std::to_string(int(rect->size.y * per_local)));
    });
    return out;
}

}  // namespace

TEST(LabelFit, EveryTranslatedLabelFitsItsBoxInEveryLanguageAtEverySize) {
    gl::LabelTexts texts;
    ASSERT_TRUE(texts.ok()) << texts.error();
    struct Size {
        int width, height;
    };
    std::vector<std::string> overflowing;
    for (const Size size : {Size{1280, 720}, Size{1920, 1080}, Size{540, 960}}) {
        for (int language = 0; language < 13; ++language) {
            const std::string where = std::to_string(size.width) + "x" + std::to_string(size.height) + " language " +
                                      std::to_string(language);
            PlayWorld w;
            w.world.screen().set_size(size.width, size.height);
            w.open("LVL5");
            w.gm->ClickLanguage(language);
            // The options panel shown, its speed row at its longest value.
            qx::Comfort::UseGameSpeedForRun(w.world, 1.5f);
            w.gm->ShowOptions();
            w.frames(2);
            for (auto& o : Overflowing(w, texts, where)) overflowing.push_back(o);
            // The end screen's lines.
            ASSERT_TRUE(w.world.scenes().load_now(w.world, "END"));
            w.frames(2);
            for (auto& o : Overflowing(w, texts, where)) overflowing.push_back(o);
        }
    }
    for (const auto& o : overflowing) ADD_FAILURE() << o;
}
