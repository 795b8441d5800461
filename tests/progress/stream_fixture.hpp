// Hand-assembled progress streams, byte by byte from the format's description, with
// knobs for the variations a reader must accept (object order, metadata repeated, null
// lists) and for the faults it must refuse (names, types, sizes).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fixture {

inline const std::string kLibrary = "Quorlex.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
inline const std::string kListType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

struct List {
    std::vector<std::int32_t> items;  // the whole array, its length the capacity
    std::int32_t size = 0;
};

enum class Order {
    standard,     // root, every list, every array (the standard writer's order)
    interleaved,  // root, then each list followed by its array
    arrays_first, // root, every array, every list
    reversed,     // root, arrays and lists from last to first
};

struct Stream {
    std::string library = kLibrary;
    std::string class_name = "PlayerData";
    std::vector<std::string> members = {"towersUsedToWin", "strawberryGot", "warpGot",
                                        "easterGot", "languageChosen", "ancientUpdateCheck",
                                        "warpSwitchesUnlocked", "towersBuild", "winterLevelUnlocked"};
    std::array<int, 5> primitive_kinds = {8, 8, 1, 8, 8};
    std::string list_type = kListType;
    std::array<std::optional<List>, 4> lists;
    std::int32_t languageChosen = 0, ancientUpdateCheck = 0, towersBuild = 0, winterLevelUnlocked = 0;
    std::uint8_t warpSwitchesUnlocked = 0;
    Order order = Order::standard;
    bool full_metadata_on_every_list = false;
};

std::vector<std::uint8_t> build(const Stream& s);

}  // namespace fixture
