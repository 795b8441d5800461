// An ordered list of per-turn callbacks, each owned by a component. Pieces register one
// entry when they first become active and remove it when they are destroyed; a callback
// whose owner is gone is skipped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace qx {

struct TurnCallback {
    engine::Ref<engine::Component> owner;
    std::function<void(int)> call;
};

class TurnCallbacks {
public:
    void add(engine::Component& owner, std::function<void(int)> call);
    void remove(const engine::Component& owner);
    bool empty() const;
    size_t size() const;
    const std::vector<TurnCallback>& entries() const { return entries_; }

private:
    std::vector<TurnCallback> entries_;
};

}  // namespace qx
