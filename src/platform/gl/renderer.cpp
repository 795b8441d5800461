/*
 * Draws the main camera's view as batches of textured quads, with an optional full-screen pass on
 * top. Each frame clears the viewport, rebuilds the draw list, records a signature of it, uploads
 * all quads at once and issues one draw call per run of neighbours that share their state.
 * Programs and textures are made on first use and cached; textures left unused are deleted after a
 * while. The check for an unchanged frame rebuilds the same shared list and compares signatures,
 * without drawing. The context must be current from construction to destruction.
 */
#include "platform/gl/renderer.hpp"

#include <GLES3/gl3.h>

#include <array>
#include <cassert>
#include <cstdio>
#include <stdexcept>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/full_screen_pass.hpp"
#include "engine/render/material.hpp"
#include "engine/world.hpp"
#include "platform/gl/shaders.hpp"

namespace gl {

namespace {

constexpr int kFloatsPerVertex = 8;  // position 2, uv 2, colour 4

// Shaders that cover the whole frame; quads never draw with them, and a full-screen
// pass draws with nothing else.
bool full_screen_shader(const std::string& name) { return name == "transition"; }
// Tested on every 60th frame only, so a texture goes between 121 and 180 frames after its last use
// when no test is skipped.
constexpr int64_t kEvictAfterFrames = 120;

// Returns a shader the caller must delete, or throws with the driver's log, cut to 2047
// characters.
GLuint compile(GLenum type, const char* source, const std::string& name) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        throw std::runtime_error("shader '" + name + "' does not compile: " + log);
    }
    return s;
}

}  // namespace

// A linked program and the material properties it reads: every uniform whose name
// starts with an underscore is a material property of that name.
struct Renderer::Program {
    // The id is looked up from the uniform's name once, at link time, so that drawing asks the
    // material by number. The type picks the setter in apply_material.
    struct Property {
        GLint location;
        GLenum type;
        int id;
    };
    GLuint id = 0;
    // GL ignores a uniform set at location -1, so a shader that lacks one of these needs no
    // special case.
    GLint view_scale = -1, view_offset = -1, texture = -1, target_size = -1;
    std::vector<Property> properties;
};

Renderer::Renderer(std::unique_ptr<TextSource> text) : text_(std::move(text)) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    // The vertex array records the attribute layout and the index buffer, so binding it in render
    // brings both back. The GL_ARRAY_BUFFER binding is not part of it, which is why render binds
    // vbo_ again before uploading.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    glGenVertexArrays(1, &fullscreen_vao_);

    // One white texel for quads without a texture, which lets them use the same shaders as the
    // others.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

Renderer::~Renderer() {
    for (auto& [_, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [_, p] : programs_) glDeleteProgram(p->id);
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
    glDeleteVertexArrays(1, &vao_);
    glDeleteVertexArrays(1, &fullscreen_vao_);
}

Renderer::Program& Renderer::program(const std::string& shader) {
    // Any other name falls back to the sprite shader and shares its cache entry, so an unknown
    // name does not fail.
    const std::string key = shader == "transition" || shader == "sprite_plain" ? shader : "sprite";
    auto it = programs_.find(key);
    if (it != programs_.end()) return *it->second;
    const ShaderSource src = shader_source(key);
    auto p = std::make_unique<Program>();
    GLuint vs = compile(GL_VERTEX_SHADER, src.vertex, key);
    GLuint fs = compile(GL_FRAGMENT_SHADER, src.fragment, key);
    p->id = glCreateProgram();
    glAttachShader(p->id, vs);
    glAttachShader(p->id, fs);
    glLinkProgram(p->id);
    // Attached shaders are only marked here and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
        throw std::runtime_error("shader '" + key + "' does not link: " + log);
    }
    p->view_scale = glGetUniformLocation(p->id, "u_view_scale");
    p->view_offset = glGetUniformLocation(p->id, "u_view_offset");
    p->texture = glGetUniformLocation(p->id, "u_texture");
    p->target_size = glGetUniformLocation(p->id, "u_target_size");
    GLint count = 0;
    glGetProgramiv(p->id, GL_ACTIVE_UNIFORMS, &count);
    // Lists only uniforms that are active in the linked program; one the shader declares but does
    // not use may be absent.
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p->id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        if (name[0] != '_') continue;
        p->properties.push_back({glGetUniformLocation(p->id, name), type, engine::Material::property_id(name)});
    }
    return *programs_.emplace(key, std::move(p)).first->second;
}

// Returns the texture for a picture, known by its address, and uploads pixels only when it is new
// or its version has changed. A change of filtering alone just resets the parameters. The early
// return binds nothing, so the caller must bind the result.
unsigned Renderer::texture_for(const engine::TextureData* data, bool smooth) {
    if (!data) return white_;
    Texture& t = textures_[data];
    t.last_used = frame_;
    if (t.id && t.version == data->version && t.smooth == smooth) return t.id;
    const bool fresh = t.id == 0;
    if (fresh) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (fresh || t.version != data->version) {
        assert(data->rgba.size() >= static_cast<size_t>(data->width) * data->height * 4);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data->rgba.data());
        t.version = data->version;
    }
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Clamping keeps linear filtering at one edge from mixing in texels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    t.smooth = smooth;
    return t.id;
}

