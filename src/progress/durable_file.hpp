// Whole-file reads and replacements for the progress file.
//
// A replacement never leaves a half-written file behind: the bytes go to a temporary
// file beside the target, are flushed to the disk, and the temporary file is then
// renamed over the target. If anything fails, or the program dies on the way, the
// previous file stays as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace qx {

// The temporary file a replacement of `path` writes first.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);

// Throws std::runtime_error with the reason when the file cannot be read.
std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path);

// Throws std::runtime_error with the reason; on a failure `path` is untouched.
void replace_file_durably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace qx
