/*
 * Walks a byte stream front to back with one shared position and collects a Record for each record
 * it meets. Three small readers for a byte, a 32-bit number and a string move that position. The
 * main loop picks a layout by the leading type byte, and member_values then reads a class record's
 * values using the types gathered just before. Decoding ends at record type 11; anything
 * unexpected throws, so no partial list is returned.
 */
#include "reference_decoder.hpp"

#include <stdexcept>

namespace refdec {

std::vector<Record> decode(const std::vector<std::uint8_t>& bytes) {
    size_t at = 0;
    auto byte = [&]() -> int {
        if (at >= bytes.size()) throw std::runtime_error("out of bytes");
        return bytes[at++];
    };
    // Little-endian: the bytes 2C 01 00 00 give 0x2C + (1 << 8) = 300. Building in an unsigned
    // value keeps the shift into the top bit well defined.
    auto int32 = [&]() {
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(byte()) << (8 * i);
        return static_cast<std::int32_t>(u);
    };
    // The length prefix holds seven bits per byte, lowest group first, and a set high bit means
    // another byte follows. AC 02 gives 44 + (2 << 7) = 300. A fifth byte, at shift 28, is the
    // last one accepted.
    auto text = [&]() {
        std::uint32_t n = 0;
        for (int shift = 0;; shift += 7) {
            if (shift > 28) throw std::runtime_error("length prefix too long");
            const int b = byte();
            n |= static_cast<std::uint32_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) break;
        }
        // The position never passes the end, so the subtraction cannot wrap below zero.
        if (n > bytes.size() - at) throw std::runtime_error("string past the end");
        std::string s(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + n));
        at += n;
        return s;
    };

    std::vector<Record> out;
    // Needs binary_types and type_info filled first, with matching indexes. A primitive's kind is
    // parsed back out of its text, so "prim:8" yields 8 and a 32-bit read.
    auto member_values = [&](Record& r) {
        for (size_t i = 0; i < r.binary_types.size(); ++i) {
            if (r.binary_types[i] == 0) {
                const int p = std::stoi(r.type_info[i].substr(5));
                if (p == 8) r.values.push_back({Value::int32, int32()});
                else if (p == 1) r.values.push_back({Value::boolean, byte()});
                else throw std::runtime_error("primitive kind not handled here");
            } else {
                const int t = byte();
                if (t == 9) r.values.push_back({Value::reference, int32()});
                else if (t == 10) r.values.push_back({Value::null, 0});
                else throw std::runtime_error("inline member record not handled here");
            }
        }
    };
    for (;;) {
        Record r;
        r.type = byte();
        switch (r.type) {
            case 0:
                r.root_id = int32();
                r.header_id = int32();
                r.major = int32();
                r.minor = int32();
                break;
            case 12:
                r.id = int32();
                r.library_name = text();
                break;
            case 4:
            case 5: {
                r.id = int32();
                r.class_name = text();
                const std::int32_t n = int32();
                if (n < 0 || n > 1000) throw std::runtime_error("member count");
                for (int i = 0; i < n; ++i) r.member_names.push_back(text());
                for (int i = 0; i < n; ++i) r.binary_types.push_back(byte());
                // Types come first for the whole class, then the extra details. Types without
                // details still push an empty string, which keeps type_info aligned with
                // binary_types.
                for (int i = 0; i < n; ++i) {
                    switch (r.binary_types[i]) {
                        case 0:
                        case 7: r.type_info.push_back("prim:" + std::to_string(byte())); break;
                        case 3: r.type_info.push_back("sys:" + text()); break;
                        case 4: {
                            std::string name = text();
                            r.type_info.push_back("class:" + name + "@" + std::to_string(int32()));
                            break;
                        }
                        default: r.type_info.push_back(""); break;
                    }
                }
                if (r.type == 5) r.class_library = int32();
                member_values(r);
                break;
            }
            case 1: {
                r.id = int32();
                r.metadata_id = int32();
                const Record* meta = nullptr;
                // Searches just the records already read, so the metadata must come earlier in the
                // stream. If ids repeat, the latest one wins.
                for (const Record& o : out) {
                    if ((o.type == 4 || o.type == 5) && o.id == r.metadata_id) meta = &o;
                }
                if (!meta) throw std::runtime_error("metadata not found");
                r.class_name = meta->class_name;
                r.member_names = meta->member_names;
                r.binary_types = meta->binary_types;
                r.type_info = meta->type_info;
                member_values(r);
                break;
            }
            case 15: {
                r.id = int32();
                const std::int32_t n = int32();
                r.primitive = byte();
                // The sign is tested before the cast, and the count must fit the remaining bytes
                // before the loop starts.
                if (r.primitive != 8 || n < 0 || static_cast<size_t>(n) * 4 > bytes.size() - at)
                    throw std::runtime_error("array");
                for (int i = 0; i < n; ++i) r.items.push_back(int32());
                break;
            }
            case 11:
                out.push_back(r);
                if (at != bytes.size()) throw std::runtime_error("bytes after the message end");
                return out;
            default: throw std::runtime_error("record type " + std::to_string(r.type) + " not handled here");
        }
        out.push_back(r);
    }
}

}  // namespace refdec
