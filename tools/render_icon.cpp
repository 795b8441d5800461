// Draws the game's icon from its own pixel art (content/art): the energy tower standing
// on a stone tile, 32 art pixels square, written as PNG files in the sizes of the icon
// theme, each scaled from the art by whole pixels (halved for 16, by 1.5 for 48).
//   render_icon OUTDIR   writes OUTDIR/icon-SIZE.png for SIZE 16 32 48 64 128 256
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/formats/content_folder.hpp"
#include "content/formats/pixel_art.hpp"
#include "platform/gl/png_file.hpp"

namespace {

constexpr int kArt = 32;  // the icon in art pixels

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct Canvas {
    std::vector<uint8_t> rgba = std::vector<uint8_t>(kArt * kArt * 4, 0);
    // Draws a picture with its top left corner at (x, y), over what is there.
    void draw(const qx::Picture& p, const qx::Palette& palette, int x, int y) {
        for (int r = 0; r < p.height(); ++r) {
            for (int c = 0; c < p.width(); ++c) {
                const auto it = palette.colours.find(p.rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
                if (it == palette.colours.end() || it->second[3] == 0) continue;
                const int px = x + c, py = y + r;
                if (px < 0 || py < 0 || px >= kArt || py >= kArt) continue;
                for (int k = 0; k < 4; ++k) rgba[static_cast<size_t>((py * kArt + px) * 4 + k)] = it->second[static_cast<size_t>(k)];
            }
        }
    }
};

// The art at `size` pixels: each output pixel averages the art pixels it covers.
std::vector<uint8_t> Scaled(const Canvas& art, int size) {
    std::vector<uint8_t> out(static_cast<size_t>(size * size * 4));
    const double step = static_cast<double>(kArt) / size;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            const int x0 = static_cast<int>(x * step), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * step));
            const int y0 = static_cast<int>(y * step), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * step));
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &art.rgba[static_cast<size_t>((sy * kArt + sx) * 4)];
                    const double a = p[3] / 255.0;
                    for (int k = 0; k < 3; ++k) sum[k] += p[k] * a;
                    sum[3] += a;
                    weight += 1;
                }
            }
            uint8_t* o = &out[static_cast<size_t>((y * size + x) * 4)];
            for (int k = 0; k < 3; ++k) o[k] = static_cast<uint8_t>(sum[3] > 0 ? sum[k] / sum[3] + 0.5 : 0);
            o[3] = static_cast<uint8_t>(sum[3] / weight * 255 + 0.5);
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: render_icon OUTDIR\n");
        return 2;
    }
    const std::filesystem::path art = qx::content::ContentFolder() / "art";
    std::vector<std::string> errors;
    qx::Palette palette;
    qx::parse_palette(Read(art / "palette.txt"), "palette.txt", palette, errors);
    std::vector<qx::Picture> pictures;
    for (const char* sheet : {"ground.txt", "towers.txt"}) {
        auto more = qx::parse_pictures(Read(art / sheet), sheet, palette, errors);
        pictures.insert(pictures.end(), more.begin(), more.end());
    }
    const qx::Picture *tile = nullptr, *tower = nullptr;
    for (const auto& p : pictures) {
        if (p.name == "tile/ground") tile = &p;
        if (p.name == "tower/arc/body") tower = &p;
    }
    if (!errors.empty() || !tile || !tower) {
        std::fprintf(stderr, "render_icon: %s\n", errors.empty() ? "the tile or the tower is missing" : errors[0].c_str());
        return 1;
    }
    Canvas canvas;
    canvas.draw(*tile, palette, (kArt - tile->width()) / 2, kArt - tile->height() - 1);
    canvas.draw(*tower, palette, (kArt - tower->width()) / 2, 1);
    std::filesystem::create_directories(argv[1]);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        std::string error;
        const std::string file = (std::filesystem::path(argv[1]) / ("icon-" + std::to_string(size) + ".png")).string();
        if (!gl::write_png(file, size, size, Scaled(canvas, size), error)) {
            std::fprintf(stderr, "render_icon: %s\n", error.c_str());
            return 1;
        }
    }
    return 0;
}
