// Writes a progress record as one stream of the binary serialization format, laid out as
// the format's standard writer lays such a record out: the stream header, the library,
// the record with its members, then the referenced lists (the first with the list
// class's full metadata, every later one pointing back at it), then their item arrays,
// then the end of the message.
#pragma once

#include <cstdint>
#include <vector>

#include "progress/player_data.hpp"

namespace qx {

// Each list's item array is as long as the list's capacity; entries beyond its size
// are written as 0.
std::vector<std::uint8_t> write_player_data(const PlayerData& data);

}  // namespace qx
