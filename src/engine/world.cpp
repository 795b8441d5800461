/*
 * Owns the scene's objects and runs them frame by frame. New trees are built in the constructing
 * state; awaken makes them live, registers their components and queues their start, and step then
 * drives updates, routines, invokes and tweens in a fixed order. Destroying has two stages:
 * teardown runs the callbacks and marks things dead, while the graveyards hold the memory until
 * the step ends. The update loops walk registry_ by index, so a destroyed component leaves a null
 * there until compact_registry closes the gap.
 */
#include "engine/world.hpp"

#include <algorithm>
#include <cassert>

#include "engine/render/camera.hpp"
#include "engine/debug.hpp"
#include "engine/physics2d.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

namespace {
// A clock summed from frame times may stop a hair before a due time; this much short still counts
// as reached.
constexpr double kTimeEpsilon = 1e-6;

// Counts a construction under way for as long as it lives, however its builder leaves.
class ConstructionScope {
public:
    explicit ConstructionScope(int& depth) : depth_(depth) { ++depth_; }
    ~ConstructionScope() { --depth_; }
    ConstructionScope(const ConstructionScope&) = delete;
    ConstructionScope& operator=(const ConstructionScope&) = delete;

private:
    int& depth_;
};
}  // namespace

World::World(WorldConfig config)
    : config_(config),
      data_folder_(config.data_folder),
      cache_folder_(cache_folder_of(config)),
      tweens_(std::make_unique<TweenManager>(*this)),
      events_(std::make_unique<EventSystem>(*this)),
      random_(config.seed),
      settings_(config.data_folder.empty() ? StoredSettings{}
                                           : StoredSettings{config.data_folder / "settings.txt"}) {
    app_.set_platform(config.platform);
    assets_.follow(app_);
    screen_.set_size(config.screen_width, config.screen_height);
    settings_.on_unwritable([this](const std::string& reason) { tell_data_folder_unwritable(reason); });
}

void World::tell_data_folder_unwritable(const std::string& reason) {
    // However many writes fail, the notice is logged once per world.
    if (told_data_folder_unwritable_) return;
    told_data_folder_unwritable_ = true;
    Debug::LogNotice("progress and settings cannot be saved in " + data_folder_.string() + ": " + reason);
}

std::filesystem::path World::cache_folder_of(const WorldConfig& config) {
    // An explicit cache folder wins. Otherwise a data folder "save" gives "save/cache", and with
    // neither the path is empty.
    if (!config.cache_folder.empty()) return config.cache_folder;
    return config.data_folder.empty() ? std::filesystem::path() : config.data_folder / "cache";
}

World::~World() {
    tearing_down_ = true;
    // Tear the scene down with its callbacks, newest roots last, as an application quit.
    std::vector<Ref<GameObject>> roots;
    // Callbacks may destroy other roots, and release_object erases from roots_, so the loop below
    // walks a separate list of Refs.
    for (auto& r : roots_) roots.emplace_back(r.get());
    for (auto& r : roots) {
        if (GameObject* o = r.get(); o && o->state() != GameObject::State::destroyed) {
            teardown(*o);
            release_object(*o);
        }
    }
    tweens_->kill_all(false);
    // Freed here by hand because the world's own members are still whole; they begin to be
    // destroyed only after this body.
    graveyard_.clear();
    component_graveyard_.clear();
    prototypes_.clear();
}

// ---- objects ------------------------------------------------------------------------

GameObject& World::create_object(std::string name) {
    // An object made inside a builder stays constructing and is staged, so that it wakes with the
    // rest of what is being built. Outside one it is live at once, and components added to it wake
    // as they arrive.
    const auto state = constructing() ? GameObject::State::constructing : GameObject::State::live;
    roots_.push_back(std::make_unique<GameObject>(*this, std::move(name), state));
    scene_changed();
    GameObject& o = *roots_.back();
    if (constructing()) staged_.push_back(&o);
    return o;
}

