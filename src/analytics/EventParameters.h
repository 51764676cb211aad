#pragma once
// An event's dictionary of parameters (a JSON object, in its order; null when there is none). A type of
// its own, so that a text never passes for a dictionary.
#include <nlohmann/json.hpp>

struct EventParameters {
    nlohmann::ordered_json values;
};
