/*
 * Keeps each clip in one file: an 8-byte magic, then key, sample count and packed size as 8-byte
 * numbers, then the packed samples. load checks these in that order and gives up at the first
 * mismatch, so the caller sees a miss whatever was wrong. store writes a complete part file and
 * renames it into place.
 */
#include "synth/clip_cache.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <system_error>
#include <thread>

#include "synth/clip_codec.hpp"

namespace synth {

namespace {

// Version 2 packs the samples; files of version 1 held them raw and are rendered afresh.
constexpr char kMagic[8] = {'Q', 'X', 'C', 'L', 'I', 'P', '0', '2'};
// 52,920,000 samples, twenty minutes at 44.1 kHz; load uses it to bound what a damaged header can
// make it allocate.
constexpr uint64_t kMaxSamples = uint64_t(44100) * 60 * 20;  // far beyond any piece

void put(std::ofstream& out, uint64_t v, int bytes) {
    // Lowest byte first by shifting, so the file doesn't depend on the machine's byte order; get
    // reads it back the same way.
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

bool get(std::ifstream& in, uint64_t& v, int bytes) {
    v = 0;
    for (int i = 0; i < bytes; ++i) {
        const int c = in.get();
        if (c == EOF) return false;
        v |= uint64_t(uint8_t(c)) << (8 * i);
    }
    return true;
}

}  // namespace

// Clamping comes first, since a value beyond 1 would overflow 16 bits. 1 gives 32767, -1 gives
// -32767, and 0.5 gives 16383.5, rounded to 16384.
int16_t to_pcm16(float x) { return int16_t(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

uint64_t clip_key(std::string_view text, int sample_rate) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    const auto mix = [&h](uint8_t b) {
        h ^= b;
        h *= 1099511628211ull;
    };
    // Version and rate are mixed in before the text, byte by byte, so a change to either yields
    // another key for the same preset.
    for (int i = 0; i < 4; ++i) mix(uint8_t(kSynthVersion >> (8 * i)));
    for (int i = 0; i < 4; ++i) mix(uint8_t(uint32_t(sample_rate) >> (8 * i)));
    for (char c : text) mix(uint8_t(c));
    return h;
}

std::filesystem::path ClipCache::file_for(const std::string& clip_name) const {
    std::string file = clip_name;
    // Slashes would name subfolders that store doesn't create: "a/b" becomes "a_b.clip" in the
    // folder itself.
    std::replace(file.begin(), file.end(), '/', '_');
    return folder_ / (file + ".clip");
}

std::optional<std::vector<int16_t>> ClipCache::load(const std::string& clip_name, uint64_t key) const {
    if (!enabled()) return std::nullopt;
    std::ifstream in(file_for(clip_name), std::ios::binary);
    if (!in) return std::nullopt;
    char magic[8];
    uint64_t stored_key = 0, count = 0, size = 0;
    if (!in.read(magic, 8) || std::memcmp(magic, kMagic, 8) != 0) return std::nullopt;
    if (!get(in, stored_key, 8) || stored_key != key) return std::nullopt;
    if (!get(in, count, 8) || count > kMaxSamples) return std::nullopt;
    // Allows up to four packed bytes per sample of the longest clip, checked before the buffer is
    // allocated.
    if (!get(in, size, 8) || size > kMaxSamples * 4) return std::nullopt;
    std::vector<uint8_t> packed(static_cast<size_t>(size));
    if (!in.read(reinterpret_cast<char*>(packed.data()), std::streamsize(packed.size()))) return std::nullopt;
    // Bytes after the announced size mean the file isn't what store wrote, so it counts as a miss.
    if (in.peek() != EOF) return std::nullopt;
    return unpack_samples(packed, static_cast<size_t>(count));
}

void ClipCache::store(const std::string& clip_name, uint64_t key, const std::vector<float>& samples) const {
    std::vector<int16_t> steps(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) steps[i] = to_pcm16(samples[i]);
    store(clip_name, key, steps);
}

void ClipCache::store(const std::string& clip_name, uint64_t key, const std::vector<int16_t>& samples) const {
    if (!enabled()) return;
    std::error_code ec;
    // An error here isn't looked at: if the folder can't be used, opening the part file fails and
    // store returns.
    std::filesystem::create_directories(folder_, ec);
    const std::filesystem::path file = file_for(clip_name);
    // A name of its own for the part, so that runs sharing the folder never write one file together.
    const auto unique = std::hash<std::thread::id>{}(std::this_thread::get_id()) ^
                        static_cast<size_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::filesystem::path part = file.string() + "." + std::to_string(unique) + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return;
        const std::vector<uint8_t> packed = pack_samples(samples);
        out.write(kMagic, 8);
        put(out, key, 8);
        put(out, samples.size(), 8);
        put(out, packed.size(), 8);
        out.write(reinterpret_cast<const char*>(packed.data()), std::streamsize(packed.size()));
        // Closed before the check, because buffered bytes may fail to reach the disk only at this
        // point.
        out.close();
        if (out.fail()) {
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // Written whole under another name first, so an interrupted run never leaves half a file.
    std::filesystem::rename(part, file, ec);
    // If the rename failed the part file is of no use, so it is removed; the clip just stays
    // uncached.
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace synth
