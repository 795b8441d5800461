// Stored settings: a key -> int / float / string store that survives restarts.
// Values live in memory; save() writes them to a file in the data folder.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace engine {

class StoredSettings {
public:
    StoredSettings() = default;
    // Reads the file if it exists; unreadable lines are skipped and reported once, and a
    // file that is not a regular file of at most 1 MiB is reported and left unread.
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

    // Writes every value to the file, crash-safe like the progress file. Returns false
    // and logs when the file cannot be written, and passes the reason to the listener;
    // with no file set it does nothing.
    bool save() const;
    void on_unwritable(std::function<void(const std::string& reason)> listener) { on_unwritable_ = std::move(listener); }
    const std::filesystem::path& file() const { return file_; }
    int save_count() const { return save_count_; }

private:
    using Value = std::variant<int, float, std::string>;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    mutable int save_count_ = 0;
    std::function<void(const std::string&)> on_unwritable_;
};

// The persistent data folder: $XDG_DATA_HOME/quorlex, else $HOME/.local/share/quorlex;
// without HOME the account's home folder (from the user database) takes its place, and
// without that ./quorlex-data; either way a notice names the folder.
std::filesystem::path default_data_folder();

}  // namespace engine
