// A number read from text, the whole text or nothing: "1.5x", " 2" and "" are refused.
// Integers and floating-point numbers alike; standard libraries without floating-point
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

template <class T>
bool parse_number(std::string_view s, T& out) {
    if (s.empty()) return false;
#if !defined(__cpp_lib_to_chars) || __cpp_lib_to_chars < 201611L
    if constexpr (std::is_floating_point_v<T>) {
        // strtod accepts what from_chars does not: leading blanks, "+", "0x", "inf".
        const char c = s.front();
        if (!(c == '-' || c == '.' || (c >= '0' && c <= '9'))) return false;
        if (s.size() > 1 && (s[1] == 'x' || s[1] == 'X')) return false;
        const std::string copy(s);
        char* end = nullptr;
        errno = 0;
        const double v = std::strtod(copy.c_str(), &end);
        if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(v)) return false;
        out = static_cast<T>(v);
        return true;
    } else
#endif
    {
        const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc{} && p == s.data() + s.size();
    }
}

}  // namespace engine
