/*
 * Builds the byte stream in one growing string: each public call appends its record at once, so
 * the order of calls is the order of the stream. The constructor writes the header first and
 * Finish must come last. Everything passes through byte, with integers low byte first and text
 * behind its byte length. The one thing remembered between calls is which class shapes were
 * already described, so that Class can shorten repeats.
 */
#include "crosspromo/NrbfWriter.h"

namespace {

constexpr std::int32_t kHeaderId = -1;
constexpr std::int32_t kMajorVersion = 1;
constexpr std::int32_t kMinorVersion = 0;

}  // namespace

NrbfWriter::NrbfWriter(std::int32_t rootId) {
    record(Nrbf::RecordType::SerializedStreamHeader);
    Int32(rootId);
    Int32(kHeaderId);
    Int32(kMajorVersion);
    Int32(kMinorVersion);
}

void NrbfWriter::Library(std::int32_t id, std::string_view name) {
    record(Nrbf::RecordType::BinaryLibrary);
    Int32(id);
    lengthPrefixed(name);
}

void NrbfWriter::Class(std::int32_t id, std::string_view name, std::optional<std::int32_t> library,
                       const std::vector<Member>& members) {
    // The key joins the class name with each member's name, type and class name, the zero bytes
    // keeping neighbouring names apart. A filled and an empty map of one class therefore count as
    // two shapes, as their member lists differ.
    std::string shape(name);
    for (const auto& member : members) {
        shape += '\0' + member.Name + '\0' + std::to_string(static_cast<int>(member.Type)) + member.SystemClassName;
    }
    // A known shape needs just the new id and the id of the object that first described it; the
    // member values still follow from the caller.
    if (const auto known = _metadata.find(shape); known != _metadata.end()) {
        record(Nrbf::RecordType::ClassWithId);
        Int32(id);
        Int32(known->second);
        return;
    }
    _metadata.emplace(shape, id);

    record(library ? Nrbf::RecordType::ClassWithMembersAndTypes : Nrbf::RecordType::SystemClassWithMembersAndTypes);
    Int32(id);
    lengthPrefixed(name);
    Int32(static_cast<std::int32_t>(members.size()));
    // All names come first, then all type bytes, then the extra type details, so three passes are
    // needed. A string member has no extra detail.
    for (const auto& member : members) lengthPrefixed(member.Name);
    for (const auto& member : members) byte(static_cast<std::uint8_t>(member.Type));
    for (const auto& member : members) {
        if (member.Type == Nrbf::BinaryType::Primitive) byte(static_cast<std::uint8_t>(Nrbf::PrimitiveType::Int32));
        if (member.Type == Nrbf::BinaryType::SystemClass) lengthPrefixed(member.SystemClassName);
    }
    if (library) Int32(*library);
}

void NrbfWriter::StructArray(std::int32_t id, std::string_view elementClass, std::int32_t length) {
    record(Nrbf::RecordType::BinaryArray);
    Int32(id);
    byte(static_cast<std::uint8_t>(Nrbf::BinaryArrayType::Single));
    Int32(1);  // rank
    Int32(length);
    byte(static_cast<std::uint8_t>(Nrbf::BinaryType::SystemClass));
    lengthPrefixed(elementClass);
}

void NrbfWriter::Int32(std::int32_t value) {
    // Shifting the unsigned bits is the same for negative numbers: 1 gives 01 00 00 00 and -1
    // gives FF FF FF FF.
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) byte(static_cast<std::uint8_t>(bits >> shift));
}

void NrbfWriter::String(std::int32_t id, std::string_view utf8) {
    record(Nrbf::RecordType::BinaryObjectString);
    Int32(id);
    lengthPrefixed(utf8);
}

void NrbfWriter::Reference(std::int32_t id) {
    record(Nrbf::RecordType::MemberReference);
    Int32(id);
}

void NrbfWriter::Null() { record(Nrbf::RecordType::ObjectNull); }

std::string NrbfWriter::Finish() {
    record(Nrbf::RecordType::MessageEnd);
    // Moves the buffer out, so the writer is spent after this.
    return std::move(_bytes);
}

void NrbfWriter::byte(std::uint8_t value) { _bytes.push_back(static_cast<char>(value)); }

void NrbfWriter::record(Nrbf::RecordType type) { byte(static_cast<std::uint8_t>(type)); }

// The length in bytes, seven bits at a time with the high bit marking that more follow.
void NrbfWriter::lengthPrefixed(std::string_view utf8) {
    auto length = static_cast<std::uint32_t>(utf8.size());
    while (length >= 0x80) {
        // A length of 300 gives AC, its low seven bits with the high bit set, and then 02. Lengths
        // below 128 skip the loop and take one byte.
        byte(static_cast<std::uint8_t>(length | 0x80));
        length >>= 7;
    }
    byte(static_cast<std::uint8_t>(length));
    _bytes.append(utf8);
}
