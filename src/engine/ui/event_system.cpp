#include "engine/ui/event_system.hpp"

#include <algorithm>
#include <tuple>

#include "engine/render/camera.hpp"
#include "engine/render/sorting_layers.hpp"
#include "engine/world.hpp"

namespace engine {

std::vector<Graphic*> EventSystem::raycast(Vec2 screen) const {
    Camera* cam = world_.main_camera();
    if (!cam) return {};
    const Vec2 point = cam->screen_to_world({screen.x, screen.y, 0}).xy();
    // (layer, order, pre-order index) of each hit; the largest is drawn on top.
    std::vector<std::tuple<int, int, int, Graphic*>> hits;
    int index = 0;
    world_.for_each_object(
        [&](GameObject& o) {
            ++index;
            for (Graphic* g : o.get_components<Graphic>()) {
                if (!g->raycast_target || !g->is_active_and_enabled()) continue;
                const UIRect* rect = o.get_component<UIRect>();
                if (!rect || !rect->contains_world(point)) continue;
                const Canvas* canvas = g->canvas();
                const int layer = sorting_layer_index(canvas ? canvas->sorting_layer : "GUI");
                hits.emplace_back(layer, canvas ? canvas->sorting_order : 0, index, g);
            }
        },
        false);
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a), std::get<2>(a)) >
               std::tie(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    });
    std::vector<Graphic*> out;
    for (auto& h : hits) out.push_back(std::get<3>(h));
    return out;
}

PointerHandler* EventSystem::handler_at(Vec2 screen) const {
    auto hits = raycast(screen);
    if (hits.empty()) return nullptr;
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
    std::vector<Ref<PointerHandler>> refs(handlers.begin(), handlers.end());
    for (auto& r : refs) {
        if (PointerHandler* x = r.get(); x && x->is_active_and_enabled()) (x->*member)(data);
    }
}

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
        st.pressed.reset();
        Send(pressed, &PointerHandler::on_pointer_up, data);
        if (pressed && pressed == now) Send(pressed, &PointerHandler::on_pointer_click, data);
    }
}

void EventSystem::press(GameObject& target) {
    Send(FirstHandler(target), &PointerHandler::on_pointer_down, PointerEventData{{}, kKeyPointer, 0});
}

void EventSystem::release(GameObject& target, bool click) {
    const PointerEventData data{{}, kKeyPointer, 0};
    Send(FirstHandler(target), &PointerHandler::on_pointer_up, data);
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
        return;
    }
    pointer(-1, in.pointer_position(), in.button_down(0), in.button(0), in.button_up(0));
}

}  // namespace engine
