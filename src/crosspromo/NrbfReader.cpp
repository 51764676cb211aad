/*
 * Turns the byte stream into a Graph in one forward pass. Run takes the top-level records one by
 * one and passes them to value, which calls itself through classValues and array for whatever is
 * written inline. Objects are stored by id and linked by Reference values that are looked up only
 * later, through the Graph's accessors, so a reference may point ahead. Libraries and class
 * layouts, in contrast, must come before the record that uses them. A broken rule throws
 * Malformed, which ends the whole read.
 */
#include "crosspromo/NrbfReader.h"

namespace Nrbf {

// Names and values share their index. The result points into this object's Values, so it is valid
// only as long as they are.
const Value* ClassObject::Member(std::string_view name) const {
    for (std::size_t i = 0; i < Info->MemberNames.size(); ++i) {
        if (Info->MemberNames[i] == name) return &Values[i];
    }
    return nullptr;
}

namespace {

// Null covers three cases alike: the value is no reference, its id is not in the graph, or the
// object there is of another kind. A found pointer belongs to the graph.
template <typename T>
const T* referred(const Graph& graph, const Value& value) {
    const auto* reference = std::get_if<Reference>(&value);
    if (!reference) return nullptr;
    const auto found = graph.Objects.find(reference->Id);
    return found == graph.Objects.end() ? nullptr : std::get_if<T>(&found->second);
}

}  // namespace

const std::string* Graph::String(const Value& value) const { return referred<std::string>(*this, value); }
const ClassObject* Graph::Class(const Value& value) const { return referred<ClassObject>(*this, value); }
const ArrayObject* Graph::Array(const Value& value) const { return referred<ArrayObject>(*this, value); }

}  // namespace Nrbf

namespace {

using namespace Nrbf;

// Thrown inside the parser only; Read turns it into its problem text.
struct Malformed {
    const char* why;
};

// How a member's value is written: in place for a 32-bit integer, as a record for everything else.
struct MemberLayout {
    std::shared_ptr<const ClassInfo> Info;
    // One entry per member, in the order of Info->MemberNames.
    std::vector<bool> InPlaceInt32;
};

class Parser {
public:
    explicit Parser(std::string_view bytes) : _bytes(bytes) {}

    Graph Run() {
        if (recordType() != RecordType::SerializedStreamHeader) throw Malformed{"it does not start with a header"};
        _graph.RootId = int32();
        int32();  // the header id, which nothing refers to
        const auto major = int32();
        const auto minor = int32();
        if (major != 1 || minor != 0) throw Malformed{"its format version is not 1.0"};
        for (;;) {
            const auto type = recordType();
            if (type == RecordType::MessageEnd) break;
            // The returned value is dropped, since the object itself is already in the graph.
            // Depth 0 also makes value refuse records that only make sense inside an object.
            value(type, 0);
        }
        // Checked only after the end mark, because the root may be any of the objects read.
        if (!_graph.Objects.contains(_graph.RootId)) throw Malformed{"its root object is missing"};
        return std::move(_graph);
    }

private:
    void need(std::size_t count) const {
        // _position never passes the size, so this subtraction cannot wrap, whereas adding count
        // to _position could.
        if (_bytes.size() - _position < count) throw Malformed{"it is cut short"};
    }
    std::uint8_t byte() {
        need(1);
        return static_cast<std::uint8_t>(_bytes[_position++]);
    }
    std::int32_t int32() {
        need(4);
        std::uint32_t bits = 0;
        // The low byte comes first: 2C 01 00 00 gives 44 + 256 = 300. The bits are gathered
        // unsigned so that the top byte can be shifted into the sign bit.
        for (int shift = 0; shift < 32; shift += 8) bits |= std::uint32_t{byte()} << shift;
        return static_cast<std::int32_t>(bits);
    }
    RecordType recordType() { return static_cast<RecordType>(byte()); }
    // A count of things that each take at least one byte: never more than the bytes left.
    std::size_t count() {
        const auto n = int32();
        if (n < 0) throw Malformed{"a count is negative"};
        need(static_cast<std::size_t>(n));
        return static_cast<std::size_t>(n);
    }
    // Seven bits a byte, low bits first; a length fits in five bytes and 31 bits.
    std::string lengthPrefixed() {
        std::uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            const auto part = byte();
            // The fifth byte has room for 31 - 28 = 3 bits. The limit also rules out its
            // continuation bit, so the loop ends here at the latest. A shorter case: AC 02 gives
            // 44 + (2 << 7) = 300.
            if (shift == 28 && part > 0x07) throw Malformed{"a string length does not fit"};
            length |= std::uint32_t{part & 0x7fu} << shift;
            if (!(part & 0x80)) break;
        }
        need(length);
        std::string text(_bytes.substr(_position, length));
        _position += length;
        return text;
    }

