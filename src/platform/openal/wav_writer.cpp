/*
 * Streams float samples to disk as 16-bit PCM behind a header that is written twice. create opens
 * the file and writes a header for zero frames, write appends samples and counts their frames, and
 * close goes back to the start and writes the header again from the final count. Once closed, the
 * writer ignores further samples.
 */
#include "platform/openal/wav_writer.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace engine {

namespace {

// The low byte goes first whatever the processor's own order, as WAV requires: 0x1234 is stored as
// 34 12.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {char(v & 0xff), char(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    const char b[4] = {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
    out.write(b, 4);
}

}  // namespace

std::unique_ptr<WavWriter> WavWriter::create(const std::filesystem::path& path, int sample_rate, int channels,
                                             std::string& error) {
    std::unique_ptr<WavWriter> w(new WavWriter(path, sample_rate, channels));
    if (!w->out_) {
        error = "cannot write '" + path.string() + "'";
        return nullptr;
    }
    w->write_header();
    return w;
}

// path_ is declared before out_, so it already holds the path when out_ opens it.
WavWriter::WavWriter(std::filesystem::path path, int sample_rate, int channels)
    : path_(std::move(path)), out_(path_, std::ios::binary | std::ios::trunc), rate_(sample_rate), channels_(channels) {}

WavWriter::~WavWriter() {
    std::string ignored;
    if (!closed_) close(ignored);
}

// Every field has a fixed size, so both calls fill the same 44 bytes and the second leaves the
// samples behind them untouched.
void WavWriter::write_header() {
    const uint64_t data = frames_ * uint64_t(channels_) * 2;
    // The format cannot count past 4 GiB; a longer recording keeps the largest count.
    const uint32_t data32 = uint32_t(std::min<uint64_t>(data, std::numeric_limits<uint32_t>::max() - 36));
    out_.write("RIFF", 4);
    put32(out_, 36 + data32);
    out_.write("WAVE", 4);
    out_.write("fmt ", 4);
    put32(out_, 16);                                  // format chunk size
    put16(out_, 1);                                   // PCM
    put16(out_, uint16_t(channels_));
    put32(out_, uint32_t(rate_));
    put32(out_, uint32_t(rate_ * channels_ * 2));     // bytes per second
    put16(out_, uint16_t(channels_ * 2));             // bytes per frame
    put16(out_, 16);                                  // bits per sample
    out_.write("data", 4);
    put32(out_, data32);
}

void WavWriter::write(const float* interleaved, size_t frames) {
    if (closed_) return;
    std::vector<char> bytes(frames * size_t(channels_) * 2);
    for (size_t i = 0; i < frames * size_t(channels_); ++i) {
        const float x = std::clamp(interleaved[i], -1.0f, 1.0f);
        // 0.5 gives 16383.5, rounded to 16384 (0x4000) and stored as 00 40; -1 gives -32767.
        const auto v = uint16_t(int16_t(std::lround(x * 32767.0f)));
        bytes[2 * i] = char(v & 0xff);
        bytes[2 * i + 1] = char(v >> 8);
    }
    out_.write(bytes.data(), std::streamsize(bytes.size()));
    frames_ += frames;
}

bool WavWriter::close(std::string& error) {
    if (closed_) return true;
    closed_ = true;
    out_.seekp(0);
    write_header();
    out_.close();
    // Stream errors stick, so this one check after the final flush also catches a write that
    // failed earlier.
    if (out_.fail()) {
        error = "could not write all of '" + path_.string() + "'";
        return false;
    }
    return true;
}

}  // namespace engine