// Builds a template without waking it. The caller may still place the result and must then call
// finish_instance with the same parent and extra_roots.
GameObject& World::build_instance(const Template& t, GameObject* parent,
                                  std::vector<GameObject*>& extra_roots) {
    auto obj = std::make_unique<GameObject>(*this, t.name() + "(Clone)", GameObject::State::constructing);
    obj->origin_ = &t;
    // staged_ is shared by nested builds, so the size at entry marks where this builder's own
    // roots begin.
    const size_t staged_before = staged_.size();
    {
        const ConstructionScope scope(construction_depth_);
        t.build(*obj);
    }
    // Roots that the template's own builder made wake with the instance.
    extra_roots.assign(staged_.begin() + static_cast<long>(staged_before), staged_.end());
    // Inside an outer build the extra roots stay staged, because the outer build is the one that
    // will wake them.
    if (!constructing()) staged_.resize(staged_before);
    // The object itself stays put when its owning pointer is moved below, so this reference
    // remains valid.
    GameObject& ref = *obj;
    scene_changed();
    if (parent) {
        obj->parent_ = parent;
        obj->refresh_active_in_hierarchy();
        parent->children_.push_back(std::move(obj));
    } else {
        roots_.push_back(std::move(obj));
        // Only roots are staged; a child is reached through its parent's tree.
        if (constructing()) staged_.push_back(&ref);
    }
    return ref;
}

void World::finish_instance(GameObject& root, GameObject* parent, const std::vector<GameObject*>& extra_roots) {
    // The new tree follows its surroundings. Under a dormant parent it goes dormant, under a live
    // one it wakes, and under a constructing one nothing happens yet, since it wakes with the
    // outer build. Without a parent, a build in progress decides.
    const auto parent_state = parent ? parent->state()
                                     : (constructing() ? GameObject::State::constructing : GameObject::State::live);
    if (parent_state == GameObject::State::dormant) {
        root.visit([](GameObject& o) { o.state_ = GameObject::State::dormant; });
        for (GameObject* e : extra_roots) e->visit([](GameObject& o) { o.state_ = GameObject::State::dormant; });
    } else if (parent_state == GameObject::State::live) {
        awaken(root);
        for (GameObject* e : extra_roots) awaken(*e);
    }
}

GameObject& World::instantiate(const Template& t, GameObject* parent) {
    std::vector<GameObject*> extra;
    GameObject& made = build_instance(t, parent, extra);
    finish_instance(made, parent, extra);
    return made;
}

GameObject& World::instantiate(const Template& t, Vec3 position, float rotation_z, GameObject* parent) {
    std::vector<GameObject*> extra;
    GameObject& made = build_instance(t, parent, extra);
    // Placed before it wakes, so awake() sees its final position.
    made.transform().set_position(position);
    made.transform().set_rotation(rotation_z);
    finish_instance(made, parent, extra);
    return made;
}

GameObject& World::prototype(const Template& t) {
    // The template's address is the key, so a template must outlive its entry here; another one at
    // the same address would get the old prototype.
    auto it = prototypes_.find(&t);
    if (it != prototypes_.end()) return *it->second;
    auto proto = std::make_unique<GameObject>(*this, t.name(), GameObject::State::dormant);
    proto->origin_ = &t;
    const size_t staged_before = staged_.size();
    {
        const ConstructionScope scope(construction_depth_);
        t.build(*proto);
    }
    staged_.resize(staged_before);
    // Dormant objects are never woken by on_component_added, and destroy() ignores them. The
    // prototype belongs to prototypes_ and not to roots_.
    proto->visit([](GameObject& o) { o.state_ = GameObject::State::dormant; });
    GameObject& ref = *proto;
    prototypes_[&t] = std::move(proto);
    return ref;
}

void World::on_component_added(GameObject& owner, Component& c) {
    // Components added during a build wait for awaken, and those on an inactive object wait for
    // on_active_changed.
    if (owner.state() == GameObject::State::live && owner.active_in_hierarchy()) wake_component(c);
}

void World::register_component(Component& c) {
    // The stored index lets teardown_component clear the slot without a search. Slots follow the
    // order of waking, which is also the order of updates.
    c.registry_index_ = registry_.size();
    registry_.push_back(&c);
    if (auto* g = dynamic_cast<Graphic*>(&c)) graphics_.push_back(g);
}

void World::wake_component(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    // Registered and queued before awake(), because awake() may destroy the component and teardown
    // must then find it in the registry. Components woken from inside awake() come after this one.
    register_component(c);
    pending_start_.emplace_back(&c);
    c.awake();
    // awake() may have destroyed or disabled the component or changed its object's activity, so
    // all of it is checked again. enable_notified_ prevents a second on_enable if a change of
    // activity already sent one.
    if (!c.destroyed_ && c.enabled_ && !c.enable_notified_ && c.owner_->active_in_hierarchy()) {
        c.enable_notified_ = true;
        c.on_enable();
    }
}

