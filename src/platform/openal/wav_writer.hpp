// Writes 16-bit PCM WAV files as the samples arrive; the sizes in the header are filled
// in when the file is closed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace engine {

class WavWriter {
public:
    // None, with `error` set to one line, when the file cannot be created.
    static std::unique_ptr<WavWriter> create(const std::filesystem::path& path, int sample_rate, int channels,
                                             std::string& error);
    ~WavWriter();

    // `frames` frames of interleaved samples, -1..1 (louder samples are clipped).
    void write(const float* interleaved, size_t frames);
    // Completes the header; false, with `error` set, if anything could not be written.
    bool close(std::string& error);
    uint64_t frames() const { return frames_; }

private:
    WavWriter(std::filesystem::path path, int sample_rate, int channels);
    void write_header();

    std::filesystem::path path_;
    std::ofstream out_;
    int rate_;
    int channels_;
    uint64_t frames_ = 0;
    bool closed_ = false;
};

}  // namespace engine
