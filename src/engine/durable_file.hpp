// Whole-file reads and replacements for the files the game keeps and the files it is
// handed (progress, stored settings, level files, scripts).
//
// A read takes regular files only, and only up to a size: a FIFO, a device, a folder or
// a link to one is refused before a byte is read, so no read can block or run forever.
//
// A replacement never leaves a half-written file behind: the bytes go to a temporary
// file beside the target, are flushed to the disk, and the temporary file is then
// renamed over the target and the folder flushed. If anything fails, the temporary file
// is removed and the previous file stays as it was; if the program dies on the way, the
// previous file stays and the stale temporary file is removed at the next start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// What a read or a replacement could not do: what() is one line "<file>: <reason>".
class FileError : public std::runtime_error {
public:
    FileError(const std::filesystem::path& file, const std::string& reason)
        : std::runtime_error(file.string() + ": " + reason), reason_(reason) {}
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

// The size beyond which a file the game reads is refused.
inline constexpr std::size_t kMaxReadBytes = 1024 * 1024;

// The temporary file a replacement of `path` writes first.
std::filesystem::path temporary_path_for(const std::filesystem::path& path);

// Throws FileError when `path` is not a regular file (after links), cannot be read, or
// holds more than `max_bytes`. The check alone looks at the file without opening it.
void check_readable_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxReadBytes);
std::vector<std::uint8_t> read_whole_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxReadBytes);
std::string read_text_file(const std::filesystem::path& path, std::size_t max_bytes = kMaxReadBytes);

// Creates the folder when it is missing. Throws FileError; on a failure `path` is
// untouched and no temporary file remains.
void replace_file_durably(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Removes the temporary file a replacement of `path` left when the program died during it.
void remove_stale_temporary_file(const std::filesystem::path& path);

// Moves an unreadable file out of the way as "<name>.unreadable-YYYYMMDD-HHMMSS" (local
// time) beside it, keeping only the newest `keep` such files of that name. Returns the
// new path; throws FileError when the file cannot be moved.
std::filesystem::path set_aside_unreadable(const std::filesystem::path& path, int keep = 3);

}  // namespace engine
