// Reading the game's hand-edited TOML files: one-line errors that name the file, the
// line and the fault, and the readers for values that several files share (patterns,
// key checks). Only the content loaders include this.
#pragma once

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <toml++/toml.h>

#include "pieces/power_offset.hpp"

namespace qx::content {

// A fault in a content file, already formatted as "file:line: fault".
struct ContentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& source, int line, const std::string& fault);
int line_of(const toml::node& n);
int line_of(const toml::node_view<const toml::node>& n, int fallback);

// Parses a whole file (or text, for tests) and turns TOML syntax errors into one line.
toml::table parse_toml_file(const std::string& path);
toml::table parse_toml_text(std::string_view text, const std::string& source);

// Refuses keys a table does not know, so a misspelt key is never silently ignored.
void check_keys(const toml::table& t, std::initializer_list<std::string_view> allowed, const std::string& source,
                const std::string& what);

// A pattern: either a list of [dx, dy] pairs in order, or a small picture around the
// tower's cell "o" (see content/towers.toml). No offset reaches beyond the board: a
// column offset is -4 to 4, a row offset -3 to 3.
std::vector<PowerOffset> read_pattern(const toml::node& n, const std::string& source, const std::string& what);

// Whole numbers are checked in 64 bits before they are narrowed, so a huge value is
// refused as itself rather than wrapped into a small one: the first form refuses what an
// int cannot hold, the second anything outside lo ... hi, with `outside` as the fault.
int read_int(const toml::table& t, std::string_view key, int fallback, const std::string& source,
             const std::string& what);
int read_int(const toml::table& t, std::string_view key, int fallback, const std::string& source,
             const std::string& what, int lo, int hi, const std::string& outside);
bool read_bool(const toml::table& t, std::string_view key, bool fallback, const std::string& source,
               const std::string& what);
std::optional<std::string> read_string(const toml::table& t, std::string_view key, const std::string& source,
                                       const std::string& what);

}  // namespace qx::content
