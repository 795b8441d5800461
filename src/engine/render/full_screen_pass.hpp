// A full-screen image pass drawn after the camera's view: while this component is
// enabled on the camera's object and has a material, the renderer covers the whole
// frame with that material's shader (e.g. "transition", which reads "_Cutoff" and
// "_Fade").
#pragma once

#include "engine/component.hpp"
#include "engine/render/material.hpp"

namespace engine {

class FullScreenPass : public Component {
public:
    MaterialRef material;
};

}  // namespace engine
