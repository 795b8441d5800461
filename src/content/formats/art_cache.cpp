/*
 * Stores the packed art, one texture with its sprites and error messages, in a binary file and
 * reads it back. The caller makes a key from the source files with packed_art_key(), and a file
 * written under another key is refused on reading. The writer and the reader must go through the
 * same fields in the same order and widths, since the file holds no field names. Reading gives
 * nothing on any mismatch, and a failed write is dropped without a report, so the caller must be
 * able to do without the cache.
 */
#include "content/formats/art_cache.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <thread>

namespace qx {

namespace {

// These bytes open the file and also seed the key, so a change of layout needs a change here to
// turn older files away.
constexpr char kMagic[8] = {'Q', 'X', 'A', 'R', 'T', '0', '0', '1'};
// 67,108,864 pixels, which at four bytes each limits the pixel buffer to 256 MiB.
constexpr uint64_t kMostPixels = uint64_t(1) << 26;

// Little-endian numbers, strings with their length, floats bit for bit.
class Out {
public:
    // Writes the lowest byte first: 0x0102 in two bytes becomes 02 01. Higher bits that do not fit
    // in `bytes` are lost, so the value must suit the width.
    void u(uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) bytes_.push_back(uint8_t(v >> (8 * i)));
    }
    void f(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, 4);  // the web build's standard library has no bit_cast
        u(bits, 4);
    }
    void s(const std::string& v) {
        u(v.size(), 4);
        bytes_.insert(bytes_.end(), v.begin(), v.end());
    }
    void raw(const uint8_t* p, size_t n) { bytes_.insert(bytes_.end(), p, p + n); }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

// Reads what Out writes, from a buffer it refers to but does not own, so the buffer must outlive
// it. Reads check the remaining length first and return false when too little is left.
class In {
public:
    explicit In(const std::vector<uint8_t>& b) : b_(b) {}
    bool u(uint64_t& v, int bytes) {
        if (pos_ + size_t(bytes) > b_.size()) return false;
        v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint64_t(b_[pos_++]) << (8 * i);
        return true;
    }
    bool f(float& v) {
        uint64_t bits = 0;
        if (!u(bits, 4)) return false;
        const uint32_t b = uint32_t(bits);
        std::memcpy(&v, &b, 4);
        return true;
    }
    bool s(std::string& v) {
        uint64_t n = 0;
        if (!u(n, 4) || pos_ + n > b_.size()) return false;
        v.assign(reinterpret_cast<const char*>(b_.data() + pos_), size_t(n));
        pos_ += size_t(n);
        return true;
    }
    bool raw(uint8_t* p, size_t n) {
        if (pos_ + n > b_.size()) return false;
        std::memcpy(p, b_.data() + pos_, n);
        pos_ += n;
        return true;
    }
    bool at_end() const { return pos_ == b_.size(); }

private:
    const std::vector<uint8_t>& b_;
    size_t pos_ = 0;
};

// Pixel art is mostly runs of one colour: each run is its length and its pixel.
void write_pixels(Out& out, const std::vector<uint8_t>& rgba) {
    const size_t n = rgba.size() / 4;
    for (size_t i = 0; i < n;) {
        // A run's length is stored in two bytes, hence the limit of 65,535: 70,000 equal pixels
        // become runs of 65,535 and 4,465.
        size_t run = 1;
        while (i + run < n && run < 0xffff && std::memcmp(&rgba[4 * i], &rgba[4 * (i + run)], 4) == 0) ++run;
        out.u(run, 2);
        out.raw(&rgba[4 * i], 4);
        i += run;
    }
}

// The buffer must already have its final size, as that tells when to stop. A run of zero is
// refused because it would make no progress, and one past the end because it would write outside
// the buffer.
bool read_pixels(In& in, std::vector<uint8_t>& rgba) {
    const size_t n = rgba.size() / 4;
    for (size_t i = 0; i < n;) {
        uint64_t run = 0;
        uint8_t px[4];
        if (!in.u(run, 2) || run == 0 || i + run > n || !in.raw(px, 4)) return false;
        // The first pixel, then what is there so far doubled until the run is full.
        uint8_t* at = &rgba[4 * i];
        std::memcpy(at, px, 4);
        for (size_t done = 1; done < run;) {
            // For a run of 5 the copies are 1, 2 and 1 pixels. No copy is longer than what is
            // already filled, so source and target do not overlap, as memcpy requires.
            const size_t more = std::min(done, size_t(run) - done);
            std::memcpy(at + 4 * done, at, 4 * more);
            done += more;
        }
        i += run;
    }
    return true;
}

}  // namespace

