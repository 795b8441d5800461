// The base of every behaviour attached to a scene object.
//
// Lifecycle, in the order the runtime calls it:
//   awake()        once, when the component exists on an object that is active in the
//                  hierarchy (at once for a live object; after the whole tree is built for
//                  an instantiated template or a scene; on first activation otherwise);
//   on_enable()    right after awake(), and whenever the component becomes enabled and
//                  active again;
//   start()        once, at the start of the first frame in which the component is
//                  enabled and active, before any update();
//   fixed_update() at every fixed step (0..n times a frame);
//   update()       each frame;
//   late_update()  each frame, after every update(), routine and tween of the frame;
//   on_disable()   when disabled or deactivated, and before destruction;
//   on_destroy()   once, when destroyed (only if awake() ran).
#pragma once

#include <functional>
#include <string>

#include "engine/ref.hpp"
#include "engine/routine.hpp"

namespace engine {

class GameObject;
class World;

class Component : public Tracked {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& game_object() const { return *owner_; }
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    // Enabled and on an object that is active in the hierarchy of a live scene.
    bool is_active_and_enabled() const;

    // Shortcuts to the owner's components.
    template <class T> T* get_component() const;

    // Timed routines owned by this component; they stop when the component is
    // destroyed or its object is deactivated.
    RoutineHandle start_routine(Routine routine);
    void stop_routine(RoutineHandle& handle);
    void stop_all_routines();

    // Calls by name after a delay (scaled time). The name identifies the call for
    // cancel_invoke and is_invoking; a call is dropped when the component is destroyed.
    void invoke(const std::string& name, float delay, std::function<void()> call);
    void cancel_invoke(const std::string& name);
    void cancel_all_invokes();
    bool is_invoking(const std::string& name) const;

protected:
    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void late_update() {}
    virtual void fixed_update() {}
    virtual void on_destroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enable_notified_ = false;  // on_enable delivered, on_disable not yet
    bool destroyed_ = false;
    size_t registry_index_ = static_cast<size_t>(-1);
};

}  // namespace engine
