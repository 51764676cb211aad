#pragma once
// The saved form of game records: compact JSON whose members follow the records' field order.
//
// A record lists its saved members once, in file order, through a static member template
//     static void Fields(auto& self, auto&& field) { field("Name", self.Name); ... }
// which serves both directions (a record with private fields befriends SaveJson::Access). A type whose
// saved form is not its fields provides Json ToJson() const and bool FromJson(const Json&) instead.
//
// Reading is lenient, so files of older and newer versions load: a member missing from the file keeps its
// default, unknown members are ignored, and a member whose value has another type (a string for a number,
// a fraction for an integer, any wrong element in a list) is treated as missing. Only a form that cannot be
// taken in at all raises SaveDataError.
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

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

// Shortest text that reads back to the same value ("1", "1.1", "30", "1e+21"), so a float is not widened
// to 1.100000023841858 and an integral value carries no ".0". Non-finite values are written as null.
Json Number(double value);
Json Number(float value);

// The compact text of a document; invalid UTF-8 in strings is replaced rather than failing the save.
std::string Dump(const Json& document);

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
        target = static_cast<T>(json.get<double>());
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) return false;
        target = json.get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return false;
        T elements(json.size());
        for (std::size_t i = 0; i < elements.size(); ++i) {
            if (!Read(json[i], elements[i])) return false;
        }
        target = std::move(elements);
    } else if constexpr (CustomForm<T>) {
        return target.FromJson(json);
    } else {
        if (!json.is_object()) return false;
        Access::Fields(target, [&json](const char* name, auto& field) {
            if (const auto member = json.find(name); member != json.end()) Read(*member, field);
        });
    }
    return true;
}

}  // namespace SaveJson
