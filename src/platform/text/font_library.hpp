// Fonts found with fontconfig and opened with FreeType, with a HarfBuzz font for each.
//
// A character is drawn with the first face of the chain that has it; a character no face
// of the chain has makes fontconfig look for a font that covers it, which then joins the
// chain. The chain starts with Noto Sans and the Noto faces of the scripts the game's
// languages use. Nothing is opened until a text needs it, and a face of the chain only
// when a character is not in the faces before it: Latin text opens one face.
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

    // False with a reason when no font at all could be opened.
    bool ok() const;
    const std::string& error() const;

    // The face to draw `c` with; never none while ok() (the first face draws the
    // missing-glyph box).
    Face* face_for(char32_t c, bool bold);
    size_t open_faces() const { return opened_.size(); }

private:
    // The chain's faces: those of its families, each opened when first reached (none for
    // a family that is missing or that gives a face the chain has already), then those
    // found for characters no family covers.
    struct Chain {
        std::vector<const char*> families;
        std::vector<Face*> faces;  // one per family reached so far
        std::vector<Face*> found;
    };
    void start() const;
    // The face of the chain's family `i`, opened if need be.
    Face* family_face(Chain& chain, size_t i, bool bold);
    Face* first_face(Chain& chain, bool bold);
    Face* open(const std::string& file, int index, bool synthetic_bold);
    Face* match(const std::string& family, bool bold, char32_t covering);

    mutable bool started_ = false;
    mutable FT_Library ft_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> opened_;
    mutable Chain regular_, bold_;
    std::unordered_map<char32_t, Face*> chosen_regular_, chosen_bold_;
    mutable std::string error_;
};

}  // namespace text
