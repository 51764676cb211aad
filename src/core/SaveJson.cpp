#include "core/SaveJson.h"

#include <charconv>
#include <cmath>

namespace SaveJson {
namespace {

template <typename F>
Json shortestNumber(F value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return Json::parse(buffer, result.ptr);
}

}  // namespace

Json Number(double value) { return shortestNumber(value); }
Json Number(float value) { return shortestNumber(value); }

std::string Dump(const Json& document) { return document.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace SaveJson