// Names, contents and the order of the files all go into the key, so callers must list the files
// in a stable order.
uint64_t packed_art_key(const std::vector<std::pair<std::string, std::string>>& files) {
    uint64_t magic = 0;
    std::memcpy(&magic, kMagic, 8);
    uint64_t h = 0x9e3779b97f4a7c15ull ^ magic;
    const auto mix = [&h](uint64_t v) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
        h *= 0xff51afd7ed558ccdull;
    };
    // Eight bytes at a time: the sheets are most of a megabyte.
    const auto add = [&](const std::string& text) {
        // The length marks where a text ends: without it, "ab" then "c" could not be told from
        // "abc" by position, and a trailing zero byte would vanish in the padded tail.
        mix(text.size());
        size_t i = 0;
        for (; i + 8 <= text.size(); i += 8) {
            uint64_t w;
            std::memcpy(&w, text.data() + i, 8);
            mix(w);
        }
        uint64_t tail = 0;
        std::memcpy(&tail, text.data() + i, text.size() - i);
        mix(tail);
    };
    for (const auto& [name, text] : files) {
        add(name);
        add(text);
    }
    return h;
}

std::optional<PackedArt> read_packed_art(const std::filesystem::path& file, uint64_t key) {
    // Opened at the end so that tellg() gives the size; a failed tellg() returns -1, which becomes
    // an empty buffer.
    std::ifstream f(file, std::ios::binary | std::ios::ate);
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(0, f.tellg())));
    f.seekg(0);
    if (!f.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()))) return std::nullopt;
    In in(bytes);
    uint64_t v = 0, width = 0, height = 0, sprites = 0, errors = 0;
    uint8_t magic[8];
    if (!in.raw(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return std::nullopt;
    if (!in.u(v, 8) || v != key) return std::nullopt;
    // Both sides are 32-bit values, so the product fits in 64 bits, and it is checked before
    // memory is reserved for it.
    if (!in.u(width, 4) || !in.u(height, 4) || width * height > kMostPixels) return std::nullopt;
    auto texture = std::make_shared<engine::TextureData>();
    texture->name = "art";
    texture->width = int(width);
    texture->height = int(height);
    texture->rgba.resize(size_t(width * height * 4));
    if (!read_pixels(in, texture->rgba)) return std::nullopt;
    PackedArt art;
    if (!in.u(sprites, 4)) return std::nullopt;
    for (uint64_t i = 0; i < sprites; ++i) {
        auto s = std::make_shared<engine::Sprite>();
        uint64_t top = 0, bottom = 0, opaque = 0;
        if (!in.s(s->name) || !in.f(s->rect.x) || !in.f(s->rect.y) || !in.f(s->rect.width) || !in.f(s->rect.height) ||
            !in.f(s->pivot.x) || !in.f(s->pivot.y) || !in.f(s->pixels_per_unit) || !in.u(top, 2) || !in.u(bottom, 2) ||
            !in.u(opaque, 1))
            return std::nullopt;
        s->clear_rows_top = int(top);
        s->clear_rows_bottom = int(bottom);
        s->opaque = opaque != 0;
        // The sprites share the one texture, which lives as long as one of them holds it.
        s->texture = texture;
        art.sprites[s->name] = s;
    }
    if (!in.u(errors, 4)) return std::nullopt;
    // The count is capped at 65,536 so that a damaged file cannot demand a huge list. If it really
    // holds more messages, the bytes left over fail the at_end() check.
    art.errors.resize(size_t(std::min<uint64_t>(errors, 1 << 16)));
    for (std::string& e : art.errors)
        if (!in.s(e)) return std::nullopt;
    if (!in.at_end()) return std::nullopt;
    return art;
}

void write_packed_art(const std::filesystem::path& file, uint64_t key, const PackedArt& art) {
    Out out;
    out.raw(reinterpret_cast<const uint8_t*>(kMagic), 8);
    out.u(key, 8);
    // The texture is taken from the first sprite, so all sprites must share it. Without sprites
    // the size is written as 0 by 0 with no pixels, which the reader accepts.
    const engine::TextureData* texture = art.sprites.empty() ? nullptr : art.sprites.begin()->second->texture.get();
    out.u(texture ? uint64_t(texture->width) : 0, 4);
    out.u(texture ? uint64_t(texture->height) : 0, 4);
    if (texture) write_pixels(out, texture->rgba);
    out.u(art.sprites.size(), 4);
    for (const auto& [name, s] : art.sprites) {
        out.s(name);
        for (float v : {s->rect.x, s->rect.y, s->rect.width, s->rect.height, s->pivot.x, s->pivot.y, s->pixels_per_unit})
            out.f(v);
        // Row counts have two bytes each, so they must lie between 0 and 65,535 to come back
        // unchanged.
        out.u(uint64_t(s->clear_rows_top), 2);
        out.u(uint64_t(s->clear_rows_bottom), 2);
        out.u(s->opaque ? 1 : 0, 1);
    }
    out.u(art.errors.size(), 4);
    for (const std::string& e : art.errors) out.s(e);

    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written whole under a name of its own first: a run that stops half-way, or another
    // run writing at the same time, never leaves half a file.
    const auto unique = std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
                        size_t(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::filesystem::path part = file.string() + "." + std::to_string(unique) + ".part";
    {
        std::ofstream f(part, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.bytes().data()), std::streamsize(out.bytes().size()));
        // Closed by hand so that an error in the last flush shows in fail(); a file that could not
        // be opened is caught there too.
        f.close();
        if (f.fail()) {
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The part file lies in the target's own folder, so the rename stays within one file system.
    // If it fails, the part file is removed and an earlier cache file is left in place.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace qx
