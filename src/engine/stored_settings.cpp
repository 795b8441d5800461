/*
 * Loads typed settings from a text file on construction, answers lookups from memory and writes
 * the whole map back on save. Setters touch only the map, so a change reaches the disk with the
 * next successful save. Loading and saving share one line layout and have to change together. The
 * folder lookup at the end stands apart from the store and works from the environment, then the
 * user database, then the current directory.
 */
#include "engine/stored_settings.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

#include "engine/debug.hpp"
#include "engine/durable_file.hpp"
#include "engine/text_format.hpp"

namespace engine {

namespace fs = std::filesystem;

// File format, one value per line:  <type> <key-length>:<key> <value>
// with type i, f or s; string values run to the end of the line with \n and \\ escaped.
namespace {

// Backslashes are doubled as well as newlines escaped; otherwise a backslash followed by the
// letter n in a value would load as a newline.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // An unknown escape loses its backslash and keeps the next character; a lone backslash at
        // the end stays as it is.
        if (s[i] == '\\' && i + 1 < s.size()) {
            out += s[i + 1] == 'n' ? '\n' : s[i + 1];
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

}  // namespace

StoredSettings::StoredSettings(fs::path file) : file_(std::move(file)) {
    // A run that died during a save left its temporary file behind.
    remove_stale_temporary_file(file_);
    std::error_code ec;
    // A missing file is the normal first start and gives no warning. The error_code form keeps a
    // failed check from throwing.
    if (!fs::exists(file_, ec)) return;
    std::string text;
    try {
        text = read_text_file(file_);
    } catch (const FileError& e) {
        Debug::LogWarning(std::string("Stored settings: ") + e.what() + "; the defaults are used");
        return;
    }
    std::istringstream in(text);
    std::string line;
    int bad = 0;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const size_t colon = line.find(':');
        if (line.size() < 4 || line[1] != ' ' || colon == std::string::npos) { ++bad; continue; }
        const char type = line[0];
        size_t key_len = 0;
        try {
            key_len = std::stoul(line.substr(2, colon - 2));
        } catch (...) { ++bad; continue; }
        // The key and the space after it must fit, while the value may be empty: "s 4:name " has
        // colon 3 and needs 9 characters, exactly its length.
        if (colon + 1 + key_len + 1 > line.size()) { ++bad; continue; }
        // Cutting by length lets a key contain spaces and colons. In "i 5:level 12" the colon is
        // at 3, so the key is the 5 characters from 4 and the value starts at 10.
        const std::string key = line.substr(colon + 1, key_len);
        const std::string value = line.substr(colon + 1 + key_len + 1);
        try {
            // The right side is evaluated first, so a number that fails to parse throws before the
            // key is created and only adds to the count. A repeated key keeps its last readable
            // value.
            if (type == 'i') values_[key] = std::stoi(value);
            else if (type == 'f') values_[key] = std::stof(value);
            else if (type == 's') values_[key] = unescape(value);
            else ++bad;
        } catch (...) { ++bad; }
    }
    if (bad > 0) {
        Debug::LogWarning("Stored settings: skipped " + std::to_string(bad) + " unreadable line(s) in " +
                          file_.string());
    }
}

int StoredSettings::get_int(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // No conversion between types: a value stored as a float gives the fallback here.
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return fallback;
}

float StoredSettings::get_float(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return fallback;
}

std::string StoredSettings::get_string(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return fallback;
}

bool StoredSettings::save() const {
    // Counts calls, including those with no file set and those whose write fails.
    ++save_count_;
    if (file_.empty()) return true;
    std::ostringstream out;
    // The map is sorted by key, so equal settings produce the same text whatever order they were
    // set in.
    for (const auto& [key, value] : values_) {
        const std::string head = std::to_string(key.size()) + ":" + key + " ";
        if (auto* i = std::get_if<int>(&value)) out << "i " << head << *i << "\n";
        else if (auto* f = std::get_if<float>(&value)) out << "f " << head << to_text(*f) << "\n";
        else out << "s " << head << escape(std::get<std::string>(value)) << "\n";
    }
    const std::string text = out.str();
    try {
        replace_file_durably(file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const FileError& e) {
        Debug::LogError("Could not write stored settings " + std::string(e.what()));
        // The values stay in memory after a failure, so a later save can try again.
        if (on_unwritable_) on_unwritable_(e.reason());
        return false;
    }
    return true;
}

fs::path default_data_folder() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "quorlex";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "quorlex";
    // Without HOME the account's home folder still holds the player's data, as it would
    // with HOME set; the player is told, since a changed environment moves the folder.
    fs::path folder;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir && *account->pw_dir) {
        folder = fs::path(account->pw_dir) / ".local" / "share" / "quorlex";
    } else {
        std::error_code ec;
        // If the current directory can't be read, this path is empty and the result is the
        // relative "quorlex-data".
        folder = fs::current_path(ec) / "quorlex-data";
    }
    Debug::LogNotice("HOME is not set: progress and settings are kept in " + folder.string());
    return folder;
}

}  // namespace engine
