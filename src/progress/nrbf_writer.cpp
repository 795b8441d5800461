/*
 * Builds the stream in memory from front to back, with nothing patched afterwards. ByteWriter
 * turns numbers, tags and strings into bytes, and write_player_data calls it in the order the
 * records must appear. Since references are written before the records they name, ids are worked
 * out ahead from the number of lists present, and the later loops must hand out the same ids.
 */
#include "progress/nrbf_writer.hpp"

#include <string_view>

#include "progress/nrbf_format.hpp"

namespace qx {

using namespace nrbf;

namespace {

constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
// The record and the library take 1 and 2, so lists and their arrays count up from 3.
constexpr std::int32_t kFirstReferencedId = 3;

class ByteWriter {
public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void record(RecordType t) { u8(static_cast<std::uint8_t>(t)); }
    void binary_type(BinaryType t) { u8(static_cast<std::uint8_t>(t)); }
    void primitive_type(PrimitiveType t) { u8(static_cast<std::uint8_t>(t)); }
    // Low byte first on any host: 258 goes out as 02 01 00 00 and -1 as four FF bytes.
    void i32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) u8(static_cast<std::uint8_t>(u >> shift));
    }
    // Length-prefixed: the byte length in 7-bit groups, low group first.
    void string(std::string_view s) {
        // A set high bit says that another length byte follows: 200 is written as C8 01, while a
        // length under 128 takes one byte.
        auto n = static_cast<std::uint32_t>(s.size());
        while (n >= 0x80) {
            u8(static_cast<std::uint8_t>(n | 0x80));
            n >>= 7;
        }
        u8(static_cast<std::uint8_t>(n));
        bytes_.insert(bytes_.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> take() { return std::move(bytes_); }

private:
    std::vector<std::uint8_t> bytes_;
};

// The index fixes both the position of the list's value and its id, so this order must agree with
// kPlayerDataMembers.
const std::optional<std::vector<int>>& list_member(const PlayerData& d, int i) {
    switch (i) {
        case 0: return d.towersUsedToWin;
        case 1: return d.strawberryGot;
        case 2: return d.warpGot;
        default: return d.easterGot;
    }
}

}  // namespace

std::vector<std::uint8_t> write_player_data(const PlayerData& data) {
    ByteWriter w;

    w.record(RecordType::SerializedStreamHeader);
    w.i32(kRootId);
    w.i32(-1);  // header id
    w.i32(1);   // major version
    w.i32(0);   // minor version

    w.record(RecordType::BinaryLibrary);
    w.i32(kLibraryId);
    w.string(kLibraryName);

    // The record's class with its members and their types.
    w.record(RecordType::ClassWithMembersAndTypes);
    w.i32(kRootId);
    w.string(kPlayerDataClass);
    w.i32(static_cast<std::int32_t>(kPlayerDataMembers.size()));
    for (std::string_view name : kPlayerDataMembers) w.string(name);
    // The type tags come first, then their details in the same member order. The values below
    // carry no names and are matched by position alone.
    for (int i = 0; i < kListMemberCount; ++i) w.binary_type(BinaryType::SystemClass);
    for (size_t i = 0; i < kPlayerDataPrimitives.size(); ++i) w.binary_type(BinaryType::Primitive);
    for (int i = 0; i < kListMemberCount; ++i) w.string(kIntListType);
    for (PrimitiveType t : kPlayerDataPrimitives) w.primitive_type(t);
    w.i32(kLibraryId);

    // Its values: lists by reference, numbers in place. Ids go to the lists in member
    // order, then to their item arrays in the same order.
    std::vector<const std::vector<int>*> lists;
    for (int i = 0; i < kListMemberCount; ++i) {
        const auto& list = list_member(data, i);
        if (list) {
            // A pointer, not a copy: a copy may have a smaller capacity, and the capacity is
            // written as the array length.
            lists.push_back(&*list);
            w.record(RecordType::MemberReference);
            // The list is already pushed, hence the -1. With only the third list absent, the
            // members hold 3, 4, null, 5.
            w.i32(kFirstReferencedId + static_cast<std::int32_t>(lists.size()) - 1);
        } else {
            w.record(RecordType::ObjectNull);
        }
    }
    w.i32(data.languageChosen);
    w.i32(data.ancientUpdateCheck);
    w.u8(data.warpSwitchesUnlocked ? 1 : 0);
    w.i32(data.towersBuild);
    w.i32(data.winterLevelUnlocked);

    const auto list_count = static_cast<std::int32_t>(lists.size());
    // Arrays are numbered straight after the lists: three lists take 3 to 5, so their arrays take
    // 6 to 8.
    const std::int32_t first_array_id = kFirstReferencedId + list_count;
    for (std::int32_t i = 0; i < list_count; ++i) {
        const std::int32_t id = kFirstReferencedId + i;
        if (i == 0) {
            w.record(RecordType::SystemClassWithMembersAndTypes);
            w.i32(id);
            w.string(kIntListType);
            w.i32(static_cast<std::int32_t>(kListMembers.size()));
            for (std::string_view name : kListMembers) w.string(name);
            w.binary_type(BinaryType::PrimitiveArray);
            w.binary_type(BinaryType::Primitive);
            w.binary_type(BinaryType::Primitive);
            // The element type of the item array, then the types of the two numbers after it.
            w.primitive_type(PrimitiveType::Int32);
            w.primitive_type(PrimitiveType::Int32);
            w.primitive_type(PrimitiveType::Int32);
        } else {
            w.record(RecordType::ClassWithId);
            w.i32(id);
            w.i32(kFirstReferencedId);  // shares the first list's metadata
        }
        w.record(RecordType::MemberReference);
        w.i32(first_array_id + i);
        // The count of real items, which tells a reader where the array's padding begins.
        w.i32(static_cast<std::int32_t>(lists[i]->size()));
        w.i32(0);  // modification counter; readers ignore it
    }

    for (std::int32_t i = 0; i < list_count; ++i) {
        const std::vector<int>& items = *lists[i];
        w.record(RecordType::ArraySinglePrimitive);
        w.i32(first_array_id + i);
        w.i32(static_cast<std::int32_t>(items.capacity()));
        w.primitive_type(PrimitiveType::Int32);
        for (int v : items) w.i32(v);
        for (size_t k = items.size(); k < items.capacity(); ++k) w.i32(0);
    }

    w.record(RecordType::MessageEnd);
    return w.take();
}

}  // namespace qx
