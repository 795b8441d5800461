// The progress stream: what the writer lays out, what the reader accepts and refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "progress/nrbf_reader.hpp"
#include "progress/nrbf_writer.hpp"
#include "progress/player_data.hpp"
#include "reference_decoder.hpp"
#include "stream_fixture.hpp"

using qx::NrbfError;
using qx::PlayerData;

namespace {

// Makes a vector whose capacity can exceed its size: reserve comes first, and assign then fills
// that room without shrinking it. The writer lays out the whole capacity, so {1, 3, -1} with
// capacity 4 becomes the four items 1, 3, -1, 0 and a size of 3.
std::vector<int> with_capacity(std::vector<int> items, size_t capacity) {
    std::vector<int> v;
    v.reserve(capacity);
    v.assign(items.begin(), items.end());
    return v;
}

// The record that the writer's output and the reader's results are compared with. It has lists
// with spare room (3 items of 4, 1 of 2), a full one, an absent one and a negative number. A
// change here needs the same change in small_stream(), or the two no longer describe the same
// bytes.
PlayerData small_record() {
    PlayerData d;
    d.towersUsedToWin = with_capacity({1, 3, -1}, 4);
    d.strawberryGot = std::vector<int>{0, 1};
    d.warpGot = std::nullopt;
    d.easterGot = with_capacity({-1}, 2);
    d.languageChosen = 5;
    d.ancientUpdateCheck = -7;
    d.warpSwitchesUnlocked = true;
    d.towersBuild = 123456;
    d.winterLevelUnlocked = 12;
    return d;
}

// The hand-assembled counterpart of small_record().
fixture::Stream small_stream() {
    fixture::Stream s;
    // Each list gives the whole item array, spare slots as zeros, and then how many items count:
    // here 3 of 4. lists[2] stays unset, which stands for the absent warpGot.
    s.lists[0] = fixture::List{{1, 3, -1, 0}, 3};
    s.lists[1] = fixture::List{{0, 1}, 2};
    s.lists[3] = fixture::List{{-1, 0}, 1};
    s.languageChosen = 5;
    s.ancientUpdateCheck = -7;
    s.warpSwitchesUnlocked = 1;
    s.towersBuild = 123456;
    s.winterLevelUnlocked = 12;
    return s;
}

// Returns the reader's error text, or an empty string when the bytes are accepted. An accepted
// stream therefore fails the callers that look for a reason, as an empty string contains none of
// them. Only NrbfError is caught, so another exception fails the test.
std::string refusal(const std::vector<std::uint8_t>& bytes) {
    try {
        qx::read_player_data(bytes);
    } catch (const NrbfError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

// Checks the writer twice: byte for byte against the fixture's stream, then field by field through
// a separate decoder, which tells what differs when the bytes do not match.
TEST(NrbfWriter, LaysTheRecordOutAsTheStandardWriterDoes) {
    const std::vector<std::uint8_t> bytes = qx::write_player_data(small_record());
    EXPECT_EQ(bytes, fixture::build(small_stream())) << "the writer's bytes differ from the hand-assembled stream";

    const auto records = refdec::decode(bytes);
    std::vector<int> types;
    for (const auto& r : records) types.push_back(r.type);
    // After the header, the library and the root come three list records, as the null list gets
    // none, then their three arrays and the end. The first list is a type 4 record with full
    // metadata and the other two are type 1, naming the first by id. The fixed indexes below
    // (lists from 3, arrays from 6) depend on this order.
    EXPECT_EQ(types, (std::vector<int>{0, 12, 5, 4, 1, 1, 15, 15, 15, 11}));

    EXPECT_EQ(records[0].root_id, 1);
    EXPECT_EQ(records[0].header_id, -1);
    EXPECT_EQ(records[0].major, 1);
    EXPECT_EQ(records[0].minor, 0);
    EXPECT_EQ(records[1].library_name, fixture::kLibrary);

    const refdec::Record& root = records[2];
    EXPECT_EQ(root.id, 1);
    EXPECT_EQ(root.class_name, "PlayerData");
    EXPECT_EQ(root.class_library, records[1].id);
    // The order counts as much as the names: the reader checks each name against its position, as
    // the swapped-members case further down shows.
    EXPECT_EQ(root.member_names, (std::vector<std::string>{"towersUsedToWin", "strawberryGot", "warpGot", "easterGot",
                                                           "languageChosen", "ancientUpdateCheck",
                                                           "warpSwitchesUnlocked", "towersBuild",
                                                           "winterLevelUnlocked"}));
    EXPECT_EQ(root.binary_types, (std::vector<int>{3, 3, 3, 3, 0, 0, 0, 0, 0}));
    const std::string sys = "sys:" + fixture::kListType;
    EXPECT_EQ(root.type_info,
              (std::vector<std::string>{sys, sys, sys, sys, "prim:8", "prim:8", "prim:1", "prim:8", "prim:8"}));
    // Stops the test on a wrong count, since values 0 to 8 are indexed below.
    ASSERT_EQ(root.values.size(), 9u);
    EXPECT_EQ(root.values[0].kind, refdec::Value::reference);
    EXPECT_EQ(root.values[1].kind, refdec::Value::reference);
    EXPECT_EQ(root.values[2].kind, refdec::Value::null) << "an absent list is a null";
    EXPECT_EQ(root.values[3].kind, refdec::Value::reference);
    EXPECT_EQ(root.values[4].v, 5);
    EXPECT_EQ(root.values[5].v, -7);
    EXPECT_EQ(root.values[6].kind, refdec::Value::boolean);
    EXPECT_EQ(root.values[6].v, 1);
    EXPECT_EQ(root.values[7].v, 123456);
    EXPECT_EQ(root.values[8].v, 12);

    // The first list carries the list class's metadata; the later ones point back at it.
    const refdec::Record& first = records[3];
    EXPECT_EQ(first.id, root.values[0].v);
    EXPECT_EQ(first.class_name, fixture::kListType);
    EXPECT_EQ(first.member_names, (std::vector<std::string>{"_items", "_size", "_version"}));
    EXPECT_EQ(first.binary_types, (std::vector<int>{7, 0, 0}));
    EXPECT_EQ(first.type_info, (std::vector<std::string>{"prim:8", "prim:8", "prim:8"}));
    EXPECT_EQ(records[4].metadata_id, first.id);
    EXPECT_EQ(records[5].metadata_id, first.id);
    EXPECT_EQ(records[4].id, root.values[1].v);
    EXPECT_EQ(records[5].id, root.values[3].v);

    // Item arrays as long as the capacity, with only the first `_size` items counting.
    const std::vector<std::vector<std::int32_t>> items = {{1, 3, -1, 0}, {0, 1}, {-1, 0}};
    const std::vector<int> sizes = {3, 2, 1};
    // For k = 0, records[3] is the list with size 3, and its first value is the id of records[6],
    // whose items are 1, 3, -1 and the spare 0.
    for (int k = 0; k < 3; ++k) {
        const refdec::Record& list = records[3 + k];
        EXPECT_EQ(list.values[0].kind, refdec::Value::reference);
        EXPECT_EQ(list.values[1].v, sizes[k]);
        const refdec::Record& array = records[6 + k];
        EXPECT_EQ(array.id, list.values[0].v);
        EXPECT_EQ(array.primitive, 8);
        EXPECT_EQ(array.items, items[k]);
    }
}

// The bytes come from the fixture and not from the writer, so a mistake shared by the reader and
// the writer cannot hide here as it could in a round trip.
TEST(NrbfReader, ReadsTheHandAssembledStreamBack) {
    const PlayerData d = qx::read_player_data(fixture::build(small_stream()));
    EXPECT_EQ(d, small_record());
    // Comparing vectors ignores their capacity, so the comparison above would pass without this;
    // writing the same bytes again depends on it.
    EXPECT_EQ(d.towersUsedToWin->capacity(), 4u) << "the array length is the list's capacity";
}

TEST(NrbfReader, AcceptsAnyOrderOfObjectsAndRepeatedMetadata) {
    // Four orders, each with and without repeated metadata, make eight streams of one record. A
    // list may come after its array or before it, so the reader cannot count on a reference
    // pointing to something it has already met.
    for (auto order : {fixture::Order::standard, fixture::Order::interleaved, fixture::Order::arrays_first,
                       fixture::Order::reversed}) {
        for (bool full : {false, true}) {
            fixture::Stream s = small_stream();
            s.order = order;
            s.full_metadata_on_every_list = full;
            SCOPED_TRACE("order " + std::to_string(static_cast<int>(order)) + (full ? ", full metadata" : ""));
            EXPECT_EQ(qx::read_player_data(fixture::build(s)), small_record());
        }
    }
}

// Keeps two states apart: a null reference gives an optional without a value, while a list of size
// 0 gives an optional that holds an empty vector. Lists not set in the fixture are null.
TEST(NrbfReader, NullListsAreAbsentAndEmptyListsAreEmpty) {
    fixture::Stream s;
    s.lists[1] = fixture::List{{}, 0};
    const PlayerData d = qx::read_player_data(fixture::build(s));
    EXPECT_FALSE(d.towersUsedToWin);
    ASSERT_TRUE(d.strawberryGot);
    EXPECT_TRUE(d.strawberryGot->empty());
    EXPECT_FALSE(d.warpGot);
    EXPECT_FALSE(d.easterGot);
}

TEST(NrbfReader, RoundTripsAFullSizeRecord) {
    PlayerData d;
    d.towersUsedToWin.emplace();
    // Gives the lists different patterns, so that two of them exchanged would show: ones at 0 to
    // 39 in the first, at multiples of 7 in the second, and zeros at multiples of 11 in the third.
    for (int i = 0; i < 100; ++i) {
        d.towersUsedToWin->push_back(i < 40 ? 1 : -1);
        d.strawberryGot->push_back(i % 7 == 0 ? 1 : -1);
        d.warpGot->push_back(i % 11 == 0 ? 0 : -1);
        d.easterGot->push_back(-1);
    }
    d.languageChosen = 9;
    const std::vector<std::uint8_t> bytes = qx::write_player_data(d);
    const PlayerData back = qx::read_player_data(bytes);
    EXPECT_EQ(back, d);
    // Growing a vector by push_back commonly leaves it with spare capacity, and the writer lays
    // that out too. Equal bytes thus need the reader to restore the capacity as well as the items.
    EXPECT_EQ(qx::write_player_data(back), bytes) << "a record read back writes the same bytes";
}

// Tries each length from 0 to one byte short of the whole. The longest part lacks just the message
// end, so a stream with all its data but no end must be refused too.
TEST(NrbfReader, RefusesEveryTruncation) {
    const std::vector<std::uint8_t> whole = fixture::build(small_stream());
    for (size_t n = 0; n < whole.size(); ++n) {
        const std::vector<std::uint8_t> part(whole.begin(), whole.begin() + static_cast<long>(n));
        EXPECT_NE(refusal(part), "") << "a stream cut to " << n << " bytes was accepted";
    }
}

TEST(NrbfReader, RefusesMalformedStreamsWithAReason) {
    struct Case {
        const char* name;
        std::function<void(fixture::Stream&)> change;
        const char* reason;
    };
    // Each change gives a stream that is still properly framed but describes the wrong thing.
    // Members are counted from 1 in the messages, so members[4] is reported as member 5.
    // primitive_kinds has one entry for each member after the four lists, so its second entry
    // belongs to ancientUpdateCheck.
    const std::vector<Case> cases = {
        {"another class", [](fixture::Stream& s) { s.class_name = "PlayerStats"; }, "class 'PlayerStats'"},
        {"another library", [](fixture::Stream& s) { s.library = "Other, Version=1.0.0.0"; }, "'Other, Version=1.0.0.0'"},
        {"renamed member", [](fixture::Stream& s) { s.members[4] = "language"; }, "member 5 of PlayerData is 'language'"},
        {"members swapped", [](fixture::Stream& s) { std::swap(s.members[7], s.members[8]); }, "member 8 of PlayerData"},
        {"member missing", [](fixture::Stream& s) { s.members.pop_back(); }, "has 8 members, not 9"},
        {"Boolean for Int32", [](fixture::Stream& s) { s.primitive_kinds = {8, 1, 1, 8, 8}; s.ancientUpdateCheck = 1; }, "ancientUpdateCheck of PlayerData is not an Int32"},
        {"Int64 member", [](fixture::Stream& s) { s.primitive_kinds = {9, 8, 1, 8, 8}; }, "primitive of type 9"},
        {"list of another type", [](fixture::Stream& s) { s.list_type = "System.Collections.Generic.List`1[[System.Int64]]"; },
         "towersUsedToWin of PlayerData is not a list of Int32"},
        {"size beyond the items", [](fixture::Stream& s) { s.lists[0] = fixture::List{{1, 2}, 3}; }, "claims 3 items but has room for 2"},
        {"negative size", [](fixture::Stream& s) { s.lists[0] = fixture::List{{1, 2}, -1}; }, "claims -1 items"},
        {"Boolean out of range", [](fixture::Stream& s) { s.warpSwitchesUnlocked = 2; }, "not a Boolean"},
    };
    for (const Case& c : cases) {
        fixture::Stream s = small_stream();
        c.change(s);
        const std::string why = refusal(fixture::build(s));
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": refused with \"" << why << "\"";
    }
}

TEST(NrbfReader, RefusesDamagedRecords) {
    const std::vector<std::uint8_t> good = fixture::build(small_stream());
    // Overwrites bytes in a copy without moving the rest, so the offsets below hold for each
    // patch.
    auto patched = [&](size_t at, std::vector<std::uint8_t> with) {
        std::vector<std::uint8_t> b = good;
        std::copy(with.begin(), with.end(), b.begin() + static_cast<long>(at));
        return b;
    };
    auto appended = [&](std::vector<std::uint8_t> tail) {
        std::vector<std::uint8_t> b = good;
        b.insert(b.end(), tail.begin(), tail.end());
        return b;
    };
    // Offsets in the hand-assembled stream: header 0..16, library 17.., root class after.
    const size_t library_name = 17 + 1 + 4;
    // Counts one byte for the length prefix, which is right only while the library name is shorter
    // than 128 bytes.
    const size_t root = library_name + 1 + fixture::kLibrary.size();
    // Skips the record type, the four-byte id, the length prefix and the 10 letters of PlayerData.
    const size_t member_count = root + 1 + 4 + 1 + 10;
    // The last list record's array sits just before the message end: 15, id, length, 8, one item.
    const size_t last_array = good.size() - 1 - (1 + 4 + 4 + 1 + 2 * 4);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Numbers are little-endian, so ff ff ff 7f is 2147483647, and a single byte at offset 1 turns
    // root id 1 into 99. Length prefixes carry seven bits a byte: four ff and 07 give 31 bits, a
    // valid but huge length, while a last byte of 7f exceeds them. The undeclared library keeps
    // its record type 12 but takes id 9, leaving the root's library 2 without a record.
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"no header", patched(0, {12}), "does not begin with a stream header"},
        {"version 2.0", patched(9, {2}), "format version 2.0"},
        {"bytes after the end", appended({0}), "follow the message end"},
        {"a string record", patched(root, {6}), "record type 6"},
        {"an unknown record", patched(root, {200}), "record type 200"},
        {"huge member count", patched(member_count, {0xff, 0xff, 0xff, 0x7f}), "claims 2147483647 members"},
        {"huge string length", patched(library_name, {0xff, 0xff, 0xff, 0xff, 0x07}), "the stream ends inside a library name"},
        {"overlong length prefix", patched(library_name, {0xff, 0xff, 0xff, 0xff, 0x7f}), "not a valid 31-bit number"},
        {"huge array", patched(last_array + 5, {0xff, 0xff, 0xff, 0x7f}), "claims 2147483647 Int32 items"},
        {"negative array", patched(last_array + 5, {0xff, 0xff, 0xff, 0xff}), "claims -1 Int32 items"},
        {"array of bytes", patched(last_array + 9, {2}), "primitives of type 2"},
        {"duplicate id", patched(last_array + 1, {3}), "object id 3 appears twice"},
        {"library undeclared", patched(17, {0x0c, 0x09}), "names library 2"},
        {"dangling root", patched(1, {0x63}), "does not hold its root object 99"},
    };
    for (const Case& c : cases) {
        const std::string why = refusal(c.bytes);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": refused with \"" << why << "\"";
    }
}

TEST(NrbfReader, RefusesBrokenReferences) {
    const std::vector<std::uint8_t> good = fixture::build(small_stream());
    // Finds the first place where the pattern occurs and changes one byte inside it. ASSERT cannot
    // be used in a lambda that returns a value, hence the separate check before the write. If
    // nothing matches, the stream comes back unchanged, is accepted, and its case fails as well.
    auto patch_after = [&](std::vector<std::uint8_t> pattern, size_t offset, std::uint8_t value) {
        std::vector<std::uint8_t> b = good;
        const auto it = std::search(b.begin(), b.end(), pattern.begin(), pattern.end());
        EXPECT_NE(it, b.end());
        if (it != b.end()) it[static_cast<long>(offset)] = value;
        return b;
    };
    // The root's references to lists 3 and 4.
    const std::vector<std::uint8_t> root_refs = {9, 3, 0, 0, 0, 9, 4, 0, 0, 0};
    // The first list's reference to its array 6, then its size 3.
    const std::vector<std::uint8_t> items_ref = {9, 6, 0, 0, 0, 3, 0, 0, 0};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    };
    // Offset 1 is the low byte of the first id in either pattern. In the root it turns list 3 into
    // nothing (77), the root itself (1) or an array (6); in the list it turns array 6 into list 4
    // or nothing (99).
    const std::vector<Case> cases = {
        {"member to nothing", patch_after(root_refs, 1, 77), "towersUsedToWin refers to object 77, which the stream does not hold"},
        {"member to the root", patch_after(root_refs, 1, 1), "towersUsedToWin refers to object 1, which is not a list of Int32"},
        {"member to an array", patch_after(root_refs, 1, 6), "which is not a list of Int32"},
        {"items to a list", patch_after(items_ref, 1, 4), "the items of towersUsedToWin are not an Int32 array"},
        {"items to nothing", patch_after(items_ref, 1, 99), "the items of towersUsedToWin are not an Int32 array"},
    };
    for (const Case& c : cases) {
        const std::string why = refusal(c.bytes);
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.name << ": refused with \"" << why << "\"";
    }
}
