// A number read from text, the whole text or nothing: "1.5x", " 2" and "" are refused,
// and so are "inf" and "nan", which no setting means. Integers and floating-point
// numbers alike; standard libraries without floating-point
// std::from_chars (libc++ before 17) read those with strtod in the "C" locale the game
// never leaves.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// What from_chars takes of a floating-point number, read with strtod (which also takes
// leading blanks, "+", "0x" and "inf", all refused here).
inline bool parse_floating_with_strtod(std::string_view s, double& out) {
    if (s.empty()) return false;
    const char c = s.front();
    if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
    const size_t digits = c == '-' ? 1 : 0;
    if (s.size() > digits + 1 && s[digits] == '0' && (s[digits + 1] == 'x' || s[digits + 1] == 'X')) return false;
    if (s.size() > digits && !(s[digits] == '.' || (s[digits] >= '0' && s[digits] <= '9'))) return false;
    const std::string copy(s);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) return false;
    out = v;
    return true;
}

template <class T>
bool parse_number(std::string_view s, T& out) {
    if (s.empty()) return false;
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
    if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        if (!parse_floating_with_strtod(s, v)) return false;
        out = static_cast<T>(v);
        return true;
    } else
#endif
    {
        T v{};
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc{} || p != s.data() + s.size()) return false;
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(v)) return false;
        }
        out = v;
        return true;
    }
}

}  // namespace engine
