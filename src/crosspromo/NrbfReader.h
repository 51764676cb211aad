#pragma once
// Reads a stream of the .NET binary object format (MS-NRBF) into its objects, without knowing their
// classes: the caller checks what it finds. The bytes come from outside, so every length is checked
// against what is left before anything is taken or allocated, inline objects nest at most MaxDepth deep,
// and any record outside what the cross-promotion record uses (see NrbfFormat.h) fails the read.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "crosspromo/NrbfFormat.h"

namespace Nrbf {

struct Reference {
    std::int32_t Id = 0;
};
// A member's or an element's value: null, a 32-bit integer, or an object of the stream (strings and
// objects written in place are stored by their id too).
using Value = std::variant<std::monostate, std::int32_t, Reference>;

struct ClassInfo {
    std::string Name;
    std::optional<std::string> Library;  // none for the runtime's own classes
    std::vector<std::string> MemberNames;
};

struct ClassObject {
    std::shared_ptr<const ClassInfo> Info;
    std::vector<Value> Values;  // in the order of Info->MemberNames

    // The value of the member of that name; null when the class has none.
    const Value* Member(std::string_view name) const;
};

struct ArrayObject {
    std::string ElementClass;
    std::vector<Value> Elements;
};

using Object = std::variant<std::string, ClassObject, ArrayObject>;

struct Graph {
    std::int32_t RootId = 0;
    std::unordered_map<std::int32_t, Object> Objects;
    // Every class the stream names: of its objects, of members' declared types, of arrays' elements.
    std::set<std::string> ClassNames;

    // What a value refers to, when it refers to an object of that kind.
    const std::string* String(const Value& value) const;
    const ClassObject* Class(const Value& value) const;
    const ArrayObject* Array(const Value& value) const;
};

}  // namespace Nrbf

class NrbfReader {
public:
    static constexpr int MaxDepth = 16;

    // The objects of the stream up to its end mark (bytes after it are not read, as by the .NET
    // serializer); nullopt with the reason when the bytes are not such a stream.
    static std::optional<Nrbf::Graph> Read(std::string_view bytes, std::string& problem);
};
