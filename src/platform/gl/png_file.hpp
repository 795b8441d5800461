// PNG files of RGBA pictures (libpng).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gl {

// Writes width x height RGBA pixels, the top row first. Returns false with one line in
// `error` when the file cannot be written.
bool write_png(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string& error);

// Reads a PNG into RGBA pixels, the top row first.
bool read_png(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error);

}  // namespace gl
