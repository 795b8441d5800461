#include "platform/gl/shaders.hpp"

namespace gl {

namespace {

const char* kSpriteVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_view_scale;
uniform vec2 u_view_offset;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position * u_view_scale + u_view_offset, 0.0, 1.0);
}
)";

// Tinted texel, then pulled towards the flash colour by the flash amount.
const char* kSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform vec4 _FlashColor;
uniform float _FlashMix;
out vec4 frag_color;
void main() {
    vec4 c = texture(u_texture, v_uv) * v_color;
    c.rgb = mix(c.rgb, _FlashColor.rgb, clamp(_FlashMix, 0.0, 1.0));
    frag_color = c;
}
)";

// The same without the flash, for quads that are not flashing: most of them, and the mix
// is a large part of what a software rasteriser spends on a quad.
const char* kPlainSpriteFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 frag_color;
void main() {
    frag_color = texture(u_texture, v_uv) * v_color;
}
)";

const char* kFullScreenVertex = R"(#version 300 es
out vec2 v_screen;
void main() {
    // One triangle that covers the whole viewport.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_screen = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// A cover of pixel diamonds that grow along a diagonal sweep from the bottom left:
// "_Cutoff" 0 shows nothing, 1 covers every pixel; "_Fade" scales the cover's opacity.
const char* kTransitionFragment = R"(#version 300 es
precision highp float;
in vec2 v_screen;
uniform vec2 u_target_size;
uniform float _Cutoff;
uniform float _Fade;
out vec4 frag_color;
void main() {
    float cell = max(8.0, floor(u_target_size.y / 18.0));
    vec2 pixel = v_screen * u_target_size;
    vec2 inner = fract(pixel / cell) - 0.5;
    float diamond = abs(inner.x) + abs(inner.y);
    vec2 centre = (floor(pixel / cell) + 0.5) * cell / u_target_size;
    float sweep = clamp((centre.x + centre.y) * 0.5, 0.0, 1.0);
    float reach = clamp(_Cutoff, 0.0, 1.0) * 2.0 - sweep;
    float covered = diamond < reach ? 1.0 : 0.0;
    frag_color = vec4(0.094, 0.078, 0.157, covered * clamp(_Fade, 0.0, 1.0));
}
)";

}  // namespace

ShaderSource shader_source(const std::string& name) {
    if (name == "transition") return {kFullScreenVertex, kTransitionFragment};
    if (name == "sprite_plain") return {kSpriteVertex, kPlainSpriteFragment};
    return {kSpriteVertex, kSpriteFragment};
}

}  // namespace gl
