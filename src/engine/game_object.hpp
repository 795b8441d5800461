// A scene object: name, tag, active flag, parent, ordered children, a transform and
// components. Children are owned by their parent; root objects by the World.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"
#include "engine/transform.hpp"

namespace engine {

class World;
class Template;

class GameObject : public Tracked {
public:
    // How far an object is into its life. Prototypes of templates stay dormant and never
    // see a lifecycle call; objects built by a scene builder or an instantiation are
    // constructing until the whole tree exists; live objects take part in frames.
    enum class State { dormant, constructing, live, destroyed };

    GameObject(World& world, std::string name, State state);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    World& world() const { return *world_; }
    State state() const { return state_; }
    bool is_live() const { return state_ == State::live; }

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    bool active_self() const { return active_self_; }
    // Kept up to date as objects are (de)activated and moved, so asking costs nothing.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Hierarchy.
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    size_t child_count() const { return children_.size(); }
    GameObject* child(size_t index) const;
    // The first direct child with that name; a path "a/b" descends.
    GameObject* find_child(std::string_view path) const;
    int sibling_index() const;
    GameObject& add_child(std::string name = "GameObject");
    // Moves this object under `parent` (none: to the root of the scene). With
    // `keep_world` the world placement stays as it was.
    void set_parent(GameObject* parent, bool keep_world = true);
    bool is_child_of(const GameObject& ancestor) const;

    // Components.
    template <class T, class... Args>
    T& add_component(Args&&... args);
    template <class T>
    T* get_component() const;
    template <class T>
    std::vector<T*> get_components() const;
    // This object and its descendants, pre-order; inactive objects only when asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The template this object was instantiated from, if any.
    const Template* origin() const { return origin_; }

    // Depth-first visit of this object and its descendants.
    template <class F>
    void visit(F&& f, bool include_inactive = true);

private:
    friend class World;
    friend class Component;

    void attach_component(std::unique_ptr<Component> c);
    void remove_child(GameObject& child, std::unique_ptr<GameObject>& out);
    // Brings the kept active-in-hierarchy state of this object and its descendants in
    // line with their flags and their parents'.
    void refresh_active_in_hierarchy();

    World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    State state_;
    bool persistent_ = false;
    bool pending_destroy_ = false;
    const Template* origin_ = nullptr;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{*this};
};

// ---- template members -------------------------------------------------------------

template <class T, class... Args>
T& GameObject::add_component(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach_component(std::move(owned));
    return ref;
}

template <class T>
T* GameObject::get_component() const {
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
        if (c->destroyed_) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
    return out;
}

template <class T>
T* GameObject::get_component_in_children(bool include_inactive) const {
    if (include_inactive || active_in_hierarchy()) {
        if (T* t = get_component<T>()) return t;
    }
    for (const auto& ch : children_) {
        if (ch->state_ == State::destroyed) continue;
        if (T* t = ch->get_component_in_children<T>(include_inactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    auto walk = [&](auto& self, const GameObject& o) -> void {
        if (o.state_ == State::destroyed) return;
        if (include_inactive || o.active_in_hierarchy()) {
            for (T* t : o.get_components<T>()) out.push_back(t);
        }
        for (const auto& ch : o.children_) self(self, *ch);
    };
    walk(walk, *this);
    return out;
}

template <class T>
T* GameObject::get_component_in_parent() const {
    for (const GameObject* o = this; o; o = o->parent_) {
        if (T* t = o->get_component<T>()) return t;
    }
    return nullptr;
}

template <class F>
void GameObject::visit(F&& f, bool include_inactive) {
    if (!include_inactive && !active_in_hierarchy()) return;
    f(*this);
    // Index loop: the visitor may add children.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->visit(f, include_inactive);
}

template <class T>
T* Component::get_component() const {
    return owner_->get_component<T>();
}

}  // namespace engine
