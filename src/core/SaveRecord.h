#pragma once
// What the header of a saved record needs, and no more: the JSON type by name only, the error of a form
// that cannot be taken in, and the reader's access to private fields. The readers and writers are in
// SaveJson.h, which the files that load or write a save include; a record's headers stay free of JSON.
#include <stdexcept>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

namespace SaveJson {

using Json = nlohmann::ordered_json;

class SaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Access {
    template <typename T, typename F>
    static void Fields(T& self, F&& field) {
        std::remove_const_t<T>::Fields(self, field);
    }
};

// Defined in SaveJson.h. A record with a form of its own writes its parts with Write and reads each
// member of object with ReadMember (a missing member leaves target as it was; a repair is noted).
template <typename T>
Json Write(const T& value);
template <typename T>
void ReadMember(const Json& object, const char* name, T& target);

}  // namespace SaveJson