    void store(std::int32_t id, Object object) {
        // emplace leaves an existing entry alone, so a repeated id is reported instead of
        // replacing the first object.
        if (!_graph.Objects.emplace(id, std::move(object)).second) throw Malformed{"two objects have one id"};
    }

    // One record in a member's or an element's place (or at the top of the stream, depth 0).
    Value value(RecordType type, int depth) {
        if (depth > NrbfReader::MaxDepth) throw Malformed{"its objects are nested too deep"};
        // A library comes just before the first class of it, which takes the place.
        while (type == RecordType::BinaryLibrary) {
            // The id gets its own statement because the order in which function arguments are
            // evaluated is not fixed, while the order of the bytes is.
            const auto id = int32();
            if (!_libraries.emplace(id, lengthPrefixed()).second) throw Malformed{"two libraries have one id"};
            // At the top level the library counts as a record of its own, and Run reads the next
            // one. Inside an object the place still needs its value, so the loop goes on to the
            // following record.
            if (depth == 0) return Value{};
            type = recordType();
        }
        switch (type) {
            case RecordType::ClassWithId: {
                const auto id = int32();
                // The second id names an earlier class record whose names and types apply here
                // again; only the values follow.
                const auto metadata = _layouts.find(int32());
                if (metadata == _layouts.end()) throw Malformed{"a class refers to members never described"};
                return classValues(id, metadata->second, depth);
            }
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: {
                const auto id = int32();
                auto layout = classLayout(type == RecordType::ClassWithMembersAndTypes);
                // Registered before the values are read, so that a member written inline can
                // already refer to this layout by id.
                _layouts[id] = layout;
                return classValues(id, layout, depth);
            }
            case RecordType::BinaryObjectString: {
                const auto id = int32();
                store(id, lengthPrefixed());
                return Reference{id};
            }
            case RecordType::BinaryArray: return array(depth);
            case RecordType::MemberPrimitiveTyped:
                if (depth == 0) break;
                if (static_cast<PrimitiveType>(byte()) != PrimitiveType::Int32) throw Malformed{"unknown value type"};
                return int32();
            case RecordType::MemberReference:
                if (depth == 0) break;
                return Reference{int32()};
            case RecordType::ObjectNull:
                if (depth == 0) break;
                return Value{};
            default: break;
        }
        throw Malformed{"it holds a record of a kind the record does not use"};
    }

