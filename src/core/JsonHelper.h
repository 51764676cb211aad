#pragma once
// JSON arrays read and written through a wrapper object {"array": [...]}, the form the promo box keeps.
// Elements convert through nlohmann's to_json / from_json for T. Malformed text or elements of another
// type throw nlohmann::json::exception.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace QuillonUtils {

class JsonHelper {
public:
    // Takes the bare array text, e.g. "[1,2]".
    template <typename T>
    static std::vector<T> ArrayFromClearJson(std::string_view json) {
        return JsonToArray<T>("{\"array\":" + std::string(json) + "}");
    }

    // Takes an already wrapped document.
    template <typename T>
    static std::vector<T> JsonToArray(std::string_view json) {
        return nlohmann::json::parse(json).at("array").get<std::vector<T>>();
    }

    template <typename T>
    static std::string ArrayToJson(const std::vector<T>& array) {
        nlohmann::json wrapper;
        wrapper["array"] = array;
        return wrapper.dump();
    }
};

}  // namespace QuillonUtils
