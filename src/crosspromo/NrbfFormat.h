#pragma once
// The numbers of the .NET binary object format (MS-NRBF) that the cross-promotion record uses. Only what
// the record holds is here: classes, strings, references, nulls, arrays of structs and 32-bit integers.
#include <cstdint>

namespace Nrbf {

enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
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

enum class PrimitiveType : std::uint8_t { Int32 = 8 };

enum class BinaryArrayType : std::uint8_t { Single = 0 };

}  // namespace Nrbf
