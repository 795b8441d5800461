// GLSL ES 3.00 sources of the renderer's shaders, by material shader name.
#pragma once

#include <string>

namespace gl {

struct ShaderSource {
    const char* vertex;
    const char* fragment;
};

// "sprite" (the default, also for text and interface images), "sprite_plain" (the same
// for quads that are not flashing) and "transition" (the full-screen cover). Unknown
// names get "sprite".
ShaderSource shader_source(const std::string& name);

}  // namespace gl
