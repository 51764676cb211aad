#pragma once
// Every JSON document the game reads from outside (the save, the settings, the balance asset, the
// deployment and cipher files, downloaded documents) goes through ParseJson. Copying, comparing, writing
// and destroying a JSON value all recurse over its nesting, so a hostile file nested a hundred thousand
// deep would overflow the stack long after the parse succeeded. The nesting is therefore counted on the
// raw text, before anything is built, and a document deeper than the limit is refused as unreadable.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Far deeper than anything the game writes or reads (the save nests five levels), far shallower than
// what would strain the stack.
inline constexpr int JsonMaxDepth = 64;

// True when no array or object in text lies more than limit levels deep. Brackets inside strings do not
// count. Only scans: for text that is not JSON the answer covers what a parser would get to before it
// stops.
bool JsonNestingWithin(std::string_view text, int limit = JsonMaxDepth);

// The document, or nullopt with why set to a short reason ("it is not JSON", "it is nested deeper than 64
// levels").
template <typename Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string& why) {
    if (!JsonNestingWithin(text)) {
        why = "it is nested deeper than " + std::to_string(JsonMaxDepth) + " levels";
        return std::nullopt;
    }
    auto document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        why = "it is not JSON";
        return std::nullopt;
    }
    return document;
}

}  // namespace engine
