/*
 * Formats numbers and vectors with snprintf; float and double share one path.
 */
#include "engine/text_format.hpp"

#include <cstdio>
#include <string>

namespace engine {

std::string to_text(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", v);
    std::string s = buf;
    // printf writes "1e-05"; the log's form is "1E-05".
    for (char& c : s) {
        if (c == 'e') c = 'E';
    }
    // Negative zero equals zero, so it gets the same text.
    if (s == "-0") s = "0";
    return s;
}

// Seven digits hide the float's rounding: 0.1f prints as "0.1".
std::string to_text(float v) { return to_text(static_cast<double>(v)); }

std::string to_text(Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", v.x, v.y, v.z);
    return buf;
}

std::string to_text(Vec2 v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", v.x, v.y);
    return buf;
}

}  // namespace engine
