#include "platform/gl/label_texts.hpp"

#include <cmath>

#include "engine/game_object.hpp"
#include "engine/ui/ui.hpp"

namespace gl {

namespace {
// Text too big for its rectangle is tried again at these fractions of its size.
constexpr float kShrinkStep = 0.1f, kSmallest = 0.4f;
}  // namespace

TextImage LabelTexts::text_image(const engine::TextLabel& label, float pixels_per_unit) {
    ++calls_;
    // Labels not drawn for a while are forgotten (a label's address can be reused).
    if (calls_ % 4096 == 0) {
        for (auto it = cache_.begin(); it != cache_.end();)
            it = calls_ - it->second.last_used > 4096 ? cache_.erase(it) : std::next(it);
    }
    // The scale is kept to a few digits so that a label sliding across the screen does
    // not redraw itself every frame.
    const float scale = std::round(pixels_per_unit * 256.0f) / 256.0f;
    Entry& e = cache_[&label];
    e.last_used = calls_;
    const int align = static_cast<int>(label.align);
    const engine::UIRect* rect = label.game_object().get_component<engine::UIRect>();
    const float wrap = rect ? rect->size.x : 0;
    if (e.image.texture && e.text == label.text && e.font_size == label.font_size && e.scale == scale &&
        e.align == align && e.rich == label.rich_text && e.wrap == wrap)
        return e.image;
    const text::Align a = label.align == engine::TextLabel::Align::left    ? text::Align::left
                          : label.align == engine::TextLabel::Align::right ? text::Align::right
                                                                           : text::Align::center;
    // A label with a rectangle fits in it: when its text does not, it is drawn smaller,
    // a step at a time (a pixel face a whole multiple of its grid at a time).
    const engine::Vec2 box = rect ? rect->size * scale : engine::Vec2{0, 0};
    const auto fits = [&](const text::TextPicture& p) {
        return !rect || (p.ink_width() <= box.x + 0.5f && p.ink_height() <= box.y + 0.5f);
    };
    text::TextPicture pic;
    for (float shrink = 1; shrink >= kSmallest - 1e-4f; shrink -= kShrinkStep) {
        pic = text::draw_markup(*fonts_, label.text, engine::Color::white(), label.font_size * shrink, scale, a,
                                label.rich_text, wrap);
        if (fits(pic)) break;
    }
    e.text = label.text;
    e.font_size = label.font_size;
    e.scale = scale;
    e.align = align;
    e.wrap = wrap;
    e.rich = label.rich_text;
    e.image = {std::move(pic.texture), static_cast<float>(pic.width), static_cast<float>(pic.height), pic.pixel_exact,
               pic.middle, static_cast<float>(pic.ink_width()), static_cast<float>(pic.ink_height())};
    return e.image;
}

}  // namespace gl
