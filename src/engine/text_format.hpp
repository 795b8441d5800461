// Text forms of values as the game's log lines print them: floats with up to seven
// significant digits ("0.5", "1.575"), booleans as "True"/"False", vectors as
// "(1.00, 2.00, 0.00)".
#pragma once

#include <string>

#include "engine/math.hpp"

namespace engine {

std::string to_text(float v);
std::string to_text(double v);
inline std::string to_text(int v) { return std::to_string(v); }
inline std::string to_text(bool v) { return v ? "True" : "False"; }
std::string to_text(Vec3 v);
std::string to_text(Vec2 v);

}  // namespace engine
