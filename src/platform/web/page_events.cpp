#include "platform/web/page_events.hpp"

#include <emscripten.h>
#include <emscripten/html5.h>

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
    const bool apple = EM_ASM_INT({ return Module.qxForceIsRelative ? 1 : 0; }) != 0;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        const double force = EM_ASM_DOUBLE({ return Module.qxTouchForce ? Module.qxTouchForce($0) : 0; }, t.identifier);
        if (force > 0) page.world().input().set_touch_pressure_supported(apple);
        page.input().finger(t.identifier, event, frame_point(page, t.targetX, t.targetY), touch_pressure(force, apple));
    }
    return EM_TRUE;  // no scrolling, zooming or mouse events of the browser's own
}

EM_BOOL on_key(int type, const EmscriptenKeyboardEvent* e, void* data) {
    Page& page = *static_cast<Page*>(data);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (std::string_view(e->key) == "Escape" || std::string_view(e->key) == "GoBack") {
        page.input().key(engine::Key::escape, down, e->repeat != 0);
        return EM_TRUE;
    }
    return EM_FALSE;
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

}
