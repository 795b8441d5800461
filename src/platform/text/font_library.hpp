// Fonts found with fontconfig and opened with FreeType, with a HarfBuzz font for each.
//
// A character is drawn with the first face of the chain that has it; a character no face
// of the chain has makes fontconfig look for a font that covers it, which then joins the
// chain. The chain starts with Noto Sans and the Noto faces of the scripts the game's
// languages use. Where fontconfig offers none of them, the face the game ships in
// content/fonts is the chain, and a notice says so.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace text {

struct Face {
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    bool synthetic_bold = false;  // no bold face found: outlines are thickened
    std::string file;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False with a reason when no font at all could be opened, not even the shipped one.
    bool ok() const { return !regular_.empty(); }
    const std::string& error() const { return error_; }

    // The face to draw `c` with; never none while ok() (the first face draws the
    // missing-glyph box).
    Face* face_for(char32_t c, bool bold);

private:
    Face* open(const std::string& file, int index, bool synthetic_bold);
    Face* match(const std::string& family, bool bold, char32_t covering);
    void UseShippedFace(const std::string& why);

    FT_Library ft_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> opened_;
    std::vector<Face*> regular_, bold_;
    std::unordered_map<char32_t, Face*> chosen_regular_, chosen_bold_;
    std::string error_;
    bool fontconfig_ = false;
};

}  // namespace text
