#include "platform/text/font_library.hpp"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <iterator>

namespace text {

namespace {
// The start of the chain: Latin, Cyrillic and Greek first, then the scripts of the
// other languages.
const char* const kFamilies[] = {"Noto Sans", "Noto Sans CJK SC", "Noto Sans Arabic", "Noto Sans Devanagari",
                                 "Noto Sans Thai", "Noto Sans Hebrew", "DejaVu Sans"};
}  // namespace

FontLibrary::FontLibrary() {
    regular_.families.assign(std::begin(kFamilies), std::end(kFamilies));
    bold_.families = regular_.families;
}

void FontLibrary::start() const {
    if (started_) return;
    started_ = true;
    if (FT_Init_FreeType(&ft_) != 0) {
        ft_ = nullptr;
        error_ = "FreeType cannot start";
        return;
    }
    if (!FcInit()) {
        FT_Done_FreeType(ft_);
        ft_ = nullptr;
        error_ = "fontconfig cannot start";
        return;
    }
    if (!const_cast<FontLibrary*>(this)->first_face(regular_, false)) error_ = "no font found (install fonts-noto-core)";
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
    while (chain.faces.size() <= i) {
        Face* f = match(chain.families[chain.faces.size()], bold, 0);
        for (Face* earlier : chain.faces) {
            if (earlier == f) f = nullptr;
        }
        chain.faces.push_back(f);
    }
    return chain.faces[i];
}

Face* FontLibrary::first_face(Chain& chain, bool bold) {
    for (size_t i = 0; i < chain.families.size(); ++i) {
        if (Face* f = family_face(chain, i, bold)) return f;
    }
    return nullptr;
}

FontLibrary::~FontLibrary() {
    for (auto& [_, f] : opened_) {
        hb_font_destroy(f->hb);
        FT_Done_Face(f->ft);
    }
    if (ft_) FT_Done_FreeType(ft_);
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
    if (!ft_) return nullptr;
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

Face* FontLibrary::face_for(char32_t c, bool bold) {
    if (!ok()) return nullptr;
    auto& chosen = bold ? chosen_bold_ : chosen_regular_;
    if (auto it = chosen.find(c); it != chosen.end()) return it->second;
    // Bold text takes the bold chain when any family has a bold face.
    const bool bold_chain = bold && first_face(bold_, true);
    Chain& chain = bold_chain ? bold_ : regular_;
    Face* pick = nullptr;
    for (size_t i = 0; i < chain.families.size() && !pick; ++i) {
        Face* f = family_face(chain, i, bold_chain);
        if (f && FT_Get_Char_Index(f->ft, c) != 0) pick = f;
    }
    for (Face* f : chain.found) {
        if (!pick && FT_Get_Char_Index(f->ft, c) != 0) pick = f;
    }
    if (!pick && c >= 0x20) {
        if (Face* f = match("", bold, c); f && FT_Get_Char_Index(f->ft, c) != 0) {
            chain.found.push_back(f);
            pick = f;
        }
    }
    if (!pick) pick = first_face(chain, bold_chain);
    chosen[c] = pick;
    return pick;
}

}  // namespace text
