// web_content CONTENT_DIR OUT_DIR: the content the web page packs, without what only
// people read or only the desktop uses: the Markdown notes and the fonts folder are left
// out, and the level files lose their comment lines (the designers' notes, most of a
// level file's bytes). Every shortened level is read back and must hold exactly what the
// original holds, or the copy fails. A file that is already as it should be is left
// alone, so an unchanged copy rebuilds nothing; OUT_DIR.removed is written again when a
// file of OUT_DIR had to go.
#include <toml++/toml.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whole lines that are comments, outside multi-line strings, go.
std::string without_comment_lines(const std::string& text) {
    std::istringstream in(text);
    std::string out, line;
    bool in_string = false;
    while (std::getline(in, line)) {
        const size_t first = line.find_first_not_of(" \t");
        if (!in_string && first != std::string::npos && line[first] == '#') continue;
        for (size_t at = line.find("\"\"\""); at != std::string::npos; at = line.find("\"\"\"", at + 3))
            in_string = !in_string;
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: web_content CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    const fs::path from = argv[1], to = argv[2];
    std::error_code ec;
    std::set<fs::path> written;
    for (const auto& entry : fs::recursive_directory_iterator(from)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md") continue;
        // The desktop's last-resort face: the page draws its texts from the baked fonts.
        if (*fs::relative(entry.path(), from).begin() == "fonts") continue;
        const fs::path target = to / fs::relative(entry.path(), from);
        fs::create_directories(target.parent_path(), ec);
        std::string bytes = read(entry.path());
        if (entry.path().parent_path().filename() == "levels" && entry.path().extension() == ".toml") {
            const std::string shorter = without_comment_lines(bytes);
            try {
                if (toml::parse(bytes, entry.path().string()) != toml::parse(shorter, entry.path().string())) {
                    std::cerr << "web_content: " << entry.path().string() << " reads differently without its comments\n";
                    return 1;
                }
            } catch (const toml::parse_error& e) {
                std::cerr << "web_content: " << entry.path().string() << ": " << e.description() << "\n";
                return 1;
            }
            bytes = shorter;
        }
        written.insert(target);
        if (fs::exists(target, ec) && read(target) == bytes) continue;
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::cerr << "web_content: cannot write " << target.string() << "\n";
            return 1;
        }
    }
    // Files and folders of content that is no more. The page packs the folder again when
    // one went: nothing newer than the page tells the build so.
    std::vector<fs::path> stale;
    for (const auto& entry : fs::recursive_directory_iterator(to))
        if (!entry.is_directory() && !written.count(entry.path())) stale.push_back(entry.path());
    for (const fs::path& p : stale) fs::remove(p, ec);
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(to))
        if (entry.is_directory()) folders.push_back(entry.path());
    for (auto it = folders.rbegin(); it != folders.rend(); ++it)
        if (fs::is_empty(*it, ec)) fs::remove(*it, ec);
    const fs::path removed = to.string() + ".removed";
    if (!stale.empty() || !fs::exists(removed, ec)) {
        std::ofstream mark(removed, std::ios::trunc);
        mark << stale.size() << " files removed\n";
    }
    return 0;
}
