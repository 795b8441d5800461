// Fonts found with fontconfig and opened with FreeType, with a HarfBuzz font for each.
//
// A character is drawn with the first face of the chain that has it; a character no face
// of the chain has makes fontconfig look for a font that covers it, which then joins the
// chain. The chain starts with a pixel face that matches the game's pixel art (GNU
// Unifont: every script of the game's languages on a 16-pixel grid), then Noto Sans and
// the Noto faces of the scripts the game's languages use. Characters of scripts whose
// letters change shape and place with their neighbours (Devanagari's conjuncts and
// vowel signs, Arabic's joined letters) skip the pixel face, which cannot draw them
// so, and take the first Noto face that has them. Nothing is opened until a text needs
// it, and a face of the chain only when the faces before it do not draw a character.
// Where fontconfig offers none of them, the face the game ships in content/fonts is the
// chain, and a notice says so.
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
    // A pixel face draws crisply at whole multiples of this many pixels (its grid); 0 for
    // an outline face, drawn at any size.
    int pixel_grid = 0;
};

class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False with a reason when no font at all could be opened, not even the shipped one.
    bool ok() const;
    const std::string& error() const;

    // The face to draw `c` with at `px` pixels; never none while ok() (the first face
    // draws the missing-glyph box). Below three quarters of its grid the pixel face would
    // be drawn too large, and the outline faces draw instead.
    Face* face_for(char32_t c, bool bold, int px);
    // The first face of the chain that draws at `px`: its line box is the one every
    // script's text is placed by, and its size the one every face takes.
    Face* first_face(int px) const;
    static bool pixel_face_fits(const Face& f, int px);
    size_t open_faces() const { return opened_.size(); }

private:
    // The chain's faces: those of its families (each with its pixel grid, 0 for an
    // outline face), each opened when first reached (none for a family that is missing or
    // that gives a face the chain has already), then those found for characters no
    // family has.
    struct Chain {
        std::vector<std::pair<const char*, int>> families;
        std::vector<Face*> faces;  // one per family reached so far
        std::vector<Face*> found;
    };
    void start() const;
    // The face of the chain's family `i`, opened (with those before it) if need be.
    Face* family_face(Chain& chain, size_t i, bool bold);
    Face* front(Chain& chain, bool bold);
    Face* open(const std::string& file, int index, bool synthetic_bold);
    Face* match(const std::string& family, bool bold, char32_t covering);
    void UseShippedFace(const std::string& why);

    mutable bool started_ = false;
    mutable FT_Library ft_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> opened_;
    mutable Chain regular_, bold_;
    std::unordered_map<char32_t, Face*> chosen_regular_, chosen_bold_;
    mutable std::string error_;
    mutable bool fontconfig_ = false;
};

}  // namespace text