void World::awaken(GameObject& root) {
    std::vector<Ref<Component>> to_wake;
    // Every constructing object visited turns live before the first awake(), so components that
    // awake() adds to one of them wake on their own through on_component_added.
    root.visit([&](GameObject& o) {
        if (o.state_ == GameObject::State::constructing) o.state_ = GameObject::State::live;
    });
    root.visit(
        [&](GameObject& o) {
            for (auto& c : o.components_) to_wake.emplace_back(c.get());
        },
        false);
    for (auto& r : to_wake) {
        Component* c = r.get();
        // An earlier awake() may have destroyed this component or switched its object off; in the
        // second case on_active_changed wakes it later.
        if (!c || c->destroyed_ || !c->owner_->active_in_hierarchy()) continue;
        wake_component(*c);
    }
}

void World::on_active_changed(GameObject& root, bool now_active) {
    // The callbacks below may add or destroy components, so the tree is walked once up front. The
    // activity in the hierarchy must already be up to date when this is called.
    std::vector<Ref<Component>> affected;
    root.visit([&](GameObject& o) {
        for (auto& c : o.components_) affected.emplace_back(c.get());
    });
    for (auto& r : affected) {
        Component* c = r.get();
        if (!c || c->destroyed_) continue;
        const bool active = c->owner_->active_in_hierarchy();
        // Activity is read anew for each component: a child that is itself off stays off when its
        // parent comes on, and an earlier callback may have switched things back.
        if (now_active && active) {
            if (!c->awoken_) {
                wake_component(*c);
            } else if (c->enabled_ && !c->enable_notified_) {
                c->enable_notified_ = true;
                c->on_enable();
            }
        } else if (!now_active && !active) {
            // on_disable runs only after a matching on_enable, so the two stay in pairs.
            if (c->enable_notified_) {
                c->enable_notified_ = false;
                c->on_disable();
            }
            // Routines end with their object's activity.
            routines_.stop_all(*c);
        }
    }
}

void World::destroy(GameObject& object, float delay) {
    if (object.state() == GameObject::State::destroyed || object.state() == GameObject::State::dormant) return;
    if (delay > 0) {
        // At time 10 a delay of 1.5 is due at 11.5. The object is not marked as pending until
        // then, and if it dies earlier the entry is dropped.
        delayed_.push_back({Ref<GameObject>(&object), {}, time_.time_precise() + delay});
        return;
    }
    object.pending_destroy_ = true;
    // Only queued: the object keeps working until process_destroys near the end of the step.
    destroy_queue_.emplace_back(&object);
}

void World::destroy(Component& component, float delay) {
    if (component.destroyed_) return;
    if (delay > 0) {
        delayed_.push_back({{}, Ref<Component>(&component), time_.time_precise() + delay});
        return;
    }
    component_destroy_queue_.emplace_back(&component);
}

void World::destroy_immediate(GameObject& object) {
    if (object.state() == GameObject::State::destroyed) return;
    // The callbacks run before this returns, but the object's memory goes to the graveyard, so a
    // method of the object itself may make this call and still return.
    teardown(object);
    release_object(object);
}

void World::destroy_immediate(Component& component) {
    if (component.destroyed_) return;
    teardown_component(component);
    GameObject& owner = *component.owner_;
    // The search comes after the teardown, since on_destroy may have changed the owner's component
    // list.
    for (auto it = owner.components_.begin(); it != owner.components_.end(); ++it) {
        if (it->get() == &component) {
            component_graveyard_.push_back(std::move(*it));
            owner.components_.erase(it);
            break;
        }
    }
}

void World::teardown_component(Component& c) {
    if (c.destroyed_) return;
    if (c.enable_notified_) {
        c.enable_notified_ = false;
        c.on_disable();
    }
    const bool awoken = c.awoken_;
    // Set before on_destroy, so a component that destroys itself there returns early instead of
    // recursing. on_destroy is skipped for a component that never had its awake().
    c.destroyed_ = true;
    if (awoken) c.on_destroy();
    routines_.stop_all(c);
    if (c.registry_index_ < registry_.size() && registry_[c.registry_index_] == &c) {
        // Nulled rather than erased: erasing would shift the later slots under a running update
        // loop, which would then skip a component.
        registry_[c.registry_index_] = nullptr;
        registry_dirty_ = true;
        if (auto* g = dynamic_cast<Graphic*>(&c)) graphics_.erase(std::find(graphics_.begin(), graphics_.end(), g));
    }
    scene_changed();
    // Last, so that Refs to the component still resolve while its on_destroy runs.
    c.mark_dead();
}

