/*
 * Turns the bytes of a progress record into PlayerData in two passes. The first walks the records
 * from the header to the message end and files each class object and Int32 array under its id. The
 * second starts at the root id, checks the class and its members against the names in
 * nrbf_format.hpp and follows the references to the lists. References are looked up only once the
 * stream has been read, so an object may come after the one that refers to it, while a library or
 * a reused class must come before its use. Content that does not fit throws NrbfError, and no
 * partly filled record is returned.
 */
#include "progress/nrbf_reader.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/message_text.hpp"
#include "progress/nrbf_format.hpp"

namespace qx {

using namespace nrbf;

namespace {

[[noreturn]] void fail(const std::string& what) { throw NrbfError(what); }

// Names from a damaged file can be long or garbled.
std::string quoted(std::string_view s) { return engine::quoted(s, 80); }

// A forward-only position in bytes it does not own, which must outlive it. Each read goes through
// need() before it advances, so pos_ never passes the end and remaining() cannot wrap below zero.
// The `what` of a read names the part for the error message.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    size_t offset() const { return pos_; }
    size_t remaining() const { return bytes_.size() - pos_; }

    std::uint8_t u8(const char* what) {
        need(1, what);
        return bytes_[pos_++];
    }
    // Puts the lowest byte first whatever the host's byte order: 2C 01 00 00 gives 300, and FF FF
    // FF FF gives -1 after the cast.
    std::int32_t i32(const char* what) {
        need(4, what);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= std::uint32_t{bytes_[pos_ + i]} << (8 * i);
        pos_ += 4;
        return static_cast<std::int32_t>(u);
    }
    // The length prefix holds seven bits a byte, lowest group first, and a set high bit means
    // another byte follows: AC 02 gives 0x2C + (2 << 7) = 300. The text is copied as it is, with
    // no check of its encoding.
    std::string string(const char* what) {
        const size_t start = pos_;
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            const std::uint8_t b = u8(what);
            // Four bytes have already given 28 bits, so the fifth may add only three and be at
            // most 7. The mask covers the continuation bit too, so there is never a sixth byte.
            if (i == 4 && (b & 0xF8) != 0) fail(std::string(what) + " at byte " + std::to_string(start) +
                                                " has a length prefix that is not a valid 31-bit number");
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if ((b & 0x80) == 0) break;
        }
        // Must come before the copy, which would otherwise read past the end on a false length.
        need(length, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return s;
    }

private:
    void need(size_t n, const char* what) const {
        // Compares with what is left instead of adding n to pos_, a sum that could overflow where
        // size_t has 32 bits.
        if (remaining() < n) {
            fail("the stream ends inside " + std::string(what) + " at byte " + std::to_string(pos_) + " (" +
                 std::to_string(bytes_.size()) + " bytes in all)");
        }
    }

    std::span<const std::uint8_t> bytes_;
    size_t pos_ = 0;
};

// One declared member of a class. For kinds that carry no extra type information, primitive stays
// Null and class_name empty.
struct MemberInfo {
    std::string name;
    BinaryType binary = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // of a primitive or a primitive array
    std::string class_name;                         // of a (system) class
};

// The shape of a class, shared by the objects that reuse it. library_id is read only for a class
// that is not a system class; otherwise it stays 0.
struct ClassInfo {
    std::string name;
    bool system = false;
    std::int32_t library_id = 0;
    std::vector<MemberInfo> members;
};

// One member's value. Objects are not nested in each other, only referred to by id, so reading
// needs no recursion.
struct Value {
    enum class Kind { number, boolean, reference, null };
    Kind kind = Kind::null;
    std::int32_t number = 0;  // the number, the flag (0/1) or the referenced id
};

// values[i] belongs to info->members[i]: read_values adds exactly one value per member, so a check
// of the member count also covers indexing into values.
struct ClassObject {
    std::shared_ptr<const ClassInfo> info;
    std::vector<Value> values;
};

// Holds all the slots of the stored array, also those past the _size of the list that uses it.
struct IntArray {
    std::vector<std::int32_t> items;
};

// 4 is the one gap in PrimitiveType between 1 and 18, so a byte that passes can be cast to a named
// kind.
bool valid_primitive(std::uint8_t t) { return t >= 1 && t <= 18 && t != 4; }

class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    // One reader serves one stream: after a successful read the cursor stands at the end, and a
    // second call would fail as if the stream were empty.
    PlayerData read() {
        read_records();
        return resolve();
    }

private:
    void read_records() {
        if (in_.remaining() == 0) fail("the stream is empty");
        const std::uint8_t first = in_.u8("the stream header");
        if (first != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            fail("the stream does not begin with a stream header (record type " + std::to_string(first) + ")");
        }
        // The header is 17 bytes, the type byte and four Int32 values, which must be read in this
        // order even where a value is not used.
        root_id_ = in_.i32("the stream header");
        in_.i32("the stream header");  // header id: not used by readers
        const std::int32_t major = in_.i32("the stream header");
        const std::int32_t minor = in_.i32("the stream header");
        if (major != 1 || minor != 0) {
            fail("the stream is of format version " + std::to_string(major) + "." + std::to_string(minor) +
                 ", not 1.0");
        }
        for (;;) {
            // Only a message end leaves the loop without an error, so a stream cut off between two
            // records is refused here.
            if (in_.remaining() == 0) fail("the stream ends before its message end");
            const size_t at = in_.offset();
            const std::uint8_t type = in_.u8("a record type");
            switch (static_cast<RecordType>(type)) {
                case RecordType::BinaryLibrary: read_library(); break;
                case RecordType::ClassWithMembersAndTypes: read_class(false); break;
                case RecordType::SystemClassWithMembersAndTypes: read_class(true); break;
                case RecordType::ClassWithId: read_class_with_id(); break;
                case RecordType::ArraySinglePrimitive: read_primitive_array(); break;
                case RecordType::MessageEnd:
                    if (in_.remaining() != 0) {
                        fail(std::to_string(in_.remaining()) + " bytes follow the message end at byte " +
                             std::to_string(at));
                    }
                    return;
                default:
                    // An unexpected record cannot be skipped, because its length is known only by
                    // parsing it.
                    fail("record type " + std::to_string(type) + " at byte " + std::to_string(at) +
                         " does not belong in a progress record");
            }
        }
    }

