#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/parse_number.hpp"

// Reading the line-based art formats: a line as its words, a word as a number.
namespace qx::text_words {

inline std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The whole word must be the number; "1.5x" and "" are refused.
inline bool parse_float(const std::string& s, float& out) {
    return engine::parse_number(s, out);
}

}  // namespace qx::text_words
