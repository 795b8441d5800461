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
    for (GameObject* o = &hits.front()->game_object(); o; o = o->parent()) {
        for (PointerHandler* h : o->get_components<PointerHandler>()) {
            if (h->is_active_and_enabled()) return h;
        }
    }
    return nullptr;
}

void EventSystem::pointer(int id, Vec2 position, bool down, bool held, bool up) {
    PointerState& st = pointers_[id];
    PointerEventData data{position, id, 0};
    PointerHandler* now = (held || down || up || id < 0) ? handler_at(position) : nullptr;
    // All handlers on the handling object hear the event (a button and a trigger alike).
    auto send = [&](PointerHandler* h, auto member) {
        if (!h) return;
        Ref<GameObject> obj(&h->game_object());
        auto handlers = h->game_object().get_components<PointerHandler>();
        std::vector<Ref<PointerHandler>> refs(handlers.begin(), handlers.end());
        for (auto& r : refs) {
            if (PointerHandler* x = r.get(); x && x->is_active_and_enabled()) (x->*member)(data);
        }
    };
    if (st.hovered.get() != now) {
        send(st.hovered.get(), &PointerHandler::on_pointer_exit);
        st.hovered = now;
        send(now, &PointerHandler::on_pointer_enter);
    }
    if (down) {
        st.pressed = now;
        send(now, &PointerHandler::on_pointer_down);
    }
    if (up) {
        PointerHandler* pressed = st.pressed.get();
        st.pressed.reset();
        send(pressed, &PointerHandler::on_pointer_up);
        if (pressed && pressed == now) send(pressed, &PointerHandler::on_pointer_click);
    }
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
