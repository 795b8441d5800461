// Dispatches pointer events to interface elements and answers the graphic hit test.
//
// Each frame it finds the topmost raycast-target graphic under each pointer (the mouse's
// primary button; touches on phones) and sends down, up, enter, exit and click to the
// nearest PointerHandler at or above it. Up goes to the handler that got the down; a
// click follows when the release happens over that same handler. Keys press and release
// elements through the same handlers (press, release).
#pragma once

#include <map>
#include <vector>

#include "engine/math.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace engine {

class World;

class EventSystem {
public:
    explicit EventSystem(World& world) : world_(world) {}

    // The pointer id of the events a key sends.
    static constexpr int kKeyPointer = -2;

    // A key acting on an interface element as the pointer would: every handler on
    // `target` hears down; on release, up and then, with `click`, click. Handlers that
    // read the pointer id see kKeyPointer.
    void press(GameObject& target);
    void release(GameObject& target, bool click);

    // Graphics under a screen point, topmost first.
    std::vector<Graphic*> raycast(Vec2 screen) const;
    bool enabled = true;

    void process();

private:
    struct PointerState {
        Ref<PointerHandler> hovered;
        Ref<PointerHandler> pressed;
    };
    PointerHandler* handler_at(Vec2 screen) const;
    void pointer(int id, Vec2 position, bool down, bool held, bool up);

    World& world_;
    std::map<int, PointerState> pointers_;
};

}  // namespace engine
