#pragma once
// The saved form of game records: compact JSON whose members follow the records' field order.
//
// A record lists its saved members once, in file order, through a static member template
//     static void Fields(auto& self, auto&& field) { field("Name", self.Name); ... }
// which serves both directions (a record with private fields befriends SaveJson::Access). A type whose
// saved form is not its fields provides Json ToJson() const and bool FromJson(const Json&) instead. The
// records' headers include only core/SaveRecord.h.
//
// Reading is lenient, so files of older and newer versions load: a member missing from the file keeps its
// default and unknown members are ignored here (NewerMembers keeps them for the next write). A member whose value has another type (a fraction for an
// integer, a record that is not an object) keeps its default, a wrong element of a list keeps the element's
// default in its place, and a number written as its decimal text is read from the text; each such repair is
// told to the ReadNotes in scope, so that the caller keeps the original file. Only a form that cannot be
// taken in at all raises SaveDataError.
#include <charconv>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveRecord.h"

namespace SaveJson {

// What reading had to repair, collected while an instance lives (one at a time, main thread). Reading
// with none alive repairs just the same, silently.
class ReadNotes {
public:
    struct Note {
        std::string member;   // "GameInfo._stageLevel[1]"
        std::string problem;  // "has the wrong type"
        bool wholeRecord;     // a whole record was lost (it was not an object)
    };

    ReadNotes();
    ~ReadNotes();
    ReadNotes(const ReadNotes&) = delete;
    ReadNotes& operator=(const ReadNotes&) = delete;

    const std::vector<Note>& Notes() const { return _notes; }

    // Called by the readers: the member being read, and a repair of it.
    static void Enter(std::string_view name);
    static void EnterElement(std::size_t index);
    static void Leave();
    static void Repaired(std::string_view problem, bool wholeRecord = false);

private:
    std::vector<Note> _notes;
    std::vector<std::string> _path;
    ReadNotes* _previous;
};

// Shortest text that reads back to the same value ("1", "1.1", "30", "1e+21"), so a float is not widened
// to 1.100000023841858 and an integral value carries no ".0". Non-finite values are written as null.
Json Number(double value);
Json Number(float value);

// The compact text of a document; invalid UTF-8 in strings is replaced rather than failing the save.
std::string Dump(const Json& document);

// The members of a file that a newer version wrote and this one does not know: those of file missing from
// known (what this version writes of what it read), at every depth where both hold an object, in the
// file's order. Empty when there are none.
Json NewerMembers(const Json& file, const Json& known);
// Puts them back into a document written now, each after the known members of its object, so that a
// game saved here and loaded by the newer version again has lost nothing.
void AddNewerMembers(Json& document, const Json& newer);

template <typename T>
concept CustomForm = requires(const T& value, T& target, const Json& json) {
    { value.ToJson() } -> std::same_as<Json>;
    { target.FromJson(json) } -> std::same_as<bool>;
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

template <typename T>
Json Write(const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        return Number(value);
    } else if constexpr (std::is_integral_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) array.push_back(Write(element));
        return array;
    } else if constexpr (CustomForm<T>) {
        return value.ToJson();
    } else {
        Json object = Json::object();
        Access::Fields(value, [&object](const char* name, const auto& field) { object[name] = Write(field); });
        return object;
    }
}

template <typename T>
constexpr bool IsRecord =
    !std::is_arithmetic_v<T> && !std::is_same_v<T, std::string> && !IsVector<T>::value && !CustomForm<T>;

// A number's decimal text, as a hand-edited file or another writer may give it.
template <typename F>
bool ReadNumberText(const Json& json, F& target) {
    if (!json.is_string()) return false;
    const auto& text = json.get_ref<const std::string&>();
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc{} || result.ptr != text.data() + text.size() || !std::isfinite(value)) return false;
    target = static_cast<F>(value);
    return true;
}

template <typename T>
bool Read(const Json& json, T& target);

// Reads one member or element; a value of the wrong type is told to the notes and leaves target as it was.
template <typename T>
void ReadRepairing(const Json& json, T& target) {
    if (Read(json, target)) return;
    if constexpr (std::is_floating_point_v<T>) {
        if (ReadNumberText(json, target)) {
            ReadNotes::Repaired("is a number written as text");
            return;
        }
    }
    ReadNotes::Repaired(IsRecord<T> ? "is not an object" : "has the wrong type", IsRecord<T>);
}

// Fills target from json; false (target untouched) when json does not have target's type.
template <typename T>
bool Read(const Json& json, T& target) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) return false;
        target = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            const auto value = json.get<std::uint64_t>();
            if (!std::in_range<T>(value)) return false;
            target = static_cast<T>(value);
        } else if (json.is_number_integer()) {
            const auto value = json.get<std::int64_t>();
            if (!std::in_range<T>(value)) return false;
            target = static_cast<T>(value);
        } else {
            return false;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) return false;
        const double value = json.get<double>();
        // Beyond the type's range the conversion is undefined; such a number is as good as a wrong type.
        if (!std::isfinite(value) || std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return false;
        target = static_cast<T>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        target = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        T elements(json.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            ReadNotes::EnterElement(i);
            ReadRepairing(json[i], elements[i]);
            ReadNotes::Leave();
        }
        target = std::move(elements);
    } else if constexpr (CustomForm<T>) {
        return target.FromJson(json);
    } else {
        if (!json.is_object()) return false;
        Access::Fields(target, [&json](const char* name, auto& field) { ReadMember(json, name, field); });
    }
    return true;
}

template <typename T>
void ReadMember(const Json& object, const char* name, T& target) {
    const auto member = object.find(name);
    if (member == object.end()) return;
    ReadNotes::Enter(name);
    ReadRepairing(*member, target);
    ReadNotes::Leave();
}

}  // namespace SaveJson
