/*
 * Picks the content folder by looking for game.toml under the installed layout, and otherwise
 * takes the fallback.
 */
#include "content/formats/content_folder.hpp"

#include "engine/executable_path.hpp"

namespace qx::content {

std::filesystem::path ContentFolderOf(const std::filesystem::path& executable, const std::filesystem::path& fallback) {
    if (!executable.empty()) {
        const std::filesystem::path installed = executable.parent_path() / ".." / "share" / "quorlex" / "content";
        std::error_code ec;
        if (std::filesystem::is_regular_file(installed / "game.toml", ec)) {
            // ec is used again here, so when tidying the ".." fails the path just tested is still
            // returned.
            const std::filesystem::path clean = std::filesystem::weakly_canonical(installed, ec);
            return ec ? installed : clean;
        }
    }
    return fallback;
}

const std::filesystem::path& ContentFolder() {
    // Worked out once, on the first call; later calls share it.
    static const std::filesystem::path folder = ContentFolderOf(engine::executable_path(), QUORLEX_CONTENT_DIR);
    return folder;
}

}  // namespace qx::content
