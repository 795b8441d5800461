// Animation clips and animator controllers written as text (animations.txt):
//
//   clip NAME [once] SECONDS FRAME...
//   controller NAME
//     state NAME CLIP [speed X] [offset PARAMETER]
//       when CONDITION... -> CLIP
//     FROM -> TO [if CONDITION...] [at T]
//
// CLIP names a clip or, for a still picture, a sprite; PARAMETER, a float parameter
// whose value in seconds is added to the state's time. Conditions: flag, !flag,
// name=N, name!=N, name>X, name<X, @trigger. The first state is where a controller starts.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/render/animator.hpp"

namespace qx {

struct AnimationSet {
    std::map<std::string, engine::ClipRef> clips;
    std::map<std::string, engine::ControllerRef> controllers;
};

// `sprite` answers a picture by name, or none. Errors are "file:line: what is wrong".
AnimationSet parse_animations(const std::string& text, const std::string& file,
                              const std::function<engine::SpriteRef(const std::string&)>& sprite,
                              std::vector<std::string>& errors);

}  // namespace qx