void World::teardown(GameObject& root) {
    if (root.state() == GameObject::State::destroyed) return;
    std::vector<GameObject*> objects;
    root.visit([&](GameObject& o) {
        if (o.state_ != GameObject::State::destroyed) objects.push_back(&o);
    });
    // The whole tree is flagged before any callback, so each callback sees the same state
    // whichever object it asks about.
    for (GameObject* o : objects) o->pending_destroy_ = true;
    // Disable first, so no component sees a destroyed sibling in on_disable.
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            if (c->enable_notified_) {
                c->enable_notified_ = false;
                c->on_disable();
            }
        }
    }
    for (GameObject* o : objects) {
        // By index, because on_destroy may add a component and move the vector's storage.
        // Components already torn down return at once.
        for (size_t i = 0; i < o->components_.size(); ++i) teardown_component(*o->components_[i]);
    }
    // Objects die only after all components in the tree have had on_destroy, so those callbacks
    // can still reach the objects.
    for (GameObject* o : objects) {
        o->state_ = GameObject::State::destroyed;
        o->mark_dead();
    }
}

void World::release_object(GameObject& object) {
    scene_changed();
    std::unique_ptr<GameObject> owned;
    // Ownership moves from the parent or from roots_ to the graveyard, and the children go along
    // inside the object. An object held by neither is left where it is.
    if (object.parent_) {
        object.parent_->remove_child(object, owned);
    } else {
        for (auto it = roots_.begin(); it != roots_.end(); ++it) {
            if (it->get() == &object) {
                owned = std::move(*it);
                roots_.erase(it);
                break;
            }
        }
    }
    if (owned) graveyard_.push_back(std::move(owned));
}

void World::dont_destroy_on_load(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // replace_scene looks at this flag on roots only, so keeping a child keeps its whole tree.
    root->persistent_ = true;
}

// ---- finding ------------------------------------------------------------------------

namespace {
// Constructing objects count, so a builder can find what it has just made; dormant prototypes and
// destroyed objects do not.
bool findable(const GameObject& o) {
    return o.state() == GameObject::State::live || o.state() == GameObject::State::constructing;
}
}  // namespace

GameObject* World::find(std::string_view name) const {
    GameObject* found = nullptr;
    for_each_object(
        [&](GameObject& o) {
            // The walk goes on after a match, so the test of found is what keeps the first one.
            if (!found && findable(o) && o.name() == name) found = &o;
        },
        false);
    return found;
}

GameObject* World::find_with_tag(std::string_view tag) const {
    GameObject* found = nullptr;
    for_each_object(
        [&](GameObject& o) {
            if (!found && findable(o) && o.tag() == tag) found = &o;
        },
        false);
    return found;
}

std::vector<GameObject*> World::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for_each_object(
        [&](GameObject& o) {
            if (findable(o) && o.tag() == tag) out.push_back(&o);
        },
        false);
    return out;
}

Camera* World::main_camera() const {
    // The search is repeated only after the scene version changes, and a missing camera is
    // remembered as well. If the first object with the tag has no Camera, the result is null.
    if (camera_version_ != scene_version_) {
        GameObject* o = find_with_tag("MainCamera");
        main_camera_ = o ? o->get_component<Camera>() : nullptr;
        camera_version_ = scene_version_;
    }
    return main_camera_.get();
}

bool World::precedes(const GameObject& a, const GameObject& b) const {
    // Equal objects give false, as std::sort needs a strict order.
    if (&a == &b) return false;
    // The paths from the roots down; the first place they part decides.
    const auto path = [](const GameObject& o) {
        std::vector<const GameObject*> p;
        for (const GameObject* x = &o; x; x = x->parent()) p.push_back(x);
        std::reverse(p.begin(), p.end());
        return p;
    };
    const auto pa = path(a), pb = path(b);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return true;   // a is an ancestor of b
    if (i == pb.size()) return false;  // b is an ancestor of a
    // If roots A and B are in that order and A1 is a child of A, then A1 and B part at index 0,
    // where A comes first, so A1 precedes B.
    const auto& siblings = i == 0 ? roots_ : pa[i - 1]->children();
    for (const auto& s : siblings) {
        if (s.get() == pa[i]) return true;
        if (s.get() == pb[i]) return false;
    }
    return false;
}

