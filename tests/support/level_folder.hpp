/*
 * Gives a test a temporary directory for level files, made on construction and deleted on
 * destruction, so returned paths work only while the object lives.
 */
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace qx::testing {

// A folder of its own for level files a test writes; removed with it.
class LevelFolder {
public:
    LevelFolder() {
        static int counter = 0;
        // The process id separates programs running at once; the counter separates folders within
        // one.
        dir_ = std::filesystem::temp_directory_path() /
               ("quorlex-levels-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(dir_);
    }
    ~LevelFolder() {
        // With an error code, a failed removal does not throw from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::string write(const std::string& name, const std::string& text) const {
        const auto path = dir_ / name;
        std::ofstream(path) << text;
        return path.string();
    }
    const std::filesystem::path& path() const { return dir_; }

private:
    std::filesystem::path dir_;
};

}  // namespace qx::testing
