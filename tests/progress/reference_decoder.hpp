// A plain reading of the binary serialization format, written for the tests from the
// format's published description and independent of the game's own reader: it turns a
// stream into the list of its records, so a test can compare record kinds, names, types
// and values with what the progress file must hold.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace refdec {

struct Value {
    enum Kind { int32, boolean, reference, null } kind;
    std::int32_t v = 0;
};

struct Record {
    int type = -1;
    std::int32_t id = 0;  // object id, or the library id of a library record
    // stream header
    std::int32_t root_id = 0, header_id = 0, major = 0, minor = 0;
    // library
    std::string library_name;
    // class records; a class-with-id record copies its metadata from the record it names
    std::int32_t metadata_id = 0;
    std::string class_name;
    std::vector<std::string> member_names;
    std::vector<int> binary_types;
    std::vector<std::string> type_info;  // per member: "prim:8", "sys:<name>", "class:<name>@<lib>", ""
    std::int32_t class_library = 0;
    std::vector<Value> values;
    // primitive arrays
    int primitive = 0;
    std::vector<std::int32_t> items;
};

// Throws std::runtime_error on anything it cannot read.
std::vector<Record> decode(const std::vector<std::uint8_t>& bytes);

}  // namespace refdec
