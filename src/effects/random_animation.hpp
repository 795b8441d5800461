// Gives an object's idle a clip picked at random, so a crowd of the same pieces does not
// move in lockstep.
#pragma once

#include <vector>

#include "engine/component.hpp"
#include "engine/render/animator.hpp"

namespace qx {

class RandomAnimation : public engine::Component {
public:
    std::vector<engine::ClipRef> animations;

protected:
    void start() override;
};

// Starts each listed animation player at a random point of its current clip.
class RandomStartTime : public engine::Component {
public:
    std::vector<engine::Ref<engine::Animator>> animators;

protected:
    void start() override;
};

}  // namespace qx
