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
    return (c >= 0x0900 && c <= 0x097F) || (c >= 0xA8E0 && c <= 0xA8FF) || (c >= 0x1CD0 && c <= 0x1CFF) ||
           (c >= 0x0E00 && c <= 0x0E7F) || (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}
}  // namespace

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        error_ = "FreeType cannot start";
        return;
    }
    if (!FcInit()) {
        UseShippedFace("fontconfig cannot start");
        return;
    }
    fontconfig_ = true;
    ++fontconfig_users;
    add_to_chains(kPixelFamily, kPixelGrid);
    for (const char* family : kFamilies) add_to_chains(family, 0);
    if (regular_.empty()) UseShippedFace("fontconfig finds none of them");
}

void FontLibrary::UseShippedFace(const std::string& why) {
    const std::string file = QUORLEX_SHIPPED_FACE;
    if (Face* regular = open(file, 0, false)) {
        regular_.push_back(regular);
        if (Face* bold = open(file, 0, true)) bold_.push_back(bold);
        engine::Debug::LogNotice("no usable font (" + why + "; install fonts-unifont and fonts-noto-core): texts are drawn with " + file);
    } else {
        error_ = "no usable font (" + why + ") and " + file + " cannot be opened";
        engine::Debug::LogNotice(error_ + ": texts are not drawn");
    }
}

void FontLibrary::add_to_chains(const char* family, int pixel_grid) {
    for (bool bold : {false, true}) {
        Face* f = match(family, bold, 0);
        if (!f) continue;
        // A pixel face has no bold: the rasterizer doubles its strokes itself.
        if (pixel_grid) f->synthetic_bold = false;
        f->pixel_grid = pixel_grid;
        std::vector<Face*>& chain = bold ? bold_ : regular_;
        bool seen = false;
        for (Face* c : chain) seen = seen || c == f;
        if (!seen) chain.push_back(f);
    }
}

FontLibrary::~FontLibrary() {
    for (auto& [_, f] : opened_) {
        hb_font_destroy(f->hb);
        FT_Done_Face(f->ft);
    }
    if (ft_) FT_Done_FreeType(ft_);
    if (fontconfig_ && --fontconfig_users == 0) FcFini();
}

Face* FontLibrary::open(const std::string& file, int index, bool synthetic_bold) {
    auto key = std::make_pair(file + (synthetic_bold ? "#bold" : ""), index);
    auto it = opened_.find(key);
    if (it != opened_.end()) return it->second.get();
    FT_Face face = nullptr;
    if (FT_New_Face(ft_, file.c_str(), index, &face) != 0) return nullptr;
    if (!(face->face_flags & FT_FACE_FLAG_SCALABLE)) {
        FT_Done_Face(face);
        return nullptr;
    }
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
    if (family_matches && covers && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch)
        out = open(reinterpret_cast<const char*>(file), index, bold && weight < FC_WEIGHT_DEMIBOLD);
    FcPatternDestroy(found);
    return out;
}

bool FontLibrary::pixel_face_fits(const Face& f, int px) { return text::pixel_face_fits(f.pixel_grid, px); }

Face* FontLibrary::first_face(int px) const {
    for (Face* f : regular_)
        if (pixel_face_fits(*f, px)) return f;
    return regular_.empty() ? nullptr : regular_.front();
}

Face* FontLibrary::face_for(char32_t c, bool bold, int px) {
    if (regular_.empty()) return nullptr;
    const bool outline = needs_outline_face(c) || !pixel_face_fits(*regular_.front(), px);
    auto& chosen = bold ? chosen_bold_ : chosen_regular_;
    // Choices are kept apart for sizes at which the pixel face may draw and those it may not.
    const char32_t key = c | (outline ? 0x80000000u : 0u);
    if (auto it = chosen.find(key); it != chosen.end()) return it->second;
    std::vector<Face*>& chain = bold && !bold_.empty() ? bold_ : regular_;
    Face* pick = nullptr;
    for (Face* f : chain) {
        if (outline && f->pixel_grid) continue;
        if (FT_Get_Char_Index(f->ft, c) != 0) {
            pick = f;
            break;
        }
    }
    if (!pick && c >= 0x20) {
        if (Face* f = match("", bold, c); f && FT_Get_Char_Index(f->ft, c) != 0) {
            chain.push_back(f);
            pick = f;
        }
    }
    if (!pick) pick = chain.front();
    chosen[key] = pick;
    return pick;
}

}  // namespace text