// Uniform values stay in a program between draws. A null material therefore reads from a default
// one instead of being skipped, or the previous batch's values would show through.
void Renderer::apply_material(Program& p, const engine::Material* m) {
    static const engine::Material kDefault;
    const engine::Material& mat = m ? *m : kDefault;
    for (const auto& prop : p.properties) {
        switch (prop.type) {
            case GL_FLOAT: glUniform1f(prop.location, mat.get_float(prop.id)); break;
            case GL_FLOAT_VEC3: {
                const engine::Color c = mat.get_color(prop.id);
                glUniform3f(prop.location, c.r, c.g, c.b);
                break;
            }
            case GL_FLOAT_VEC4: {
                const engine::Color c = mat.get_color(prop.id);
                glUniform4f(prop.location, c.r, c.g, c.b, c.a);
                break;
            }
            default: break;
        }
    }
}

// Draws a run of quads from the index buffer; render must have vao_ bound and the vertices
// uploaded. Both numbers count quads, at six 4-byte indices each: first 3 and count 2 draw 12
// indices from byte 72.
void Renderer::flush(size_t first, size_t count, const engine::TextureData* tex, bool smooth,
                     const engine::Material* m) {
    if (count == 0) return;
    // A flash mix of 0 or less leaves the texel as it is: the plain shader draws the same.
    static const int kFlashMix = engine::Material::property_id("_FlashMix");
    const bool flashing = m && m->get_float(kFlashMix) > 0;
    Program& p = program(flashing ? "sprite" : "sprite_plain");
    glUseProgram(p.id);
    glUniform2f(p.view_scale, view_scale_[0], view_scale_[1]);
    glUniform2f(p.view_offset, view_offset_[0], view_offset_[1]);
    glUniform1i(p.texture, 0);
    glUniform2f(p.target_size, target_size_[0], target_size_[1]);
    apply_material(p, m);
    // Chosen before texture_for runs, as that may bind a texture to upload it.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture_for(tex, smooth));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(first * 6 * sizeof(uint32_t)));
    ++stats_.draw_calls;
}

