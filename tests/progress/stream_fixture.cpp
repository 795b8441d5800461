/*
 * Writes a binary serialization stream by hand from a Stream description, so that its layout can
 * be varied in ways such as object order and repeated metadata. The header, library and root
 * object go first, followed by the lists and their arrays in the requested order. Object ids are
 * fixed before anything refers to them, which lets a reference point to a record written later.
 */
#include "stream_fixture.hpp"

namespace fixture {

namespace {

struct Out {
    std::vector<std::uint8_t> b;
    void byte(int v) { b.push_back(static_cast<std::uint8_t>(v)); }
    void int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        byte(u & 0xff);
        byte((u >> 8) & 0xff);
        byte((u >> 16) & 0xff);
        byte((u >> 24) & 0xff);
    }
    // Writes the length in groups of seven bits, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The do-while form gives an empty string its single zero byte.
    void text(const std::string& s) {
        size_t n = s.size();
        do {
            int low = static_cast<int>(n & 0x7f);
            n >>= 7;
            byte(n ? (low | 0x80) : low);
        } while (n);
        b.insert(b.end(), s.begin(), s.end());
    }
    void append(const Out& o) { b.insert(b.end(), o.b.begin(), o.b.end()); }
};

}  // namespace

// Expects the four lists as the first members and a primitive kind for each member after them.
std::vector<std::uint8_t> build(const Stream& s) {
    Out o;
    // Header: record 0, root id 1, header id -1, version 1.0.
    o.byte(0);
    o.int32(1);
    o.int32(-1);
    o.int32(1);
    o.int32(0);
    // Library 2.
    o.byte(12);
    o.int32(2);
    o.text(s.library);
    // The root: class with members and types.
    o.byte(5);
    o.int32(1);
    o.text(s.class_name);
    o.int32(static_cast<std::int32_t>(s.members.size()));
    for (const auto& m : s.members) o.text(m);
    for (size_t i = 0; i < s.members.size(); ++i) o.byte(i < 4 ? 3 : 0);
    for (size_t i = 0; i < s.members.size(); ++i) {
        if (i < 4) o.text(s.list_type);
        else o.byte(s.primitive_kinds[i - 4]);
    }
    o.int32(2);
    // Lists get ids 3.. in member order, their arrays the ids after them.
    std::vector<int> present;
    for (int i = 0; i < 4; ++i) {
        if (s.lists[i]) present.push_back(i);
    }
    // With lists 0, 2 and 3 present, n is 3: the lists get ids 3, 4 and 5 and their arrays 6, 7
    // and 8. An absent list takes no id and is written as a null record.
    const int n = static_cast<int>(present.size());
    for (int i = 0; i < 4; ++i) {
        if (s.lists[i]) {
            int k = 0;
            while (present[k] != i) ++k;
            o.byte(9);
            o.int32(3 + k);
        } else {
            o.byte(10);
        }
    }
    // The primitives in place, each as wide as its declared kind.
    const std::int32_t numbers[5] = {s.languageChosen, s.ancientUpdateCheck, s.warpSwitchesUnlocked, s.towersBuild,
                                     s.winterLevelUnlocked};
    // Stops at nine members because there are just five numbers to write.
    for (size_t i = 4; i < s.members.size() && i < 9; ++i) {
        const int kind = s.primitive_kinds[i - 4];
        if (kind == 1) {
            o.byte(numbers[i - 4]);
        } else {
            o.int32(numbers[i - 4]);
            if (kind == 9) o.int32(numbers[i - 4] < 0 ? -1 : 0);  // Int64: the high half
        }
    }

    // Objects in the order asked for: entries 0..n-1 are lists, n..2n-1 their arrays.
    std::vector<int> sequence;
    // For two lists, standard gives 0 1 2 3, interleaved 0 2 1 3, arrays_first 2 3 0 1 and
    // reversed 3 2 1 0.
    switch (s.order) {
        case Order::standard:
            for (int k = 0; k < 2 * n; ++k) sequence.push_back(k);
            break;
        case Order::interleaved:
            for (int k = 0; k < n; ++k) {
                sequence.push_back(k);
                sequence.push_back(n + k);
            }
            break;
        case Order::arrays_first:
            for (int k = 0; k < n; ++k) sequence.push_back(n + k);
            for (int k = 0; k < n; ++k) sequence.push_back(k);
            break;
        case Order::reversed:
            for (int k = 2 * n - 1; k >= 0; --k) sequence.push_back(k);
            break;
    }
    // The first list written, whichever it is, carries the full metadata, so later lists refer
    // back to a record already in the stream.
    int metadata_owner = -1;
    for (int k : sequence) {
        if (k < n) {
            const List& list = *s.lists[present[k]];
            const int id = 3 + k;
            if (metadata_owner < 0 || s.full_metadata_on_every_list) {
                // System class with members and types: _items (Int32 array), _size, _version.
                o.byte(4);
                o.int32(id);
                o.text(s.list_type);
                o.int32(3);
                o.text("_items");
                o.text("_size");
                o.text("_version");
                o.byte(7);
                o.byte(0);
                o.byte(0);
                o.byte(8);
                o.byte(8);
                o.byte(8);
                if (metadata_owner < 0) metadata_owner = id;
            } else {
                o.byte(1);
                o.int32(id);
                o.int32(metadata_owner);
            }
            o.byte(9);
            o.int32(3 + n + k);
            // The count is given apart from the array's length, so an array may hold more items
            // than the list uses.
            o.int32(list.size);
            o.int32(0);
        } else {
            const List& list = *s.lists[present[k - n]];
            o.byte(15);
            // Here k already includes n, so this equals the 3 + n + k that the owning list wrote.
            o.int32(3 + k);
            o.int32(static_cast<std::int32_t>(list.items.size()));
            o.byte(8);
            for (std::int32_t v : list.items) o.int32(v);
        }
    }
    o.byte(11);
    return o.b;
}

}  // namespace fixture