    void read_library() {
        const std::int32_t id = in_.i32("a library record");
        std::string name = in_.string("a library name");
        // emplace leaves an existing entry alone and reports false, which makes a repeated id an
        // error instead of a silent replacement.
        if (!libraries_.emplace(id, std::move(name)).second) fail("library id " + std::to_string(id) + " appears twice");
    }

    // The parts come in a fixed order: id, class name, member count, all names, all type bytes,
    // the extra type information, the library id unless it is a system class, and then the values.
    // That is why the members are walked three times instead of once.
    void read_class(bool system) {
        const std::int32_t id = in_.i32("an object id");
        auto info = std::make_shared<ClassInfo>();
        info->system = system;
        info->name = in_.string("a class name");
        const std::int32_t count = in_.i32("a member count");
        // Every member takes at least a name length and a type byte.
        if (count < 0 || static_cast<size_t>(count) > in_.remaining() / 2) {
            fail("class " + quoted(info->name) + " claims " + std::to_string(count) +
                 " members, more than the stream holds");
        }
        // The check above bounds this allocation by the input: with 10 bytes left, at most 5
        // members pass.
        info->members.resize(static_cast<size_t>(count));
        for (MemberInfo& m : info->members) m.name = in_.string("a member name");
        for (MemberInfo& m : info->members) {
            const std::uint8_t b = in_.u8("a member type");
            if (b > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                fail("member " + quoted(m.name) + " of class " + quoted(info->name) + " has unknown type " +
                     std::to_string(b));
            }
            m.binary = static_cast<BinaryType>(b);
        }
        // Only four kinds carry extra information. Strings, plain objects, and object and string
        // arrays add no bytes here, so reading anything for them would shift all that follows.
        for (MemberInfo& m : info->members) {
            switch (m.binary) {
                case BinaryType::Primitive:
                case BinaryType::PrimitiveArray: {
                    const std::uint8_t p = in_.u8("a member's primitive type");
                    if (!valid_primitive(p)) {
                        fail("member " + quoted(m.name) + " of class " + quoted(info->name) +
                             " has unknown primitive type " + std::to_string(p));
                    }
                    m.primitive = static_cast<PrimitiveType>(p);
                    break;
                }
                case BinaryType::SystemClass: m.class_name = in_.string("a member's class name"); break;
                case BinaryType::Class:
                    m.class_name = in_.string("a member's class name");
                    // Read only to move past it; the id is not compared with the declared
                    // libraries.
                    in_.i32("a member's library id");
                    break;
                default: break;
            }
        }
        if (!system) {
            info->library_id = in_.i32("a class's library id");
            // resolve() looks this id up with at() and relies on it being present.
            if (!libraries_.count(info->library_id)) {
                fail("class " + quoted(info->name) + " names library " + std::to_string(info->library_id) +
                     ", which the stream has not declared before it");
            }
        }
        read_values(id, std::move(info));
    }

