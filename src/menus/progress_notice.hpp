// A banner at the top of the view that tells the player, in their language, what the
// progress store could not do: read the saved progress (kept aside) or save it. Each
// notice shows for `showFor` seconds of real time, one after the other.
#pragma once

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/ref.hpp"
#include "engine/ui/ui.hpp"

namespace qx {

class ProgressNotice : public engine::Component {
public:
    engine::Ref<engine::GameObject> banner;  // shown while a notice is up
    engine::Ref<engine::TextLabel> label;
    // The view's top-left corner on the same canvas; the banner hangs below its top edge.
    engine::Ref<engine::GameObject> topLeft;
    float showFor = 8;
    float below = 40;  // canvas units from the top edge to the banner's centre

    float shownFor() const { return shown_; }

protected:
    void update() override;
    void late_update() override;

private:
    float left_ = 0;
    float shown_ = 0;
};

}  // namespace qx
