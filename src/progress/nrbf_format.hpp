// The pieces of the binary serialization format the progress file is written in: record
// kinds, member kinds, primitive kinds, and the names that identify our record.
//
// The library and list type names are part of the file format: readers compare them, so
// they stay the same in every version of the game.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace qx::nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class PrimitiveType : std::uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The identity of the game's code library, as the library record names it.
inline constexpr std::string_view kLibraryName = "Quorlex.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

inline constexpr std::string_view kPlayerDataClass = "PlayerData";

// The standard generic list of 32-bit signed integers.
inline constexpr std::string_view kIntListType =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

inline constexpr std::array<std::string_view, 9> kPlayerDataMembers = {
    "towersUsedToWin", "strawberryGot",        "warpGot",    "easterGot",          "languageChosen",
    "ancientUpdateCheck", "warpSwitchesUnlocked", "towersBuild", "winterLevelUnlocked",
};
// Members 0 to 3 are lists; the others are primitives of these kinds.
inline constexpr std::array<PrimitiveType, 5> kPlayerDataPrimitives = {
    PrimitiveType::Int32, PrimitiveType::Int32, PrimitiveType::Boolean, PrimitiveType::Int32, PrimitiveType::Int32,
};
inline constexpr int kListMemberCount = 4;

inline constexpr std::array<std::string_view, 3> kListMembers = {"_items", "_size", "_version"};

}  // namespace qx::nrbf