    void read_class_with_id() {
        const std::int32_t id = in_.i32("an object id");
        const std::int32_t metadata_id = in_.i32("a metadata id");
        const auto it = objects_.find(metadata_id);
        // get_if gives null for an Int32 array, so an id of the wrong kind is refused like an
        // unknown one.
        const auto* source = it == objects_.end() ? nullptr : std::get_if<ClassObject>(&it->second);
        if (!source) {
            fail("object " + std::to_string(id) + " takes its class from object " + std::to_string(metadata_id) +
                 ", which is not a class record read before it");
        }
        // Copies the shared pointer, so both objects use one ClassInfo. The new object can in turn
        // be the source for a later one.
        read_values(id, source->info);
    }

    void read_values(std::int32_t id, std::shared_ptr<const ClassInfo> info) {
        ClassObject object;
        object.values.reserve(info->members.size());
        for (const MemberInfo& m : info->members) {
            Value v;
            // A primitive lies bare in the stream, its kind known from the class; any other member
            // starts with a record type byte.
            if (m.binary == BinaryType::Primitive) {
                if (m.primitive == PrimitiveType::Int32) {
                    v.kind = Value::Kind::number;
                    v.number = in_.i32("an Int32 member");
                } else if (m.primitive == PrimitiveType::Boolean) {
                    const std::uint8_t b = in_.u8("a Boolean member");
                    if (b > 1) fail("member " + quoted(m.name) + " holds " + std::to_string(b) + ", not a Boolean");
                    v.kind = Value::Kind::boolean;
                    v.number = b;
                } else {
                    fail("member " + quoted(m.name) + " of class " + quoted(info->name) + " is a primitive of type " +
                         std::to_string(static_cast<int>(m.primitive)) + ", which a progress record does not use");
                }
            } else {
                const size_t at = in_.offset();
                const std::uint8_t r = in_.u8("a member value");
                if (r == static_cast<std::uint8_t>(RecordType::MemberReference)) {
                    v.kind = Value::Kind::reference;
                    v.number = in_.i32("a member reference");
                } else if (r == static_cast<std::uint8_t>(RecordType::ObjectNull)) {
                    v.kind = Value::Kind::null;
                } else {
                    fail("member " + quoted(m.name) + " of class " + quoted(info->name) + " holds record type " +
                         std::to_string(r) + " at byte " + std::to_string(at) + " where a reference or a null belongs");
                }
            }
            object.values.push_back(v);
        }
        // Moved only now, because the loop above still walks info->members.
        object.info = std::move(info);
        add_object(id, std::move(object));
    }

    void read_primitive_array() {
        const std::int32_t id = in_.i32("an object id");
        const std::int32_t length = in_.i32("an array length");
        const std::uint8_t type = in_.u8("an array's primitive type");
        if (type != static_cast<std::uint8_t>(PrimitiveType::Int32)) {
            fail("array " + std::to_string(id) + " holds primitives of type " + std::to_string(type) + ", not Int32");
        }
        // Each item takes four bytes, so with 10 bytes left a length of 2 passes and 3 is refused,
        // before any memory is reserved for it.
        if (length < 0 || static_cast<size_t>(length) > in_.remaining() / 4) {
            fail("array " + std::to_string(id) + " claims " + std::to_string(length) +
                 " Int32 items, more than the stream holds");
        }
        IntArray array;
        array.items.reserve(static_cast<size_t>(length));
        for (std::int32_t i = 0; i < length; ++i) array.items.push_back(in_.i32("an array item"));
        add_object(id, std::move(array));
    }

    template <class T>
    void add_object(std::int32_t id, T&& object) {
        // Ids are shared by class objects and arrays, and a repeat would make references
        // ambiguous.
        if (!objects_.emplace(id, std::forward<T>(object)).second) fail("object id " + std::to_string(id) + " appears twice");
    }

    // ---- from records to the progress record ----

