// Stored settings: a key -> int / float / string store that survives restarts.
// Values live in memory; save() writes them to a file in the data folder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class StoredSettings {
public:
    StoredSettings() = default;
    // Reads the file if it exists; unreadable lines are skipped and reported once.
    explicit StoredSettings(std::filesystem::path file);

    int get_int(const std::string& key, int fallback = 0) const;
    float get_float(const std::string& key, float fallback = 0) const;
    std::string get_string(const std::string& key, const std::string& fallback = "") const;
    void set_int(const std::string& key, int value) { values_[key] = value; }
    void set_float(const std::string& key, float value) { values_[key] = value; }
    void set_string(const std::string& key, std::string value) { values_[key] = std::move(value); }
    bool has_key(const std::string& key) const { return values_.count(key) != 0; }
    void delete_key(const std::string& key) { values_.erase(key); }
    void delete_all() { values_.clear(); }

    // Writes every value to the file (a temporary file renamed over it). Returns false
    // and logs when the file cannot be written; with no file set it does nothing.
    bool save() const;
    const std::filesystem::path& file() const { return file_; }
    int save_count() const { return save_count_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    mutable int save_count_ = 0;
};

// The persistent data folder: $XDG_DATA_HOME/quorlex, else ~/.local/share/quorlex.
std::filesystem::path default_data_folder();

}  // namespace engine
