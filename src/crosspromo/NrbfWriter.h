#pragma once
// Writes a stream of the .NET binary object format (MS-NRBF) record by record, as the .NET serializer
// lays it out: the header, libraries, classes with their member types, strings, references and arrays
// of structs, then the end mark. The caller writes each class's member values right after the class,
// in the order of its members, and keeps the object ids unique.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "crosspromo/NrbfFormat.h"

class NrbfWriter {
public:
    // A member's declared type: a 32-bit integer, a string, or a class of the runtime's own library.
    struct Member {
        std::string Name;
        Nrbf::BinaryType Type = Nrbf::BinaryType::Primitive;
        std::string SystemClassName;  // for BinaryType::SystemClass only
    };

    explicit NrbfWriter(std::int32_t rootId);

    void Library(std::int32_t id, std::string_view name);
    // A class of the runtime's own library when library is empty. Its members' types go with the first
    // object of the class; later objects of the same class and members only refer to them.
    void Class(std::int32_t id, std::string_view name, std::optional<std::int32_t> library,
               const std::vector<Member>& members);
    // An array of structs of a class of the runtime's library; the elements follow as classes.
    void StructArray(std::int32_t id, std::string_view elementClass, std::int32_t length);

    void Int32(std::int32_t value);
    void String(std::int32_t id, std::string_view utf8);
    void Reference(std::int32_t id);
    void Null();

    // The end mark and the whole stream.
    std::string Finish();

private:
    void byte(std::uint8_t value);
    void record(Nrbf::RecordType type);
    void lengthPrefixed(std::string_view utf8);

    std::string _bytes;
    // The first object of each class shape (name and member types), which the later ones refer to.
    std::map<std::string, std::int32_t> _metadata;
};
