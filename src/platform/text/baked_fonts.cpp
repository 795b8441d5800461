/*
 * Packs a set of baked fonts into bytes and unpacks it again. encode writes a signature, the
 * faces, the line settings, the character-to-face table, the shaped runs and the glyph images, in
 * that order, and decode reads the same fields in the same order. Nothing in the bytes labels a
 * field, so a change to one side needs the same change to the other. Writer and Reader hold the
 * shared number formats, and Reader also remembers whether the input ran out.
 */
#include "platform/text/baked_fonts.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace text {

namespace {

// An array of eight characters with no terminating zero, so sizeof gives exactly the bytes written
// and compared.
constexpr char kMagic[8] = {'Q', 'X', 'F', 'O', 'N', 'T', 'S', '3'};

struct Writer {
    std::vector<uint8_t> out;
    void u8(unsigned v) { out.push_back(static_cast<uint8_t>(v)); }
    void u16(unsigned v) {
        u8(v & 0xff);
        u8((v >> 8) & 0xff);
    }
    void u32(uint32_t v) {
        u16(v & 0xffff);
        u16(v >> 16);
    }
    // Negative values travel as two's complement: -1.25 pixels is -80 in 64ths, stored as B0 FF,
    // and Reader::i16 turns it back into -80.
    void i16(int v) { u16(static_cast<uint16_t>(static_cast<int16_t>(v))); }
    // Positions in 1/64 pixel, as the shaper gives them (a glyph at the reference size
    // moves less than 512 pixels).
    void fixed(float v) { i16(static_cast<int>(std::lround(std::clamp(v * 64.0f, -32768.0f, 32767.0f)))); }
};

// Reads past the end do not fail at once: they return 0, leave the position alone and set bad,
// which then stays set. decode can therefore read several fields in a row and check once.
struct Reader {
    const std::vector<uint8_t>& in;
    size_t at = 0;
    bool bad = false;
    bool need(size_t n) {
        if (at + n > in.size()) bad = true;
        return !bad;
    }
    unsigned u8() { return need(1) ? in[at++] : 0; }
    unsigned u16() {
        // Read in a statement of its own because the operands of | have no fixed order, and the
        // low byte must be taken first.
        const unsigned lo = u8();
        return lo | (u8() << 8);
    }
    uint32_t u32() {
        const uint32_t lo = u16();
        return lo | (static_cast<uint32_t>(u16()) << 16);
    }
    int i16() { return static_cast<int16_t>(static_cast<uint16_t>(u16())); }
    float fixed() { return static_cast<float>(i16()) / 64.0f; }
};

}  // namespace

std::vector<uint8_t> BakedFonts::encode() const {
    Writer w;
    w.out.assign(kMagic, kMagic + sizeof kMagic);
    w.u16(static_cast<unsigned>(faces.size()));
    for (const BakedFace& f : faces) {
        w.fixed(f.metrics.ascent);
        w.fixed(f.metrics.descent);
        w.u16(static_cast<unsigned>(f.reference_px));
        w.u16(static_cast<unsigned>(f.pixel_grid));
    }
    w.u16(static_cast<unsigned>(chain_grid));
    w.u16(line_face);
    w.u16(line_face_small);
    w.u32(static_cast<uint32_t>(face_of.size()));
    for (const auto& [key, face] : face_of) {
        w.u32(std::get<0>(key));
        // Two flags share a byte: the key's second element is bit 0 and its third is bit 1, so
        // both set gives 3.
        w.u8((std::get<1>(key) ? 1 : 0) | (std::get<2>(key) ? 2 : 0));
        w.u16(face);
    }
    w.u32(static_cast<uint32_t>(runs.size()));
    for (const auto& [key, glyphs] : runs) {
        const auto& [face, bold, chars] = key;
        w.u16(face);
        w.u8(bold);
        w.u16(static_cast<unsigned>(chars.size()));
        for (char32_t c : chars) w.u16(static_cast<unsigned>(c));
        w.u16(static_cast<unsigned>(glyphs.size()));
        for (const RunGlyph& g : glyphs) {
            w.u16(g.index);
            w.u16(g.cluster);
            w.fixed(g.x_advance);
            w.fixed(g.x_offset);
            w.fixed(g.y_offset);
        }
    }
    w.u32(static_cast<uint32_t>(glyphs.size()));
    for (const auto& [key, c] : glyphs) {
        const auto& [face, index, bold] = key;
        w.u16(face);
        w.u16(index);
        w.u8(bold);
        w.i16(c.left);
        w.i16(c.top);
        w.u16(static_cast<unsigned>(c.width));
        w.u16(static_cast<unsigned>(c.rows));
        // No length is stored for the pixels. decode takes width * rows bytes, so c.pixels must
        // hold exactly that many or everything after it is read from the wrong place.
        w.out.insert(w.out.end(), c.pixels.begin(), c.pixels.end());
    }
    // w.out is a member, not a local variable, so without the move it would be copied.
    return std::move(w.out);
}