std::vector<Collider2D*> World::overlap_point_all(Vec2 point) const {
    std::vector<std::pair<Collider2D*, size_t>> hits;
    for (size_t i = 0; i < registry_.size(); ++i) {
        // The cast of a null slot gives null, so gaps in the registry need no test of their own.
        auto* col = dynamic_cast<Collider2D*>(registry_[i]);
        if (col && col->is_active_and_enabled() && col->overlap_point(point)) hits.emplace_back(col, i);
    }
    // Smaller z comes first; colliders at equal z keep their registry order because the sort is
    // stable.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.first->game_object().transform().position().z <
               b.first->game_object().transform().position().z;
    });
    std::vector<Collider2D*> out;
    for (auto& h : hits) out.push_back(h.first);
    return out;
}

size_t World::live_component_count() const {
    // Only components that have been woken are counted, and the null slots of destroyed ones are
    // left out.
    return static_cast<size_t>(std::count_if(registry_.begin(), registry_.end(),
                                             [](Component* c) { return c != nullptr; }));
}

// ---- invokes ------------------------------------------------------------------------

void World::schedule_invoke(Component& owner, std::string name, float delay, std::function<void()> f) {
    // A negative delay counts as zero. The frame number makes even a zero delay wait: a call
    // scheduled in frame 5 runs in frame 6 at the earliest.
    invokes_.push_back({Ref<Component>(&owner), std::move(name), time_.time_precise() + std::max(0.0f, delay),
                        time_.frame_count(), std::move(f)});
}

void World::cancel_invokes(const Component& owner, const std::string* name) {
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const Invoke& i) {
                                      // A null name cancels everything the owner has scheduled.
                                      return i.owner.get() == &owner && (!name || i.name == *name);
                                  }),
                   invokes_.end());
}

bool World::has_invoke(const Component& owner, const std::string& name) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.owner.get() == &owner && i.name == name; });
}

std::vector<Component*> World::invokers(std::string_view name) const {
    std::vector<Component*> out;
    for (const Invoke& i : invokes_) {
        if (Component* c = i.owner.get(); c && i.name == name) out.push_back(c);
    }
    return out;
}

void World::run_invokes() {
    // Due calls run in the order they were scheduled; a call may schedule more.
    std::vector<Invoke> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (!it->owner) {
            it = invokes_.erase(it);
        } else if (it->frame < time_.frame_count() && time_.time_precise() + kTimeEpsilon >= it->due) {
            // Moved out before any call is made, since a call may add to or erase from invokes_
            // and break this loop.
            due.push_back(std::move(*it));
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& i : due) {
        // An earlier call in the same batch may have destroyed the owner.
        if (i.owner) i.call();
    }
}

// ---- frame --------------------------------------------------------------------------

void World::run_starts() {
    // Taken out first: a component woken by some start() goes into the fresh list and starts in a
    // later step.
    std::vector<Ref<Component>> pending = std::move(pending_start_);
    pending_start_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_) continue;
        if (c->is_active_and_enabled()) {
            c->started_ = true;
            c->start();
        } else {
            // Not active or enabled now, so it waits here until a later step finds it ready.
            pending_start_.push_back(r);
        }
    }
}

template <class F>
void World::for_each_live_component(F&& f) {
    // The size is fixed on entry, so components registered during the pass are left for the next
    // one, and access by index survives the vector growing.
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = registry_[i];
        // A component woken in the middle of a step gets no updates until run_starts has called
        // its start().
        if (c && c->started_ && c->is_active_and_enabled()) f(*c);
    }
}

