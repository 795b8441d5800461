// web_icons OUT_DIR: the web page's icons, drawn from the game's own art: a tower on its
// tile on the ground colour, pixels repeated whole. icon-192.png and icon-512.png fill
// the square; icon-maskable-512.png keeps the picture inside the middle 80 % that every
// mask shape leaves visible.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "content/formats/art_loader.hpp"
#include "engine/assets.hpp"
#include "platform/gl/png_file.hpp"

namespace {

// The page's theme colour (manifest and index.html use the same).
constexpr uint8_t kGround[3] = {0x2b, 0x21, 0x3a};

// Tightly packed RGBA pixels, four bytes each, rows from y = 0 with no padding, so pixel (x, y)
// starts at byte (y * w + x) * 4.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
};

// Copies the sprite's rectangle out of its texture. The rectangle must lie wholly inside the
// texture, since the indices are not checked, and fractional sizes or offsets are cut to whole
// pixels. Source rows step by the texture's width, the copy's rows by its own.
Picture cut(const engine::Sprite& s) {
    Picture p;
    p.w = static_cast<int>(s.rect.width);
    p.h = static_cast<int>(s.rect.height);
    p.rgba.resize(static_cast<size_t>(p.w) * p.h * 4);
    const engine::TextureData& t = *s.texture;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            for (int c = 0; c < 4; ++c)
                p.rgba[(static_cast<size_t>(y) * p.w + x) * 4 + c] =
                    t.rgba[(static_cast<size_t>(y + static_cast<int>(s.rect.y)) * t.width + x + static_cast<int>(s.rect.x)) * 4 + c];
    return p;
}

// Pictures stacked from the bottom, each centred, drawn over the ground colour.
std::vector<uint8_t> icon(const std::vector<Picture>& layers, int size, float used) {
    int w = 0, h = 0;
    for (const Picture& p : layers) {
        w = std::max(w, p.w);
        h = std::max(h, p.h);
    }
    // One whole-number scale for all layers, set by the largest side among them, keeps their
    // pixels the same size. With a largest side of 32, size 192 and used 0.95, 182.4 / 32 = 5.7
    // becomes 5, so the art spans 160 pixels. The floor of 1 stops large art from vanishing.
    const int scale = std::max(1, static_cast<int>(used * static_cast<float>(size) / static_cast<float>(std::max(w, h))));
    std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4);
    for (size_t i = 0; i < out.size(); i += 4) {
        std::copy(kGround, kGround + 3, out.begin() + static_cast<std::ptrdiff_t>(i));
        out[i + 3] = 255;
    }
    for (const Picture& p : layers) {
        // Negative when the scaled picture is larger than the icon; the bounds test below then
        // crops it evenly on both sides.
        const int ox = (size - p.w * scale) / 2, oy = (size - p.h * scale) / 2;
        for (int y = 0; y < p.h * scale; ++y) {
            for (int x = 0; x < p.w * scale; ++x) {
                // Dividing by scale repeats each source pixel: at scale 5, x from 0 to 4 reads
                // column 0.
                const uint8_t* src = &p.rgba[(static_cast<size_t>(y / scale) * p.w + x / scale) * 4];
                // Alpha is a plain cut-off, not a blend, so edges stay hard and lower layers or
                // the ground show through.
                if (src[3] < 128) continue;
                const int tx = ox + x, ty = oy + y;
                if (tx < 0 || ty < 0 || tx >= size || ty >= size) continue;
                // Only the colour is copied; alpha keeps the 255 set above, so the icon is opaque
                // throughout.
                std::copy(src, src + 3, out.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(ty) * size + tx) * 4));
            }
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: web_icons OUT_DIR\n";
        return 2;
    }
    engine::Assets assets;
    const qx::ArtReport report = qx::load_art(assets, std::filesystem::path(QUORLEX_CONTENT_DIR) / "art");
    // Checked before cut() dereferences the sprites.
    for (const char* name : {"tile/ground", "tower/arc/body"}) {
        if (!assets.has_sprite(name)) {
            std::cerr << "web_icons: the art has no '" << name << "'\n";
            return 1;
        }
    }
    // Order matters: later layers paint over earlier ones, so the tile comes before the tower.
    const std::vector<Picture> layers = {cut(*assets.sprite("tile/ground")), cut(*assets.sprite("tower/arc/body"))};
    std::error_code ec;
    std::filesystem::create_directories(argv[1], ec);
    const std::string dir = argv[1];
    struct Out {
        const char* file;
        int size;
        float used;
    };
    // The smaller share for the maskable icon leaves a wider margin. A failed write stops the
    // loop, leaving icons already written in place.
    for (const Out o : {Out{"icon-192.png", 192, 0.95f}, Out{"icon-512.png", 512, 0.95f},
                        Out{"icon-maskable-512.png", 512, 0.6f}}) {
        std::string error;
        if (!gl::write_png(dir + "/" + o.file, o.size, o.size, icon(layers, o.size, o.used), error)) {
            std::cerr << "web_icons: " << error << "\n";
            return 1;
        }
    }
    return 0;
}