// Everything is built in a local object, so `out` keeps its old contents whenever this returns
// false.
bool BakedFonts::decode(const std::vector<uint8_t>& bytes, BakedFonts& out, std::string& error) {
    Reader r{bytes};
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a baked font file";
        return false;
    }
    r.at = sizeof kMagic;
    BakedFonts f;
    // The test of r.bad ends the loop soon after the bytes run out, however large a damaged count
    // is; the loops below do the same.
    for (unsigned n = r.u16(), i = 0; i < n && !r.bad; ++i) {
        BakedFace face;
        face.metrics.ascent = r.fixed();
        face.metrics.descent = r.fixed();
        face.reference_px = static_cast<int>(r.u16());
        face.pixel_grid = static_cast<int>(r.u16());
        if (face.reference_px <= 0) r.bad = true;
        f.faces.push_back(face);
    }
    f.chain_grid = static_cast<int>(r.u16());
    f.line_face = static_cast<uint16_t>(r.u16());
    f.line_face_small = static_cast<uint16_t>(r.u16());
    for (uint32_t n = r.u32(), i = 0; i < n && !r.bad; ++i) {
        const char32_t c = r.u32();
        const unsigned flags = r.u8();
        // An entry that repeats a key replaces the earlier one; this holds for runs and glyphs
        // too.
        f.face_of[{c, (flags & 1) != 0, (flags & 2) != 0}] = static_cast<uint16_t>(r.u16());
    }
    for (uint32_t n = r.u32(), i = 0; i < n && !r.bad; ++i) {
        const auto face = static_cast<uint16_t>(r.u16());
        const bool bold = r.u8() != 0;
        // Both lengths in a run are 16-bit, so a damaged one costs at most 65535 elements, filled
        // with zeros once the bytes run out.
        std::u32string chars(r.u16(), U'\0');
        for (char32_t& c : chars) c = r.u16();
        std::vector<RunGlyph> glyphs(r.u16());
        for (RunGlyph& g : glyphs) {
            g.index = r.u16();
            g.cluster = r.u16();
            g.x_advance = r.fixed();
            g.x_offset = r.fixed();
            g.y_offset = r.fixed();
        }
        f.runs[{face, bold, std::move(chars)}] = std::move(glyphs);
    }
    for (uint32_t n = r.u32(), i = 0; i < n && !r.bad; ++i) {
        const auto face = static_cast<uint16_t>(r.u16());
        const unsigned index = r.u16();
        const bool bold = r.u8() != 0;
        GlyphCoverage c;
        c.left = r.i16();
        c.top = r.i16();
        c.width = static_cast<int>(r.u16());
        c.rows = static_cast<int>(r.u16());
        const size_t size = static_cast<size_t>(c.width) * c.rows;
        // The pixels are copied straight from the input, past the checks in u8, so their whole
        // size is tested first: a 3 by 2 glyph needs 6 more bytes. A failure sets bad, which is
        // reported after the loop.
        if (!r.need(size)) break;
        c.pixels.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                        bytes.begin() + static_cast<std::ptrdiff_t>(r.at + size));
        r.at += size;
        f.glyphs[{face, index, bold}] = std::move(c);
    }
    // The last glyph must end exactly at the last byte; a face with a reference size of 0 also
    // ends up here.
    if (r.bad || r.at != bytes.size()) {
        error = "the baked font file is cut short or has bytes after its end";
        return false;
    }
    // Face numbers are positions in f.faces, checked only now that the tables are complete. A file
    // with no faces fails too, as no line face can be below 0.
    bool faces_known = f.line_face < f.faces.size() && f.line_face_small < f.faces.size();
    for (const auto& [key, face] : f.face_of) faces_known = faces_known && face < f.faces.size();
    for (const auto& [key, glyphs] : f.runs) faces_known = faces_known && std::get<0>(key) < f.faces.size();
    if (!faces_known) {
        error = "the baked font file names a face it does not have";
        return false;
    }
    out = std::move(f);
    return true;
}

}  // namespace text
