#pragma once
// What the header of a saved record needs, and no more: the JSON type by name only (for the members a
// newer version wrote), the reader and writer by name, and their access to private fields. The readers
// and writers are in SaveJson.h, which the files that load or write a save include; a record's headers
// stay free of JSON.
#include <cstddef>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace SaveJson {

using Json = nlohmann::ordered_json;

class TextReader;
class TextWriter;

struct Access {
    template <typename T, typename F>
    static void Fields(T& self, F&& field) {
        std::remove_const_t<T>::Fields(self, field);
    }
};

// Defined in SaveJson.h. A record with a form of its own writes its parts with WriteText and reads each
// member of its object with ReadMember (a member's value of the wrong type leaves target as it was; a
// repair is noted); newer collects the members a newer version wrote (null where none are kept).
template <typename T>
void WriteText(TextWriter& out, const T& value, const Json* newer = nullptr);
// order is the member's place among its record's own (the order the repairs are told in).
template <typename T>
void ReadMember(TextReader& in, const char* name, std::size_t order, T& target, Json* newer);
// The member name at order is read again (the file repeats it): what its earlier reading noted goes.
void ReadAgain(const char* name, std::size_t order);
// Reads the members of an object: member(name) reads each one it knows and says so; the others are kept
// in newer, or dropped where it is null.
template <typename F>
void ReadMembers(TextReader& in, Json* newer, F&& member);

}  // namespace SaveJson
