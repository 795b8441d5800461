/*
 * Adds the "tap" command to a script runner. The command's factory checks the arguments and
 * returns a TapStep, which the runner then polls; the step finds its object by name, aims the
 * pointer through the main camera, and presses and releases button 0 over successive polls.
 */
#include "content/dev/menu_commands.hpp"

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/script/script_runner.hpp"
#include "engine/world.hpp"

namespace qx::content {

namespace {

using engine::ScriptStep;
using Status = ScriptStep::Status;

// Down in one frame, up in the next; done once the release has been seen.
class TapStep : public ScriptStep {
public:
    explicit TapStep(std::string name) : name_(std::move(name)) {}

    Status poll(engine::World& w) override {
        // The stage advances on every poll: the first presses, the second releases and the third
        // reports done.
        switch (stage_++) {
            case 0: {
                engine::GameObject* o = w.find(name_);
                engine::Camera* cam = w.main_camera();
                if (!o || !cam) {
                    error = o ? "no main camera to aim the pointer with" : "nothing named '" + name_ + "' is shown";
                    return Status::failed;
                }
                // The object is looked up and aimed at only once. The pointer then stays where it
                // is, so the release happens at the same screen position even if the object moves
                // in between.
                const engine::Vec3 s = cam->world_to_screen(o->transform().position());
                w.input().set_pointer_position({s.x, s.y});
                w.input().set_button(0, true);
                return Status::running;
            }
            case 1: w.input().set_button(0, false); return Status::running;
            default: return Status::done;
        }
    }

private:
    std::string name_;
    int stage_ = 0;
};

}  // namespace

void register_menu_commands(engine::ScriptRunner& script) {
    script.add_command("tap", [](const std::vector<std::string>& a, std::string& err) -> std::unique_ptr<ScriptStep> {
        // An error text with a null step is how a command refuses its arguments.
        if (a.size() != 1) {
            err = "tap needs the name of an interface object";
            return nullptr;
        }
        return std::make_unique<TapStep>(a[0]);
    });
}

}  // namespace qx::content
