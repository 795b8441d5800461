/*
 * Holds the behaviour of the interface components: the rectangle hit test, trigger callbacks,
 * button clicks and slider values.
 */
#include "engine/ui/ui.hpp"

#include <algorithm>

#include "engine/game_object.hpp"

namespace engine {

bool UIRect::contains_world(Vec2 world_point) const {
    const Transform& t = game_object().transform();
    // Taking the element's own z puts the point in its plane.
    const Vec3 local = t.inverse_transform_point({world_point.x, world_point.y, t.position().z});
    return local_rect().contains(local.xy());
}

int EventTrigger::add(Type type, Callback cb) {
    // Ids are not reused within a trigger, so removing an old one twice is harmless.
    const int id = next_id_++;
    entries_.push_back({id, type, std::move(cb)});
    return id;
}

void EventTrigger::remove(int id) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; }),
                   entries_.end());
}

void EventTrigger::fire(Type type, const PointerEventData& data) {
    // Copy: a callback may add or remove entries.
    auto entries = entries_;
    for (auto& e : entries) {
        if (e.type == type && e.cb) e.cb(data);
    }
}

void Button::click() {
    if (!interactable || !is_active_and_enabled()) return;
    // Copied, as a handler may change on_click while the loop runs.
    auto handlers = on_click;
    for (auto& h : handlers) h();
}

void Button::on_pointer_down(const PointerEventData&) { pressed_ = interactable && enabled(); }
void Button::on_pointer_up(const PointerEventData&) { pressed_ = false; }
// Dragging off releases the look; a later return does not press it again.
void Button::on_pointer_exit(const PointerEventData&) { pressed_ = false; }
void Button::on_pointer_click(const PointerEventData&) { click(); }

void Slider::set_value(float v) {
    // min_value must not exceed max_value, or std::clamp is undefined.
    value_ = std::clamp(v, min_value, max_value);
    if (Image* f = fill.get()) f->fill_amount = normalized();
}

}  // namespace engine
