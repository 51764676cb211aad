#pragma once
// Reading the A/B document, which comes from the network and from the saved game: both are outside
// input, so parsing refuses deep nesting before any recursive work (the engine's JSON limit), and
// numbers are checked against the range of the parameter they go to.
#include <cstdint>
#include <string>
#include <string_view>

#include "abtest/ABTest.h"

namespace ABTestDocument {

// Throws nlohmann::json::exception on malformed text, std::runtime_error on nesting deeper than
// engine::JsonMaxDepth.
ABTest::Json Parse(std::string_view text);

// A JSON number truncated toward zero (2.9 gives 2, -2.9 gives -2). Throws ABTest::FormatError for
// anything but a number and std::out_of_range beyond the 32-bit range.
std::int32_t TruncatedInteger(const ABTest::Json& value, const std::string& key);
// A JSON number in single precision; the same errors, beyond the float range.
float SingleReal(const ABTest::Json& value, const std::string& key);
// A JSON boolean; ABTest::FormatError for anything else.
bool Boolean(const ABTest::Json& value, const std::string& key);

}  // namespace ABTestDocument
