// Animation players: named parameters (int, float, flag, trigger) and named states.
//
// An AnimatorController (content) lists the states, each with a clip, and the
// transitions between them, each with conditions on parameters. The player advances
// the current state's time every frame, follows the first transition whose conditions
// hold (consuming the triggers it used) and shows the clip's current frame on the
// object's sprite renderer or image, if the clip has frames.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1;            // seconds
    bool loop = true;
    std::vector<SpriteRef> frames;  // shown evenly over the length; may be empty
};
using ClipRef = std::shared_ptr<const AnimationClip>;

struct AnimatorCondition {
    enum class Op { is_true, is_false, equals, not_equals, greater, less, trigger };
    std::string parameter;
    Op op = Op::is_true;
    float value = 0;
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // With an exit time the transition waits until the state's normalized time reaches it.
    std::optional<float> exit_time;
};

// A look of a state chosen by parameters: the first variant whose conditions all hold
// plays instead of the state's own clip (e.g. one marker state whose picture follows
// an int and two flags).
struct AnimatorVariant {
    std::vector<AnimatorCondition> conditions;
    ClipRef clip;
};

struct AnimatorState {
    std::string name;
    ClipRef clip;
    float speed = 1;
    std::vector<AnimatorVariant> variants{};
    // A float parameter whose value (seconds) is added to the state's time when its frame
    // is chosen, so that players of one controller can run out of step; none when empty.
    std::string offset_parameter{};
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string default_state;
    const AnimatorState* state(const std::string& name) const;
};
using ControllerRef = std::shared_ptr<const AnimatorController>;

class Animator : public Component {
public:
    ControllerRef controller;
    float speed = 1;

    void set_integer(const std::string& name, int v) { set(name, v); }
    void set_float(const std::string& name, float v) { set(name, v); }
    void set_bool(const std::string& name, bool v) { set(name, v); }
    void set_trigger(const std::string& name) {
        triggers_[name] = true;
        ++changes_;
    }
    void reset_trigger(const std::string& name) {
        if (triggers_.erase(name)) ++changes_;
    }
    int get_integer(const std::string& name) const;
    float get_float(const std::string& name) const;
    bool get_bool(const std::string& name) const;
    bool get_trigger(const std::string& name) const { return triggers_.count(name) != 0; }

    // Plays a state from a normalized time (0 = its start); layer 0 is the only layer.
    void play(const std::string& state, int layer = -1, float normalized_time = 0);
    const std::string& current_state() const { return state_; }
    float normalized_time() const;
    float state_time() const { return time_; }
    // The clip the current state plays, after overrides; none when the state has none.
    ClipRef current_clip() const;
    // Replaces every use of the clip named `original` (an override controller).
    void override_clip(const std::string& original, ClipRef replacement) {
        overrides_[original] = std::move(replacement);
        ++changes_;
    }
    SpriteRef current_frame() const;
    int play_count() const { return play_count_; }

protected:
    void awake() override;
    void update() override;

private:
    bool holds(const AnimatorCondition& c) const;
    void set(const std::string& name, std::variant<int, float, bool> v) {
        auto [it, added] = params_.try_emplace(name, v);
        if (!added && it->second == v) return;
        it->second = v;
        ++changes_;
    }
    // The controller's entry for the current state, looked up once per state and controller.
    const AnimatorState* state_entry() const;
    void enter(const std::string& state, float normalized);
    void show_frame();
    bool owner_live() const { return game_object().state() != GameObject::State::dormant; }

    std::map<std::string, std::variant<int, float, bool>> params_;
    std::map<std::string, bool> triggers_;
    std::map<std::string, ClipRef> overrides_;
    std::string state_;
    mutable const AnimatorState* entry_ = nullptr;
    mutable ControllerRef entry_of_;  // held, so that its address stays its own
    // The clip the state plays, found again only after a parameter, an override, the
    // state or the controller changed.
    uint64_t changes_ = 0;
    mutable ClipRef clip_;
    mutable uint64_t clip_at_ = ~uint64_t(0);
    mutable ControllerRef clip_of_;
    float time_ = 0;
    int play_count_ = 0;
};

}  // namespace engine