void Renderer::draw_full_screen(const engine::Material& m, float width, float height) {
    Program& p = program(m.shader());
    glUseProgram(p.id);
    glUniform2f(p.target_size, width, height);
    apply_material(p, &m);
    // An array without attributes keeps the quads' buffers out of this draw.
    glBindVertexArray(fullscreen_vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.draw_calls;
}

// Erasing an entry also drops its hold on the picture, whose address may be reused from then on.
void Renderer::evict_unused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.last_used > kEvictAfterFrames) {
            glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

namespace {

// FNV-1a over the bytes of plain values.
struct Hash {
    uint64_t h = 14695981039346656037ull;
    template <class T>
    void add(const T& v) {
        // Bytes are taken as they lie, so padding in T could make equal values differ, and 0.0
        // differs from -0.0. Pass types without padding.
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};

}  // namespace

// Reads list_, so build_draw_list must have run for the same world and viewport. Textures and
// materials count by address plus version or revision, which catches edits made in place without
// hashing their contents. The order of the quads counts too.
uint64_t Renderer::signature(const engine::World& world, Viewport vp) const {
    Hash h;
    h.add(vp);
    const engine::Camera* cam = world.main_camera();
    if (!cam) return h.h;
    h.add(cam->view_rect());
    h.add(cam->background);
    for (const Quad& q : list_.quads) {
        h.add(q.corner);
        h.add(std::array<float, 4>{q.u0, q.v0, q.u1, q.v1});
        h.add(q.color);
        h.add(q.texture);
        if (q.texture) h.add(q.texture->version);
        h.add(q.material);
        if (q.material) h.add(q.material->revision());
        h.add(std::array<int, 2>{q.layer, q.order});
        h.add(q.smooth);
    }
    // The pass is not in the draw list but changes the picture, so it is added separately.
    if (const auto* pass = cam->game_object().get_component<engine::FullScreenPass>();
        pass && pass->is_active_and_enabled() && pass->material) {
        h.add(pass->material.get());
        h.add(pass->material->revision());
    }
    return h.h;
}

// Answers false when there is no camera or no area to draw, cases in which render returns before
// recording a signature. It overwrites list_ but leaves drawn_signature_ alone, so repeated calls
// compare with the same drawn frame.
bool Renderer::unchanged(const engine::World& world, Viewport vp) {
    const engine::Camera* cam = world.main_camera();
    if (!cam || vp.width <= 0 || vp.height <= 0) return false;
    const engine::Rect view = cam->view_rect();
    if (view.width <= 0 || view.height <= 0) return false;
    build_draw_list(world, static_cast<float>(vp.height) / view.height, text_.get(), list_);
    return signature(world, vp) == drawn_signature_;
}

void Renderer::render(const engine::World& world, Viewport vp) {
    ++frame_;
    stats_ = {};
    glViewport(vp.x, vp.y, vp.width, vp.height);
    // glClear ignores the viewport, so the scissor confines it to this rectangle and spares the
    // rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vp.x, vp.y, vp.width, vp.height);
    const engine::Camera* cam = world.main_camera();
    const engine::Color bg = cam ? cam->background : engine::Color::black();
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    if (!cam || vp.width <= 0 || vp.height <= 0) return;

    const engine::Rect view = cam->view_rect();
    if (view.width <= 0 || view.height <= 0) return;
    // Maps the view rectangle to clip space, -1 to 1. A view from x -8 with width 16 gives scale
    // 0.125 and offset 0, so -8 lands on -1 and 8 on 1. The checks above keep the divisor
    // positive.
    view_scale_[0] = 2 / view.width;
    view_scale_[1] = 2 / view.height;
    view_offset_[0] = -1 - view.x * view_scale_[0];
    view_offset_[1] = -1 - view.y * view_scale_[1];
    target_size_[0] = static_cast<float>(vp.width);
    target_size_[1] = static_cast<float>(vp.height);

    // A viewport 720 pixels high over a view 10 units high lays text out at 72 pixels per unit.
    build_draw_list(world, static_cast<float>(vp.height) / view.height, text_.get(), list_);
    drawn_signature_ = signature(world, vp);
    // Keep the pictures of this frame alive as long as the textures made from them, so
    // that no other picture can take the address a texture is known by.
    for (auto& k : list_.keep) {
        // This may create an entry with no texture yet; texture_for sees id 0 and makes one when a
        // quad needs it.
        Texture& t = textures_[k.get()];
        if (t.keep != k) t.keep = k;
    }
    const size_t n = list_.quads.size();
    stats_.quads = static_cast<int>(n);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage adds up: alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // List order alone decides what covers what, and mirrored quads, whose winding is reversed,
    // must not be culled.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);

    if (n > 0) {
        vertices_.resize(n * 4 * kFloatsPerVertex);
        float* v = vertices_.data();
        for (const Quad& q : list_.quads) {
            // Follows the corner order from bottom left. v1 is the bottom edge of the picture, so
            // the first two corners take it.
            const float us[4] = {q.u0, q.u1, q.u1, q.u0};
            const float vs[4] = {q.v1, q.v1, q.v0, q.v0};
            for (int c = 0; c < 4; ++c) {
                *v++ = q.corner[c].x;
                *v++ = q.corner[c].y;
                *v++ = us[c];
                *v++ = vs[c];
                *v++ = q.color.r;
                *v++ = q.color.g;
                *v++ = q.color.b;
                *v++ = q.color.a;
            }
        }
        // Must be bound before the index upload below, which goes to the index buffer this array
        // holds.
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                     GL_STREAM_DRAW);
        // The indices follow the same pattern in every frame, so the buffer is refilled only when
        // it must grow, at least doubling: with room for 100, 150 quads make it 200. Quad 1 gets
        // 4, 5, 6, 4, 6, 7.
        if (n > index_capacity_) {
            index_capacity_ = std::max(n, index_capacity_ * 2);
            std::vector<uint32_t> idx(index_capacity_ * 6);
            for (size_t i = 0; i < index_capacity_; ++i) {
                const uint32_t b = static_cast<uint32_t>(i * 4);
                const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
                std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(i * 6));
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)), idx.data(),
                         GL_STATIC_DRAW);
        }
        // Only neighbours are merged, since reordering would change what lies on top: textures A A
        // B A take three calls. The loop runs to i == n, where nothing is left to compare, to
        // flush the last run.
        size_t start = 0;
        // Mirrors the GL_BLEND state, enabled above, so GL is called only when a run needs the
        // other one.
        bool blending = true;
        for (size_t i = 1; i <= n; ++i) {
            const Quad& a = list_.quads[start];
            if (i < n) {
                const Quad& b = list_.quads[i];
                if (b.texture == a.texture && b.material == a.material && b.smooth == a.smooth && b.opaque == a.opaque)
                    continue;
            }
            // Quads that replace every pixel they cover need not read what is behind them.
            if (a.opaque == blending) {
                blending = !a.opaque;
                if (blending) glEnable(GL_BLEND);
                else glDisable(GL_BLEND);
            }
            flush(start, i - start, a.texture, a.smooth, a.material);
            start = i;
        }
        // The full-screen pass below and later drawing expect blending on.
        if (!blending) glEnable(GL_BLEND);
        glBindVertexArray(0);
    }

    // Comes after the quads so that it lies over them. Other shaders are turned away, as this draw
    // supplies no vertex attributes.
    if (const auto* pass = cam->game_object().get_component<engine::FullScreenPass>();
        pass && pass->is_active_and_enabled() && pass->material && full_screen_shader(pass->material->shader())) {
        draw_full_screen(*pass->material, target_size_[0], target_size_[1]);
        glBindVertexArray(0);
    }
    // Runs after drawing, when the textures of this frame carry its number and are kept.
    if (frame_ % 60 == 0) evict_unused();
}

}  // namespace gl
