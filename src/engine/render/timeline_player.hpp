// A minimal timeline player: named output tracks bound to scene objects at run time,
// each holding clips that switch the bound object on for a span, play an animator state
// at a moment, or call back at a moment. It plays when its object becomes active (when
// play_on_awake) and stops at its duration.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/ref.hpp"

namespace engine {

class GameObject;
class AudioSource;

struct TimelineClip {
    enum class Kind { activation, animation, signal };
    Kind kind = Kind::activation;
    float start = 0;
    float duration = 0;                // activation: how long the object is active
    std::string state;                 // animation: the state played at `start`
    std::function<void()> signal;      // signal: called at `start`
};

struct TimelineTrack {
    std::string name;
    std::vector<TimelineClip> clips;
};

class TimelinePlayer : public Component {
public:
    std::vector<TimelineTrack> tracks;
    float duration = 0;
    bool play_on_awake = true;
    Ref<AudioSource> audio;  // the timeline's own sound, muted with the game's sounds

    // Binds a track's output to an object; unbound tracks do nothing.
    void bind(const std::string& track, GameObject* object);
    GameObject* binding(const std::string& track) const;

    void play();
    void stop();
    bool is_playing() const { return playing_; }
    float time() const { return static_cast<float>(time_); }

protected:
    void on_enable() override;
    void update() override;

private:
    void apply(double from, double to);

    std::map<std::string, Ref<GameObject>> bindings_;
    bool playing_ = false;
    double time_ = 0;
};

}  // namespace engine
