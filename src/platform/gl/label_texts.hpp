// Text pictures of labels, drawn by the text rasterizer and kept while the label's
// text, size, width and screen scale stay the same. A label with a UIRect wraps its lines
// at the rectangle's width and is drawn smaller where its text would overflow the
// rectangle.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/gl/draw_list.hpp"
#include "platform/text/text_layout.hpp"

namespace gl {

class LabelTexts : public TextSource {
public:
    // `fonts`: the desktop's (text::FreeTypeShaper) or the page's baked ones.
    explicit LabelTexts(std::unique_ptr<text::GlyphShaper> fonts) : fonts_(std::move(fonts)) {}
    // The desktop's fonts (desktop builds only).
    LabelTexts();
    bool ok() const { return fonts_->ok(); }
    const std::string& error() const { return fonts_->error(); }
    TextImage text_image(const engine::TextLabel& label, float pixels_per_unit) override;
    size_t cached() const { return cache_.size(); }

private:
    struct Entry {
        std::string text;
        float font_size = 0, scale = 0, wrap = 0;
        int align = 0;
        bool rich = true;
        TextImage image;
        int64_t last_used = 0;
    };
    std::unique_ptr<text::GlyphShaper> fonts_;
    std::map<const engine::TextLabel*, Entry> cache_;
    int64_t calls_ = 0;
};

}  // namespace gl
