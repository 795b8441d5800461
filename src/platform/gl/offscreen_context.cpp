/*
 * Sets up EGL without a window and leaves an OpenGL ES 3 context current on the calling thread.
 * Creation opens a display, picks a configuration, makes the context and, where the display needs
 * one, a small surface to bind it to. Whether the display is surfaceless is found first and
 * decides both the configuration asked for and whether a surface exists. A step that fails puts
 * one line in the error string and yields null. The finished object owns the context and surface
 * but not the display.
 */
#include "platform/gl/offscreen_context.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES3/gl3.h>

#include <cstring>

namespace gl {

namespace {

// Looks for a whole name in a space-separated list. A plain strstr would also accept a longer name
// that merely starts with the one wanted, so both neighbours of a hit are checked and the search
// goes on after a partial one. A null list counts as empty.
bool has_extension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n) {
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    }
    return false;
}

// Returns an initialised display or EGL_NO_DISPLAY. The flag is true only when the surfaceless
// platform itself initialised, since create then makes no surface.
EGLDisplay open_display(bool& surfaceless) {
    surfaceless = false;
    const char* client = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (has_extension(client, "EGL_MESA_platform_surfaceless")) {
        auto get_platform_display =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (get_platform_display) {
            EGLDisplay d = get_platform_display(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            EGLint major = 0, minor = 0;
            if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) {
                surfaceless = true;
                return d;
            }
        }
    }
    // Reached as well when the extension is listed but its display does not initialise.
    EGLDisplay d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    EGLint major = 0, minor = 0;
    if (d != EGL_NO_DISPLAY && eglInitialize(d, &major, &minor)) return d;
    return EGL_NO_DISPLAY;
}

}  // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::create(std::string& error) {
    bool surfaceless = false;
    EGLDisplay display = open_display(surfaceless);
    if (display == EGL_NO_DISPLAY) {
        error = "no OpenGL ES available: EGL found no display";
        return nullptr;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        error = "no OpenGL ES available: EGL cannot bind the OpenGL ES API";
        return nullptr;
    }
    // The surface type is a mask: 0 demands no kind of surface, whereas leaving the attribute out
    // would ask for window support.
    const EGLint config_attribs[] = {EGL_SURFACE_TYPE, surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                                     EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // EGL reports success with a count of 0 when nothing matches, so the count is tested too.
    if (!eglChooseConfig(display, config_attribs, &config, 1, &count) || count < 1) {
        error = "no OpenGL ES available: EGL has no OpenGL ES 3 configuration";
        return nullptr;
    }
    const EGLint context_attribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, context_attribs);
    if (context == EGL_NO_CONTEXT) {
        error = "no OpenGL ES available: EGL cannot create an OpenGL ES 3 context";
        return nullptr;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        // The pbuffer only gives the context something to be current with; a RenderTarget brings a
        // framebuffer of its own size.
        const EGLint pbuffer_attribs[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbuffer_attribs);
        if (surface == EGL_NO_SURFACE) {
            eglDestroyContext(display, context);
                error = "no OpenGL ES available: EGL cannot create an off-screen surface";
            return nullptr;
        }
    }
    if (!eglMakeCurrent(display, surface, surface, context)) {
        if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
        eglDestroyContext(display, context);
        error = "no OpenGL ES available: EGL cannot make the context current";
        return nullptr;
    }
    std::unique_ptr<OffscreenContext> out(new OffscreenContext());
    out->display_ = display;
    out->surface_ = surface;
    out->context_ = context;
    return out;
}

// The display stays initialised: EGL hands every caller the same display, and
// terminating it would take other contexts of the process with it.
OffscreenContext::~OffscreenContext() {
    if (!display_) return;
    // A context that is still current is only marked for deletion, so it is released first. This
    // unbinds whatever context the calling thread has current, even another one.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    eglDestroyContext(display_, context_);
}

void OffscreenContext::make_current() { eglMakeCurrent(display_, surface_, surface_, context_); }

// Needs a current context: without one glGetString gives null, shown as "?".
std::string OffscreenContext::description() const {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
}

}  // namespace gl
