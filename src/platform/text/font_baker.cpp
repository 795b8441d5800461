#include "platform/text/font_baker.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <map>
#include <set>
#include <tuple>

namespace text {

BakeResult bake_fonts(FreeTypeShaper& shaper, const std::vector<BakeText>& texts, std::u32string_view pieces, int px) {
    BakeResult out;
    BakedFonts& baked = out.fonts;
    std::map<FaceId, uint16_t> face_ids;
    // A pixel face is baked at its grid, an outline face at `px`, or, when only sizes
    // below the pixel face's take it, at the largest of those.
    int outline_px = px;
    auto face_id = [&](FaceId f) {
        auto [it, fresh] = face_ids.emplace(f, static_cast<uint16_t>(face_ids.size()));
        if (fresh) {
            const int grid = FreeTypeShaper::face(f).pixel_grid;
            const int ref = grid ? grid : outline_px;
            baked.faces.push_back({shaper.metrics(f, ref), ref, grid});
        }
        return it->second;
    };
    auto reference_of = [&](FaceId f) { return baked.faces[face_id(f)].reference_px; };
    // Characters take other faces where the chain's pixel face draws and where it does
    // not: both are baked, each at a size of its own.
    const int big = 256;
    baked.chain_grid = FreeTypeShaper::face(shaper.line_face(big)).pixel_grid;
    struct Regime {
        bool outline_only;
        int px;
    };
    std::vector<Regime> regimes = {{false, big}};
    if (baked.chain_grid) regimes.push_back({true, std::max(1, (baked.chain_grid * 3 - 1) / 4)});
    std::vector<RunGlyph> glyphs, alone;
    // A run shaped as its characters one by one would be (no kerning, no ligature, no
    // joining) is drawn the same from single characters, which are baked anyway.
    auto same_as_characters = [&](const std::u32string& chars, FaceId face, bool bold) {
        alone.clear();
        for (size_t i = 0; i < chars.size(); ++i) {
            const size_t from = alone.size();
            shaper.shape_run(std::u32string_view(chars).substr(i, 1), face, bold, reference_of(face), alone);
            for (size_t g = from; g < alone.size(); ++g) alone[g].cluster += static_cast<unsigned>(i);
        }
        if (alone.size() != glyphs.size()) return false;
        for (size_t g = 0; g < glyphs.size(); ++g) {
            const RunGlyph &a = glyphs[g], &b = alone[g];
            if (a.index != b.index || a.cluster != b.cluster || a.x_advance != b.x_advance ||
                a.x_offset != b.x_offset || a.y_offset != b.y_offset)
                return false;
        }
        return true;
    };
    std::set<std::tuple<uint16_t, bool, std::u32string>> seen;
    auto bake_run = [&](const std::u32string& chars, FaceId face, bool bold) {
        const uint16_t id = face_id(face);
        auto key = std::make_tuple(id, bold, chars);
        if (!seen.insert(key).second) return;
        const int ref = reference_of(face);
        glyphs.clear();
        shaper.shape_run(chars, face, bold, ref, glyphs);
        for (const RunGlyph& g : glyphs) {
            const auto gkey = std::make_tuple(id, g.index, bold);
            if (baked.glyphs.count(gkey)) continue;
            GlyphCoverage c;
            shaper.coverage(face, g.index, bold, ref, c);
            // Eight levels of coverage: drawn scaled on a screen of today's density the
            // edges look the same, and the page's fonts pack to a third less.
            for (uint8_t& v : c.pixels) v = static_cast<uint8_t>((v * 7 + 127) / 255 * 255 / 7);
            baked.glyphs[gkey] = std::move(c);
        }
        if (chars.size() > 1 && same_as_characters(chars, face, bold)) return;
        baked.runs[key] = glyphs;
    };
    auto bake_char = [&](char32_t c, bool bold, const Regime& regime, const std::string& in) {
        FaceId face = shaper.face_for(c, bold, regime.px);
        if (c <= 0xFFFF && FT_Get_Char_Index(FreeTypeShaper::face(face).ft, c) != 0) {
            baked.face_of[{c, bold, regime.outline_only}] = face_id(face);
            bake_run(std::u32string(1, c), face, bold);
            return;
        }
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
        out.missing.push_back(std::string(code) + " in \"" + in + "\"");
    };

    baked.line_face = baked.line_face_small = face_id(shaper.line_face(big));
    for (const Regime& regime : regimes) {
        if (regime.outline_only) {
            outline_px = std::min(px, regime.px + 1);
            baked.line_face_small = face_id(shaper.line_face(regime.px));
        }
        for (const BakeText& t : texts) {
            for (const Line& line : parse_rich_text(t.markup, engine::Color::white(), static_cast<float>(px), t.rich)) {
                for (const Span& span : line) {
                    for (const FaceRun& r : face_runs(shaper, span, regime.px))
                        bake_run(span.text.substr(r.begin, r.end - r.begin), r.face, span.bold);
                    for (char32_t c : span.text) bake_char(c, span.bold, regime, t.markup);
                }
            }
        }
        for (char32_t c : pieces)
            for (bool bold : {false, true}) bake_char(c, bold, regime, "the pieces of numbers");
    }
    return out;
}

}  // namespace text
