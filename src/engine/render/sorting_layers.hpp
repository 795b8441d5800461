// Drawing layers, back to front. Within a layer, lower draw orders are drawn first.
#pragma once

#include <array>
#include <string_view>

namespace engine {

inline constexpr std::array<std::string_view, 9> kSortingLayers = {
    "Background", "Ground", "Default", "Buildings", "Hooks", "Efects", "GUI", "Overlay", "overEverything"};

// The layer's place in the drawing order; unknown names draw with "Default".
constexpr int sorting_layer_index(std::string_view name) {
    for (size_t i = 0; i < kSortingLayers.size(); ++i) {
        if (kSortingLayers[i] == name) return static_cast<int>(i);
    }
    return 2;
}

}  // namespace engine
