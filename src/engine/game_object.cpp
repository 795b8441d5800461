/*
 * Keeps the scene tree and each object's cached active state in step. Ownership sits in the
 * children lists and the World's root list, so reparenting moves a unique_ptr from one list to
 * another while the raw parent pointer follows. The World is told when a tag, the hierarchy or an
 * object's effective activity changes here; activity callbacks go out only for live objects, once
 * the tree and the cached flags are up to date.
 */
#include "engine/game_object.hpp"

#include <cassert>

#include "engine/world.hpp"

namespace engine {

GameObject::GameObject(World& world, std::string name, State state)
    : world_(&world), name_(std::move(name)), state_(state) {}

GameObject::~GameObject() = default;

void GameObject::set_tag(std::string tag) {
    tag_ = std::move(tag);
    world_->scene_changed();
}

void GameObject::refresh_active_in_hierarchy() {
    const bool now = active_self_ && (!parent_ || parent_->active_in_hierarchy_);
    // Stopping here is sound because children read only this cached flag and their own: if it did
    // not change, nothing below it can have changed either.
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    for (auto& c : children_) c->refresh_active_in_hierarchy();
}

void GameObject::set_active(bool active) {
    if (active_self_ == active) return;
    const bool was = active_in_hierarchy();
    active_self_ = active;
    refresh_active_in_hierarchy();
    const bool now = active_in_hierarchy();
    // Under an inactive parent only the object's own flag is stored: was and now are both false,
    // so the World hears nothing.
    if (was != now) world_->scene_changed();
    if (state_ == State::live && was != now) world_->on_active_changed(*this, now);
}

GameObject* GameObject::child(size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

GameObject* GameObject::find_child(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& c : children_) {
        if (c->state_ == State::destroyed || c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        // For "a/b" the head is "a" and the rest "b". When one "a" has no "b" below it, the search
        // goes on to the next sibling named "a".
        if (GameObject* deeper = c->find_child(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

int GameObject::sibling_index() const {
    const auto& list = parent_ ? parent_->children_ : world_->roots();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return -1;
}

GameObject& GameObject::add_child(std::string name) {
    auto child = std::make_unique<GameObject>(*world_, std::move(name), state_);
    child->parent_ = this;
    // A new child's own flag starts true, so its effective state is simply the parent's.
    child->active_in_hierarchy_ = active_in_hierarchy_;
    GameObject& ref = *child;
    children_.push_back(std::move(child));
    world_->scene_changed();
    return ref;
}

bool GameObject::is_child_of(const GameObject& ancestor) const {
    for (const GameObject* o = parent_; o; o = o->parent_) {
        if (o == &ancestor) return true;
    }
    return false;
}

void GameObject::remove_child(GameObject& child, std::unique_ptr<GameObject>& out) {
    for (auto it = children_.begin(); it != children_.end(); ++it) {
        if (it->get() == &child) {
            // Ownership must leave the list before the erase, which would otherwise destroy the
            // child.
            out = std::move(*it);
            children_.erase(it);
            out->parent_ = nullptr;
            return;
        }
    }
}

void GameObject::set_parent(GameObject* new_parent, bool keep_world) {
    if (new_parent == parent_) return;
    assert(new_parent != this && (!new_parent || !new_parent->is_child_of(*this)));
    // World placement is captured before the parent changes, so that it can be restored under the
    // new one.
    const Vec3 world_pos = transform_.position();
    const float world_rot = transform_.rotation();
    const Vec3 world_scale = transform_.lossy_scale();
    const bool was_active = active_in_hierarchy();

    std::unique_ptr<GameObject> self;
    if (parent_) {
        parent_->remove_child(*this, self);
    } else {
        auto& roots = world_->roots_;
        for (auto it = roots.begin(); it != roots.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                roots.erase(it);
                break;
            }
        }
    }
    assert(self);
    if (new_parent) {
        parent_ = new_parent;
        new_parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        world_->roots_.push_back(std::move(self));
    }
    refresh_active_in_hierarchy();
    world_->scene_changed();
    if (keep_world) {
        transform_.set_position(world_pos);
        transform_.set_rotation(world_rot);
        // World scale 6 under a parent of scale 2 becomes local scale 3. A root divides by 1, and
        // a zero parent scale leaves the world value undivided.
        const Vec3 ps = parent_ ? parent_->transform_.lossy_scale() : Vec3{1, 1, 1};
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        transform_.set_local_scale({div(world_scale.x, ps.x), div(world_scale.y, ps.y),
                                    div(world_scale.z, ps.z)});
    }
    const bool now_active = active_in_hierarchy();
    if (state_ == State::live && was_active != now_active) world_->on_active_changed(*this, now_active);
}

void GameObject::attach_component(std::unique_ptr<Component> c) {
    // The owner is set before the World is told, so the callback receives a component that is
    // already attached.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->scene_changed();
    world_->on_component_added(*this, ref);
}

}  // namespace engine
