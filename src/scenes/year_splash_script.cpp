#include "scenes/year_splash_script.hpp"

#include "engine/game_object.hpp"
#include "engine/tween/tween_manager.hpp"
#include "engine/ui/ui.hpp"
#include "engine/world.hpp"

namespace qx {

void YearSplashScript::ShowSplash(const std::string& year) {
    init = true;
    if (auto* label = game_object().get_component_in_children<engine::TextLabel>(true)) label->set_text(year);
    engine::Ref<engine::GameObject> self(&game_object());
    world().tweens().delayed_call(3.6f, [self] {
        if (engine::GameObject* o = self.get()) o->world().destroy(*o);
    }).set_link(*this);
}

}  // namespace qx
