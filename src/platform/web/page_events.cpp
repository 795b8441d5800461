#include "platform/web/page_events.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cctype>
#include <optional>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/world.hpp"
#include "platform/web/page.hpp"

namespace web {

namespace {

constexpr const char* kCanvas = "#canvas";
// Browsers follow a touch with mouse events of their own unless the touch is refused its
// default; those that still come within this long of a touch are left out too.
constexpr double kSynthesisedMouseMs = 800;

engine::Vec2 frame_point(const Page& page, long x, long y) {
    return page.fit().to_frame({static_cast<float>(x), static_cast<float>(y)});
}

EM_BOOL on_mouse(int type, const EmscriptenMouseEvent* e, void* data) {
    Page& page = *static_cast<Page*>(data);
    if (emscripten_get_now() - page.last_touch_ms < kSynthesisedMouseMs) return EM_TRUE;
    const engine::Vec2 p = frame_point(page, e->targetX, e->targetY);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        page.input().pointer_moved(p);
        return EM_FALSE;
    }
    const int button = e->button == 0 ? 0 : e->button == 2 ? 1 : e->button == 1 ? 2 : -1;
    page.input().button(button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, p);
    return EM_TRUE;
}

EM_BOOL on_touch(int type, const EmscriptenTouchEvent* e, void* data) {
    Page& page = *static_cast<Page*>(data);
    page.last_touch_ms = emscripten_get_now();
    const engine::FingerEvent event = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? engine::FingerEvent::down
                                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? engine::FingerEvent::move
                                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? engine::FingerEvent::up
                                                                           : engine::FingerEvent::cancel;
    const bool apple = EM_ASM_INT({ return Module['qxForceIsRelative'] ? 1 : 0; }) != 0;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const double force = EM_ASM_DOUBLE({ return Module['qxTouchForce'] ? Module['qxTouchForce']($0) : 0; }, t.identifier);
        if (force > 0) page.world().input().set_touch_pressure_supported(apple);
        page.input().finger(t.identifier, event, frame_point(page, t.targetX, t.targetY), touch_pressure(force, apple));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events of the browser's own
}

// The game's keys by the browser's name of the key (its `key`, the letter in the user's
// layout); F11 stays the browser's own.
std::optional<engine::Key> page_key(std::string_view k) {
    if (k == "Escape" || k == "GoBack") return engine::Key::escape;
    if (k == " ") return engine::Key::space;
    if (k == "Enter") return engine::Key::enter;
    if (k == "Backspace") return engine::Key::backspace;
    if (k == "ArrowLeft") return engine::Key::left;
    if (k == "ArrowRight") return engine::Key::right;
    if (k == "ArrowUp") return engine::Key::up;
    if (k == "ArrowDown") return engine::Key::down;
    // The keypad's + and - report the same names; = is + without Shift on many layouts.
    if (k == "+" || k == "=") return engine::Key::plus;
    if (k == "-") return engine::Key::minus;
    if (k.size() == 1) {
        const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(k[0])));
        if (const auto key = engine::key_from_name(std::string_view(&letter, 1)); key && *key != engine::Key::f11) {
            return key;
        }
    }
    return std::nullopt;
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* data) {
    Page& page = *static_cast<Page*>(data);
    const std::optional<engine::Key> key = page_key(e->key);
    if (!key || e->ctrlKey || e->altKey || e->metaKey) return EM_FALSE;
    page.input().key(*key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat != 0);
    return EM_TRUE;
}

EM_BOOL on_visibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    static_cast<Page*>(data)->set_hidden(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL on_context_lost(int, const void*, void* data) {
    static_cast<Page*>(data)->context_lost();
    return EM_TRUE;  // asks the browser to give the context back
}

EM_BOOL on_context_restored(int, const void*, void* data) {
    static_cast<Page*>(data)->context_restored();
    return EM_TRUE;
}

}  // namespace

float touch_pressure(double force, bool relative) {
    if (!(force > 0)) return 1;
    return static_cast<float>(relative ? force * 20.0 / 3.0 : force);
}

void register_page_events(Page& page) {
    void* p = &page;
    emscripten_set_mousedown_callback(kCanvas, p, EM_TRUE, on_mouse);
    emscripten_set_mouseup_callback(kCanvas, p, EM_TRUE, on_mouse);
    emscripten_set_mousemove_callback(kCanvas, p, EM_TRUE, on_mouse);
    emscripten_set_touchstart_callback(kCanvas, p, EM_TRUE, on_touch);
    emscripten_set_touchmove_callback(kCanvas, p, EM_TRUE, on_touch);
    emscripten_set_touchend_callback(kCanvas, p, EM_TRUE, on_touch);
    emscripten_set_touchcancel_callback(kCanvas, p, EM_TRUE, on_touch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, on_key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, p, EM_TRUE, on_key);
    emscripten_set_visibilitychange_callback(p, EM_FALSE, on_visibility);
    emscripten_set_webglcontextlost_callback(kCanvas, p, EM_FALSE, on_context_lost);
    emscripten_set_webglcontextrestored_callback(kCanvas, p, EM_FALSE, on_context_restored);
}

}  // namespace web

// Called by the page's script.
extern "C" {

EMSCRIPTEN_KEEPALIVE void qx_page_resize(void* page, double w, double h, double ratio, double l, double t, double r,
                                         double b) {
    static_cast<web::Page*>(page)->resize(w, h, ratio, {l, t, r, b});
}

EMSCRIPTEN_KEEPALIVE void qx_page_back(void* page) { static_cast<web::Page*>(page)->back_pressed(); }

// For a look into a running page (the browser tests, a designer at the console): the
// open scene, and whether an object of that name is shown.
EMSCRIPTEN_KEEPALIVE const char* qx_page_scene(void* page) {
    return static_cast<web::Page*>(page)->world().scenes().active_scene().c_str();
}

// Where the shown object of that name stands on the page, in CSS pixels from the canvas's
// top left; 0 when nothing of that name is shown.
EMSCRIPTEN_KEEPALIVE int qx_page_where(void* page, const char* name, double* xy) {
    web::Page& p = *static_cast<web::Page*>(page);
    const engine::GameObject* o = p.world().find(name);
    const engine::Camera* camera = p.world().main_camera();
    if (!o || !camera) return 0;
    const engine::Vec3 s = camera->world_to_screen(o->transform().position());
    const gl::WindowFit& f = p.fit();
    if (f.frame_width <= 0 || f.frame_height <= 0) return 0;
    const double x = f.viewport.x + s.x / f.frame_width * f.viewport.width;
    const double y = f.drawable_height - f.viewport.y - s.y / f.frame_height * f.viewport.height;
    xy[0] = x / f.pixels_per_point_x;
    xy[1] = y / f.pixels_per_point_y;
    return 1;
}

EMSCRIPTEN_KEEPALIVE int qx_page_shown(void* page, const char* name) {
    const engine::GameObject* o = static_cast<web::Page*>(page)->world().find(name);
    return o && o->active_in_hierarchy() ? 1 : 0;
}

}
