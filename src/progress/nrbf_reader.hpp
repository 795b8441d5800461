// Reads a progress record from one stream of the binary serialization format.
//
// Accepted: the stream header, library records, the record's class with members and
// types, lists as system-class records of the generic Int32 list (each with its full
// metadata or pointing back at an earlier list's), their Int32 item arrays in any order,
// member references, nulls for absent lists, the message end. Anything else is refused
// with an NrbfError that says what is wrong and where: nothing is read past the end of
// the bytes, and no array is allocated larger than the bytes that remain could fill.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>

#include "progress/player_data.hpp"

namespace qx {

class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A list's capacity is kept as its item array's length.
PlayerData read_player_data(std::span<const std::uint8_t> bytes);

}  // namespace qx
