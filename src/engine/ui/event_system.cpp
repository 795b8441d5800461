/*
 * Turns mouse and touch input into events on interface handlers. process reads the input and calls
 * pointer for the mouse or for each touch; pointer asks handler_at for the handler under the
 * position, which climbs from the topmost graphic that raycast finds. The hovered and pressed
 * handlers are remembered per pointer id, so enter, exit and click come from comparing this call
 * with earlier ones. press and release skip the hit test and send straight to a given object.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/render/camera.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/world.hpp"

namespace engine {

std::vector<Graphic*> EventSystem::raycast(Vec2 screen) const {
    Camera* cam = world_.main_camera();
    if (!cam || world_.graphics().empty()) return {};
    const Vec2 point = cam->screen_to_world({screen.x, screen.y, 0}).xy();
    struct Hit {
        int layer, order;
        Graphic* graphic;
    };
    std::vector<Hit> hits;
    for (Graphic* g : world_.graphics()) {
        if (!g->raycast_target || !g->is_active_and_enabled()) continue;
        const UIRect* rect = g->game_object().get_component<UIRect>();
        if (!rect || !rect->contains_world(point)) continue;
        const Canvas* canvas = g->canvas();
        // A graphic outside a canvas sorts as if it were on one with the default layer and order.
        hits.push_back({sorting_layer_index(canvas ? canvas->sorting_layer : "GUI"), canvas ? canvas->sorting_order : 0, g});
    }
    // Drawn on top first: the highest layer and order, then the latest in the scene's
    // order; graphics of one object in the order of its components.
    const auto component_index = [](const Graphic* g) {
        const auto& all = g->game_object().components();
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].get() == g) return i;
        }
        return all.size();
    };
    std::sort(hits.begin(), hits.end(), [&](const Hit& a, const Hit& b) {
        if (a.layer != b.layer) return a.layer > b.layer;
        if (a.order != b.order) return a.order > b.order;
        const GameObject& oa = a.graphic->game_object();
        const GameObject& ob = b.graphic->game_object();
        if (&oa != &ob) return world_.precedes(ob, oa);
        return component_index(a.graphic) < component_index(b.graphic);
    });
    std::vector<Graphic*> out;
    for (const Hit& h : hits) out.push_back(h.graphic);
    return out;
}

PointerHandler* EventSystem::handler_at(Vec2 screen) const {
    auto hits = raycast(screen);
    if (hits.empty()) return nullptr;
    // Only the topmost graphic counts: if neither it nor its ancestors have an enabled handler, it
    // blocks whatever lies beneath.
    for (GameObject* o = &hits.front()->game_object(); o; o = o->parent()) {
        for (PointerHandler* h : o->get_components<PointerHandler>()) {
            if (h->is_active_and_enabled()) return h;
        }
    }
    return nullptr;
}

namespace {

// All handlers on the handling object hear the event (a button and a trigger alike).
void Send(PointerHandler* h, void (PointerHandler::*member)(const PointerEventData&), const PointerEventData& data) {
    if (!h) return;
    auto handlers = h->game_object().get_components<PointerHandler>();
    // A handler may destroy or disable its neighbours, so each is held by Ref and checked again
    // just before its call.
    std::vector<Ref<PointerHandler>> refs(handlers.begin(), handlers.end());
    for (auto& r : refs) {
        if (PointerHandler* x = r.get(); x && x->is_active_and_enabled()) (x->*member)(data);
    }
}

// Send needs one handler only to reach its object; with none enabled this gives null, which Send
// ignores.
PointerHandler* FirstHandler(GameObject& target) {
    for (PointerHandler* h : target.get_components<PointerHandler>()) {
        if (h->is_active_and_enabled()) return h;
    }
    return nullptr;
}

}  // namespace

void EventSystem::pointer(int id, Vec2 position, bool down, bool held, bool up) {
    PointerState& st = pointers_[id];
    PointerEventData data{position, id, 0};
    // Negative ids, such as the mouse, hover without a button held. A touch is over something only
    // while it goes down, is held or lifts.
    PointerHandler* now = (held || down || up || id < 0) ? handler_at(position) : nullptr;
    if (st.hovered.get() != now) {
        Send(st.hovered.get(), &PointerHandler::on_pointer_exit, data);
        st.hovered = now;
        Send(now, &PointerHandler::on_pointer_enter, data);
    }
    if (down) {
        st.pressed = now;
        Send(now, &PointerHandler::on_pointer_down, data);
    }
    if (up) {
        PointerHandler* pressed = st.pressed.get();
        // Cleared before the events go out, so the press is already over when handlers run.
        st.pressed.reset();
        Send(pressed, &PointerHandler::on_pointer_up, data);
        // Only the handler at release is compared with the pressed one, so dragging off and back
        // before letting go still clicks.
        if (pressed && pressed == now) Send(pressed, &PointerHandler::on_pointer_click, data);
    }
}

void EventSystem::press(GameObject& target) {
    Send(FirstHandler(target), &PointerHandler::on_pointer_down, PointerEventData{{}, kKeyPointer, 0});
}

void EventSystem::release(GameObject& target, bool click) {
    const PointerEventData data{{}, kKeyPointer, 0};
    Send(FirstHandler(target), &PointerHandler::on_pointer_up, data);
    // Looked up again, since the up event may have disabled the handler found before.
    if (click) Send(FirstHandler(target), &PointerHandler::on_pointer_click, data);
}

void EventSystem::process() {
    if (!enabled) return;
    const Input& in = world_.input();
    if (world_.app().is_mobile()) {
        for (const Touch& t : in.touches()) {
            const bool began = t.phase == TouchPhase::began;
            const bool ended = t.phase == TouchPhase::ended || t.phase == TouchPhase::canceled;
            pointer(t.finger_id, t.position, began, !ended, ended);
        }
        // Touches replace the mouse on mobile, so the mouse pointer is not handled there as well.
        return;
    }
    pointer(-1, in.pointer_position(), in.button_down(0), in.button(0), in.button_up(0));
}

}  // namespace engine
