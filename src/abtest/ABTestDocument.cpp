/*
 * Turns document text into JSON and single JSON values into typed parameters, throwing when the
 * kind or size is wrong. Both numeric readers pass through number(), which settles the kind, and
 * check the range themselves before narrowing.
 */
#include "abtest/ABTestDocument.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/JsonInput.h"

namespace ABTestDocument {
namespace {

double number(const ABTest::Json& value, const std::string& key, const char* kind) {
    if (!value.is_number()) throw ABTest::FormatError(key + " must be " + kind + ", not " + value.dump());
    return value.get<double>();
}

}  // namespace

ABTest::Json Parse(std::string_view text) {
    if (!engine::JsonNestingWithin(text)) {
        throw std::runtime_error("the document is nested deeper than " + std::to_string(engine::JsonMaxDepth) +
                                 " levels");
    }
    return ABTest::Json::parse(text);
}

std::int32_t TruncatedInteger(const ABTest::Json& value, const std::string& key) {
    const double truncated = std::trunc(number(value, key, "a number"));
    // Converting a double outside the target range is undefined, so the check precedes the cast.
    // Truncation comes first: 2147483647.9 still fits, 2147483648 throws.
    if (truncated < std::numeric_limits<std::int32_t>::min() || truncated > std::numeric_limits<std::int32_t>::max()) {
        throw std::out_of_range(key + " = " + value.dump() + " does not fit a 32-bit integer");
    }
    return static_cast<std::int32_t>(truncated);
}

float SingleReal(const ABTest::Json& value, const std::string& key) {
    const double real = number(value, key, "a number");
    // 1e39 throws here, while a tiny value such as 1e-50 passes and becomes 0.
    if (std::fabs(real) > std::numeric_limits<float>::max()) {
        throw std::out_of_range(key + " = " + value.dump() + " does not fit a float");
    }
    return static_cast<float>(real);
}

bool Boolean(const ABTest::Json& value, const std::string& key) {
    // The numbers 0 and 1 are refused too.
    if (!value.is_boolean()) throw ABTest::FormatError(key + " must be true or false, not " + value.dump());
    return value.get<bool>();
}

}  // namespace ABTestDocument
