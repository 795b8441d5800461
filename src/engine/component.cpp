/*
 * Switches a behaviour on and off, and hands its routines and delayed calls to the World with the
 * component as their owner. Apart from set_enabled(), little is decided here.
 */
#include "engine/component.hpp"

#include "engine/game_object.hpp"
#include "engine/world.hpp"

namespace engine {

Component::~Component() = default;

World& Component::world() const { return owner_->world(); }

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed, so a component switched off before its object is live stays off
    // without any callback.
    if (destroyed_ || !owner_ || !owner_->is_live()) return;
    if (on) {
        if (awoken_ && owner_->active_in_hierarchy() && !enable_notified_) {
            enable_notified_ = true;
            on_enable();
        }
    } else if (enable_notified_) {
        // Cleared before the callback, so that on_disable() answers one on_enable() and a nested
        // switch sees the new state.
        enable_notified_ = false;
        on_disable();
    }
}

bool Component::is_active_and_enabled() const {
    return enabled_ && !destroyed_ && owner_ && owner_->is_live() && owner_->active_in_hierarchy();
}

RoutineHandle Component::start_routine(Routine routine) {
    // The empty handle returned here is one that stop_routine() accepts and skips.
    if (destroyed_ || !owner_->is_live() || !owner_->active_in_hierarchy()) return {};
    return world().routines().start(*this, std::move(routine));
}

void Component::stop_routine(RoutineHandle& handle) {
    if (handle) world().routines().stop(handle);
    handle = {};
}

void Component::stop_all_routines() { world().routines().stop_all(*this); }

void Component::invoke(const std::string& name, float delay, std::function<void()> call) {
    world().schedule_invoke(*this, name, delay, std::move(call));
}

void Component::cancel_invoke(const std::string& name) { world().cancel_invokes(*this, &name); }
void Component::cancel_all_invokes() { world().cancel_invokes(*this, nullptr); }
bool Component::is_invoking(const std::string& name) const { return world().has_invoke(*this, name); }

}  // namespace engine