void World::process_destroys() {
    const double now = time_.time_precise();
    for (auto it = delayed_.begin(); it != delayed_.end();) {
        if (now + kTimeEpsilon >= it->due) {
            if (GameObject* o = it->object.get()) destroy_queue_.emplace_back(o);
            if (Component* c = it->component.get()) component_destroy_queue_.emplace_back(c);
            it = delayed_.erase(it);
        } else if (!it->object && !it->component) {
            it = delayed_.erase(it);
        } else {
            ++it;
        }
    }
    // A destroy may queue further destroys from on_destroy; run until quiet.
    while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
        // The batch is moved out because destroying can push onto the same queue; the outer loop
        // picks up what was added.
        auto objects = std::move(destroy_queue_);
        destroy_queue_.clear();
        for (auto& r : objects) {
            if (GameObject* o = r.get(); o && o->state() != GameObject::State::destroyed) destroy_immediate(*o);
        }
        auto comps = std::move(component_destroy_queue_);
        component_destroy_queue_.clear();
        for (auto& r : comps) {
            // A component that went with its object above now gives null here and is not torn down
            // twice.
            if (Component* c = r.get()) destroy_immediate(*c);
        }
    }
}

void World::compact_registry() {
    if (!registry_dirty_) return;
    // std::remove keeps the remaining order, so updates run in the same sequence as before. This
    // must not run during a pass over the registry, because every index after a gap changes.
    registry_.erase(std::remove(registry_.begin(), registry_.end(), nullptr), registry_.end());
    for (size_t i = 0; i < registry_.size(); ++i) registry_[i]->registry_index_ = i;
    registry_dirty_ = false;
}

void World::step(float unscaled_dt) {
    time_.begin_frame(unscaled_dt);
    input_.begin_frame();
    events_->process();
    // Starts come before the updates, so components woken in the previous step, or by this step's
    // input events, join in at once.
    run_starts();
    // A frame may hold no fixed step, one or several.
    while (time_.take_fixed_step()) {
        time_.set_in_fixed(true);
        for_each_live_component([](Component& c) { c.fixed_update(); });
        routines_.resume_fixed_waits();
        time_.set_in_fixed(false);
    }
    for_each_live_component([](Component& c) { c.update(); });
    routines_.resume_frame_waits();
    run_invokes();
    // Tweens move after update() and before late_update(), so late_update() sees their values for
    // this frame.
    tweens_->update(time_.delta_time(), time_.unscaled_delta_time());
    for_each_live_component([](Component& c) { c.late_update(); });
    process_destroys();
    scenes_.process(*this);
    routines_.collect();
    compact_registry();
    // The memory of what was destroyed in this step goes only now, after every pass. A raw pointer
    // to such an object must not be kept beyond this point.
    graveyard_.clear();
    component_graveyard_.clear();
}

// ---- scenes -------------------------------------------------------------------------

bool World::replace_scene(const std::function<void(World&)>& builder, std::string& error) {
    const size_t staged_before = staged_.size();
    {
        const ConstructionScope scope(construction_depth_);
        try {
            builder(*this);
        } catch (const std::exception& e) {
            error = e.what();
        } catch (...) {
            error = "unknown failure";
        }
    }
    std::vector<GameObject*> built(staged_.begin() + static_cast<long>(staged_before), staged_.end());
    // These roots are now held in built, so an outer build will not see them as its own.
    staged_.resize(staged_before);
    if (!error.empty()) {
        // Nothing half-built stays behind; the objects never woke, so no callbacks run.
        for (GameObject* o : built) {
            o->visit([](GameObject& x) { x.state_ = GameObject::State::destroyed; });
            release_object(*o);
        }
        graveyard_.clear();
        return false;
    }
    std::vector<Ref<GameObject>> old;
    for (auto& r : roots_) {
        // Persistent roots survive the change, and the new ones are still constructing, so they do
        // not count as old.
        if (r->persistent_ || r->state() != GameObject::State::live) continue;
        if (std::find(built.begin(), built.end(), r.get()) != built.end()) continue;
        old.emplace_back(r.get());
    }
    for (auto& r : old) {
        // The old roots get their on_disable and on_destroy before anything new wakes. One of them
        // may destroy another, hence the Refs.
        if (GameObject* o = r.get()) destroy_immediate(*o);
    }
    std::vector<Ref<GameObject>> fresh(built.begin(), built.end());
    for (auto& r : fresh) {
        // The awake() of one new root may destroy a later one, so each is checked before it wakes.
        if (GameObject* o = r.get(); o && o->state() == GameObject::State::constructing) awaken(*o);
    }
    return true;
}

}  // namespace engine
