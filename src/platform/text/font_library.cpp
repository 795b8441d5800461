/*
 * Picks a face for a character from two ordered chains, one regular and one bold, opening font
 * files as the search reaches them. The first call of ok, error, first_face or face_for runs
 * start, which brings up FreeType and fontconfig and turns to the shipped file when no family is
 * found. From there face_for walks a chain through family_face, match and open, and remembers its
 * choice. Faces belong to opened_ until the destructor; the chains and choice tables hold plain
 * pointers to them.
 */
#include "platform/text/font_library.hpp"
#include "platform/text/pixel_grid.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include "engine/debug.hpp"

namespace text {

namespace {
// fontconfig is process-wide: it is finalised when the last library that started it goes,
// so that nothing it holds outlives the game.
int fontconfig_users = 0;

// The pixel face and its grid; then the outline faces: Latin, Cyrillic and Greek first,
// then the scripts of the other languages.
constexpr const char* kPixelFamily = "Unifont";
constexpr int kPixelGrid = 16;
const char* const kFamilies[] = {"Noto Sans", "Noto Sans CJK SC", "Noto Sans Arabic", "Noto Sans Devanagari",
                                 "Noto Sans Thai", "Noto Sans Hebrew", "DejaVu Sans"};

// Scripts the pixel face cannot draw as they are written: Devanagari and its extensions
// (conjuncts, vowel signs placed by shaping), Thai (stacked marks), and Arabic in every
// form: its joined display forms in the pixel face do not meet, so words fall apart.
bool needs_outline_face(char32_t c) {
    // Besides the main blocks, these ranges take in the Vedic signs and the Arabic presentation
    // forms, which are separate code points for letters already shaped.
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF) ||
           (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
}  // namespace

FontLibrary::FontLibrary() {
    regular_.families.emplace_back(kPixelFamily, kPixelGrid);
    for (const char* family : kFamilies) regular_.families.emplace_back(family, 0);
    bold_.families = regular_.families;
}

void FontLibrary::start() const {
    if (started_) return;
    // Set before anything can fail, so a failed start is not tried again by later calls.
    started_ = true;
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        error_ = "FreeType cannot start";
        return;
    }
    auto& self = const_cast<FontLibrary&>(*this);
    if (!FcInit()) {
        self.UseShippedFace("fontconfig cannot start");
        return;
    }
    // Must come before front, since match refuses to search while it is false; it also tells the
    // destructor to give back this library's count.
    fontconfig_ = true;
    ++fontconfig_users;
    if (!self.front(regular_, false)) self.UseShippedFace("fontconfig finds none of them");
}

void FontLibrary::UseShippedFace(const std::string& why) {
    const std::string file = QUORLEX_SHIPPED_FACE;
    if (Face* regular = open(file, 0, false)) {
        // Goes into found, not faces: the families gave no face, and front and face_for look here
        // after them.
        regular_.found.push_back(regular);
        if (Face* bold = open(file, 0, true)) bold_.found.push_back(bold);
        engine::Debug::LogNotice("no usable font (" + why + "; install fonts-unifont and fonts-noto-core): texts are drawn with " + file);
    } else {
        error_ = "no usable font (" + why + ") and " + file + " cannot be opened";
        engine::Debug::LogNotice(error_ + ": texts are not drawn");
    }
}

bool FontLibrary::ok() const {
    start();
    return error_.empty();
}

const std::string& FontLibrary::error() const {
    start();
    return error_;
}

Face* FontLibrary::family_face(Chain& chain, size_t i, bool bold) {
    // The faces list runs parallel to families, so it is filled in order and a family without a
    // face keeps its place as null.
    while (chain.faces.size() <= i) {
        const auto [family, pixel_grid] = chain.families[chain.faces.size()];
        Face* f = match(family, bold, 0);
        if (f) {
            // A pixel face has no bold: the rasterizer doubles its strokes itself.
            if (pixel_grid) f->synthetic_bold = false;
            f->pixel_grid = pixel_grid;
            for (Face* earlier : chain.faces) {
                if (earlier == f) f = nullptr;
            }
        }
        chain.faces.push_back(f);
    }
    return chain.faces[i];
}

Face* FontLibrary::front(Chain& chain, bool bold) {
    for (size_t i = 0; i < chain.families.size(); ++i) {
        if (Face* f = family_face(chain, i, bold)) return f;
    }
    return chain.found.empty() ? nullptr : chain.found.front();
}

FontLibrary::~FontLibrary() {
    for (auto& [_, f] : opened_) {
        // The HarfBuzz font holds its own reference to the FreeType face, so both are released,
        // and the faces go before the library that made them.
        hb_font_destroy(f->hb);
        FT_Done_Face(f->ft);
    }
    if (ft_) FT_Done_FreeType(ft_);
    if (fontconfig_ && --fontconfig_users == 0) FcFini();
}

Face* FontLibrary::open(const std::string& file, int index, bool synthetic_bold) {
    // One file can be open twice, plain and thickened, as two Face objects; the suffix keeps them
    // apart.
    auto key = std::make_pair(file + (synthetic_bold ? "#bold" : ""), index);
    auto it = opened_.find(key);
    if (it != opened_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(ft_, file.c_str(), index, &face) != 0) return nullptr;
    if (!(face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        FT_Done_Face(face);
        return nullptr;
    }
    // The size has to be set before the HarfBuzz font is created, which takes its scale from the
    // face as it is then.
    FT_Set_Pixel_Sizes(face, 0, 32);
    auto f = std::make_unique<Face>();
    f->ft = face;
    f->hb = hb_ft_font_create_referenced(face);
    f->synthetic_bold = synthetic_bold;
    f->file = file;
    return opened_.emplace(key, std::move(f)).first->second.get();
}

Face* FontLibrary::match(const std::string& family, bool bold, char32_t covering) {
    if (!ft_ || !fontconfig_) return nullptr;
    FcPattern* pattern = FcPatternCreate();
    if (!family.empty()) FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    if (covering) {
        FcCharSet* cs = FcCharSetCreate();
        FcCharSetAddChar(cs, covering);
        FcPatternAddCharSet(pattern, FC_CHARSET, cs);
        FcCharSetDestroy(cs);
    }
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // fontconfig answers with the nearest font it has, not necessarily the one asked for, so
    // family and coverage are checked before the file is opened.
    FcPattern* found = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return nullptr;
    Face* out = nullptr;
    FcChar8* file = nullptr;
    FcChar8* found_family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(found, FC_INDEX, 0, &index);
    FcPatternGetInteger(found, FC_WEIGHT, 0, &weight);
    const bool family_matches =
        family.empty() || (FcPatternGetString(found, FC_FAMILY, 0, &found_family) == FcResultMatch &&
                           family == reinterpret_cast<const char*>(found_family));
    FcCharSet* charset = nullptr;
    const bool covers = !covering || (FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch &&
                                      FcCharSetHasChar(charset, covering));
    // When bold is asked for and a weight below demibold is found, such as regular, the face is
    // marked for thickening.
    if (family_matches && covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        out = open(reinterpret_cast<const char*>(file), index, bold && weight < FC_WEIGHT_DEMIBOLD);
    // The file, found_family and charset pointers lead into this pattern, so it is freed after
    // open has used the path.
    FcPatternDestroy(found);
    return out;
}

bool FontLibrary::pixel_face_fits(const Face& f, int px) { return text::pixel_face_fits(f.pixel_grid, px); }

Face* FontLibrary::first_face(int px) const {
    if (!ok()) return nullptr;
    auto& self = const_cast<FontLibrary&>(*this);
    for (size_t i = 0; i < regular_.families.size(); ++i) {
        if (Face* f = self.family_face(regular_, i, false); f && pixel_face_fits(*f, px)) return f;
    }
    for (Face* f : regular_.found) {
        if (pixel_face_fits(*f, px)) return f;
    }
    // No face suits this size, so the front face is taken; while ok() holds there is one.
    return self.front(regular_, false);
}

Face* FontLibrary::face_for(char32_t c, bool bold, int px) {
    if (!ok()) return nullptr;
    const bool outline = needs_outline_face(c) || !pixel_face_fits(*front(regular_, false), px);
    auto& chosen = bold ? chosen_bold_ : chosen_regular_;
    // Choices are kept apart for sizes at which the pixel face may draw and those it may not.
    const char32_t key = c | (outline ? 0x80000000u : 0u);
    // Code points end at 0x10FFFF, so the key's top bit is free: 'A' is kept under 0x41, or under
    // 0x80000041 when pixel faces are barred.
    if (auto it = chosen.find(key); it != chosen.end()) return it->second;
    // Bold text takes the bold chain when any family has a bold face.
    const bool bold_chain = bold && front(bold_, true);
    Chain& chain = bold_chain ? bold_ : regular_;
    const auto draws = [&](const Face* f) { return f && !(outline && f->pixel_grid) && FT_Get_Char_Index(f->ft, c) != 0; };
    Face* pick = nullptr;
    for (size_t i = 0; i < chain.families.size() && !pick; ++i) {
        if (Face* f = family_face(chain, i, bold_chain); draws(f)) pick = f;
    }
    for (Face* f : chain.found) {
        if (!pick && draws(f)) pick = f;
    }
    // Control characters are not searched for. A font found here joins the chain, so later
    // characters it covers can be drawn without a new search.
    if (!pick && c >= 0x20) {
        if (Face* f = match("", bold, c); f && FT_Get_Char_Index(f->ft, c) != 0) {
            chain.found.push_back(f);
            pick = f;
        }
    }
    if (!pick) pick = front(chain, bold_chain);
    // The fallback is remembered too, so a character no font has is not searched for again under
    // the same key and weight.
    chosen[key] = pick;
    return pick;
}

}  // namespace text
