// Handles to scene objects and components that outlive their target.
//
// Every object that can be destroyed owns a Lifeline; a Ref shares it and reads
// as none once the target is gone, so no raw pointer is kept across frames.
#pragma once

#include <memory>

namespace engine {

class World;

struct Lifeline {
    bool alive = true;
};

// Base of everything a Ref can point to.
class Tracked {
public:
    Tracked() : lifeline_(std::make_shared<Lifeline>()) {}
    Tracked(const Tracked&) : lifeline_(std::make_shared<Lifeline>()) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { lifeline_->alive = false; }

    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }
    bool alive() const { return lifeline_->alive; }

private:
    // The World ends an object's life before its memory goes: every Ref to it reads none
    // from then on.
    friend class World;
    void mark_dead() { lifeline_->alive = false; }

    std::shared_ptr<Lifeline> lifeline_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : life_(target ? target->lifeline() : nullptr), ptr_(target) {}
    Ref(T& target) : Ref(&target) {}
    template <class U>
    Ref(const Ref<U>& other) : life_(other.lifeline_ptr()), ptr_(other.get()) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset() { life_.reset(); ptr_ = nullptr; }
    const std::shared_ptr<Lifeline>& lifeline_ptr() const { return life_; }

private:
    std::shared_ptr<Lifeline> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