    PlayerData resolve() const {
        // The header's root id is only a claim until here, as the object may stand anywhere in the
        // stream.
        const auto it = objects_.find(root_id_);
        if (it == objects_.end()) fail("the stream does not hold its root object " + std::to_string(root_id_));
        const auto* root = std::get_if<ClassObject>(&it->second);
        if (!root) fail("the root object " + std::to_string(root_id_) + " is not a class record");
        const ClassInfo& info = *root->info;
        // A class record that is not a system class names a library declared before it.
        const std::string* library = info.system ? nullptr : &libraries_.at(info.library_id);
        if (!library || info.name != kPlayerDataClass || *library != kLibraryName) {
            fail("the root object is of class " + quoted(info.name) + " in " +
                 (library ? quoted(*library) : std::string("the system library")) + ", not " +
                 std::string(kPlayerDataClass) + " in " + quoted(kLibraryName));
        }
        if (info.members.size() != kPlayerDataMembers.size()) {
            fail("class PlayerData has " + std::to_string(info.members.size()) + " members, not " +
                 std::to_string(kPlayerDataMembers.size()));
        }
        // The order counts as well as the names, since the values are picked by index below. Past
        // the four lists the index is shifted: member 6, warpSwitchesUnlocked, is checked against
        // entry 2 of kPlayerDataPrimitives, the Boolean.
        for (size_t i = 0; i < kPlayerDataMembers.size(); ++i) {
            const MemberInfo& m = info.members[i];
            if (m.name != kPlayerDataMembers[i]) {
                fail("member " + std::to_string(i + 1) + " of PlayerData is " + quoted(m.name) + ", not " +
                     quoted(kPlayerDataMembers[i]));
            }
            const bool is_list = i < static_cast<size_t>(kListMemberCount);
            const bool ok = is_list ? (m.binary == BinaryType::SystemClass && m.class_name == kIntListType)
                                    : (m.binary == BinaryType::Primitive &&
                                       m.primitive == kPlayerDataPrimitives[i - kListMemberCount]);
            if (!ok) {
                fail("member " + m.name + " of PlayerData is not " +
                     (is_list ? std::string("a list of Int32")
                              : std::string(kPlayerDataPrimitives[i - kListMemberCount] == PrimitiveType::Boolean
                                                ? "a Boolean"
                                                : "an Int32")));
            }
        }
        // The checks above settle what each value is: the first four are a reference or a null,
        // and the others hold their number or flag directly.
        const std::vector<Value>& v = root->values;
        PlayerData d;
        d.towersUsedToWin = list(v[0], "towersUsedToWin");
        d.strawberryGot = list(v[1], "strawberryGot");
        d.warpGot = list(v[2], "warpGot");
        d.easterGot = list(v[3], "easterGot");
        d.languageChosen = v[4].number;
        d.ancientUpdateCheck = v[5].number;
        d.warpSwitchesUnlocked = v[6].number != 0;
        d.towersBuild = v[7].number;
        d.winterLevelUnlocked = v[8].number;
        return d;
    }

    // Expects v to be a reference, as list() makes sure, so that v.number is an object id.
    const ClassObject& list_object(const Value& v, const char* member) const {
        const auto it = objects_.find(v.number);
        if (it == objects_.end()) {
            fail(std::string(member) + " refers to object " + std::to_string(v.number) + ", which the stream does not hold");
        }
        const auto* list = std::get_if<ClassObject>(&it->second);
        const ClassInfo* info = list ? list->info.get() : nullptr;
        // The null test comes first and the member count before the loop, which indexes
        // info->members by the positions of kListMembers.
        bool ok = info && info->system && info->name == kIntListType && info->members.size() == kListMembers.size();
        for (size_t i = 0; ok && i < kListMembers.size(); ++i) {
            const MemberInfo& m = info->members[i];
            // _items must be an Int32 array, _size and _version single Int32 values. The value of
            // _version is not used.
            ok = m.name == kListMembers[i] && m.primitive == PrimitiveType::Int32 &&
                 m.binary == (i == 0 ? BinaryType::PrimitiveArray : BinaryType::Primitive);
        }
        if (!ok) fail(std::string(member) + " refers to object " + std::to_string(v.number) + ", which is not a list of Int32");
        return *list;
    }

    // A null reference gives nullopt, which stays distinct from a list that is there but has no
    // items.
    std::optional<std::vector<int>> list(const Value& v, const char* member) const {
        if (v.kind == Value::Kind::null) return std::nullopt;
        const ClassObject& list = list_object(v, member);
        const Value& items_ref = list.values[0];
        const IntArray* items = nullptr;
        if (items_ref.kind == Value::Kind::reference) {
            const auto it = objects_.find(items_ref.number);
            if (it != objects_.end()) items = std::get_if<IntArray>(&it->second);
        }
        // A null _items, an unknown id and the id of a class object all end here.
        if (!items) fail(std::string("the items of ") + member + " are not an Int32 array of the stream");
        const std::int32_t size = list.values[1].number;
        // The array may be longer than the list: with 8 slots, a _size of 3 takes the first 3
        // items, 8 takes them all and 9 is refused.
        if (size < 0 || static_cast<size_t>(size) > items->items.size()) {
            fail(std::string(member) + " claims " + std::to_string(size) + " items but has room for " +
                 std::to_string(items->items.size()));
        }
        std::vector<int> out;
        // Keeps room for the whole stored array although only the used items are copied: 8 slots
        // with a _size of 3 give 3 items and a capacity of at least 8.
        out.reserve(items->items.size());
        out.assign(items->items.begin(), items->items.begin() + size);
        return out;
    }

    Cursor in_;
    std::int32_t root_id_ = 0;
    std::map<std::int32_t, std::string> libraries_;
    std::map<std::int32_t, std::variant<ClassObject, IntArray>> objects_;
};

}  // namespace

// The reader lives only for this call, so the bytes need not outlast it.
PlayerData read_player_data(std::span<const std::uint8_t> bytes) { return StreamReader(bytes).read(); }

}  // namespace qx
