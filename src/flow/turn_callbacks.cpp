/*
 * Keeps callbacks in the order they were added. An entry whose owner has gone stays in the list
 * until the next remove, for whichever owner, sweeps it out.
 */
#include "flow/turn_callbacks.hpp"

#include <algorithm>

namespace qx {

void TurnCallbacks::add(engine::Component& owner, std::function<void(int)> call) {
    entries_.push_back({engine::Ref<engine::Component>(&owner), std::move(call)});
}

void TurnCallbacks::remove(const engine::Component& owner) {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                  [&](const TurnCallback& c) {
                                      return !c.owner || c.owner.get() == &owner;
                                  }),
                   entries_.end());
}

bool TurnCallbacks::empty() const { return size() == 0; }

// Counts live owners, so it can be smaller than entries().size().
size_t TurnCallbacks::size() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const TurnCallback& c) { return bool(c.owner); }));
}

}  // namespace qx