    // The stream gives all names, then all type bytes, then the extra details of those types that
    // have any, and last the library id. That is why the types are collected first and walked in a
    // second loop.
    MemberLayout classLayout(bool withLibrary) {
        auto info = std::make_shared<ClassInfo>();
        info->Name = lengthPrefixed();
        _graph.ClassNames.insert(info->Name);
        const auto members = count();
        info->MemberNames.reserve(members);
        for (std::size_t i = 0; i < members; ++i) info->MemberNames.push_back(lengthPrefixed());
        std::vector<BinaryType> types;
        types.reserve(members);
        for (std::size_t i = 0; i < members; ++i) types.push_back(static_cast<BinaryType>(byte()));
        MemberLayout layout;
        layout.InPlaceInt32.reserve(members);
        for (const auto type : types) {
            switch (type) {
                case BinaryType::Primitive:
                    if (static_cast<PrimitiveType>(byte()) != PrimitiveType::Int32) {
                        throw Malformed{"a member is of a value type the record does not use"};
                    }
                    break;
                // The element type is not needed, but its byte must be consumed to keep the
                // position right.
                case BinaryType::PrimitiveArray: byte(); break;
                case BinaryType::SystemClass: _graph.ClassNames.insert(lengthPrefixed()); break;
                case BinaryType::Class:
                    _graph.ClassNames.insert(lengthPrefixed());
                    int32();
                    break;
                case BinaryType::String:
                case BinaryType::Object:
                case BinaryType::ObjectArray:
                case BinaryType::StringArray: break;
                default: throw Malformed{"a member type is unknown"};
            }
            layout.InPlaceInt32.push_back(type == BinaryType::Primitive);
        }
        if (withLibrary) {
            const auto library = _libraries.find(int32());
            if (library == _libraries.end()) throw Malformed{"a class names a library never described"};
            info->Library = library->second;
        }
        layout.Info = std::move(info);
        return layout;
    }

    // Inline members are read one level deeper and enter the graph before the object that holds
    // them. A top-level class has depth 0, so a record at depth 17 fails the read.
    Value classValues(std::int32_t id, const MemberLayout& layout, int depth) {
        ClassObject object{layout.Info, {}};
        object.Values.reserve(layout.InPlaceInt32.size());
        for (const bool inPlace : layout.InPlaceInt32) {
            object.Values.push_back(inPlace ? Value{int32()} : value(recordType(), depth + 1));
        }
        store(id, std::move(object));
        return Reference{id};
    }

    Value array(int depth) {
        const auto id = int32();
        // The || keeps the reading order: first the array kind, then the number of dimensions,
        // which must be 1.
        if (static_cast<BinaryArrayType>(byte()) != BinaryArrayType::Single || int32() != 1) {
            throw Malformed{"an array is not a plain list"};
        }
        // Structs, never null: each element takes at least a byte.
        const auto length = count();
        if (static_cast<BinaryType>(byte()) != BinaryType::SystemClass) {
            throw Malformed{"an array holds elements of a kind the record does not use"};
        }
        ArrayObject object{lengthPrefixed(), {}};
        _graph.ClassNames.insert(object.ElementClass);
        object.Elements.reserve(length);
        while (object.Elements.size() < length) {
            const auto type = recordType();
            if (type == RecordType::ObjectNullMultiple256 || type == RecordType::ObjectNullMultiple) {
                // One record can stand for a run of nulls. With a length of 5 and 2 elements read,
                // a run may cover at most 3; zero is refused as well.
                const std::int64_t nulls = type == RecordType::ObjectNullMultiple256 ? byte() : int32();
                if (nulls <= 0 || static_cast<std::size_t>(nulls) > length - object.Elements.size()) {
                    throw Malformed{"an array's nulls overflow"};
                }
                // New elements are default values, which for Value means null.
                object.Elements.resize(object.Elements.size() + static_cast<std::size_t>(nulls));
            } else {
                object.Elements.push_back(value(type, depth + 1));
            }
        }
        store(id, std::move(object));
        return Reference{id};
    }

    std::string_view _bytes;
    std::size_t _position = 0;
    Graph _graph;
    std::unordered_map<std::int32_t, std::string> _libraries;
    std::unordered_map<std::int32_t, MemberLayout> _layouts;
};

}  // namespace

// Only Malformed becomes a problem text; other exceptions, such as a failed allocation, pass
// through to the caller. On success problem is left empty.
std::optional<Graph> NrbfReader::Read(std::string_view bytes, std::string& problem) {
    problem.clear();
    try {
        return Parser(bytes).Run();
    } catch (const Malformed& malformed) {
        problem = malformed.why;
        return std::nullopt;
    }
}
