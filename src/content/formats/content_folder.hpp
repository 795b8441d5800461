// The folder of the game's content files. An installed game keeps them in
// share/quorlex/content beside its bin/ folder (found from the program's own place, so a
// moved install still finds them); a program in the build tree reads the source tree's
// content/, whose place the build compiles in.
#pragma once

#include <filesystem>

namespace qx::content {

const std::filesystem::path& ContentFolder();

// The content folder of a program at `executable`, or `fallback` when none is installed
// beside it.
std::filesystem::path ContentFolderOf(const std::filesystem::path& executable, const std::filesystem::path& fallback);

}  // namespace qx::content
