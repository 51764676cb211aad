/*
 * Checks that string arrays survive the trip through the wrapper object, that bare arrays parse
 * too, that bad text throws to the caller, and that the last-element helper rejects an empty
 * vector.
 */
#include "core/JsonHelper.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/ListExtension.h"

using QuillonUtils::JsonHelper;

namespace {

TEST(JsonHelper, ArraysTravelInsideTheArrayWrapper) {
    const std::vector<std::string> names = {"a", "b \"quoted\"", "ünï"};
    const std::string wrapped = JsonHelper::ArrayToJson(names);
    EXPECT_EQ(wrapped, R"({"array":["a","b \"quoted\"","ünï"]})");
    EXPECT_EQ(JsonHelper::JsonToArray<std::string>(wrapped), names);
    EXPECT_EQ(JsonHelper::ArrayFromClearJson<int>("[3, 1, 2]"), (std::vector<int>{3, 1, 2}));
    EXPECT_TRUE(JsonHelper::ArrayFromClearJson<int>("[]").empty());
}

TEST(JsonHelper, MalformedTextThrows) {
    EXPECT_THROW(JsonHelper::ArrayFromClearJson<int>("[1,"), nlohmann::json::exception);
    // This text is valid JSON and still throws, because the "array" member is absent; the case
    // above fails in parsing, the one below in turning "x" into an int.
    EXPECT_THROW(JsonHelper::JsonToArray<int>(R"({"list":[1]})"), nlohmann::json::exception);
    EXPECT_THROW(JsonHelper::ArrayFromClearJson<int>(R"(["x"])"), nlohmann::json::exception);
}

TEST(ListExtension, BackIsTheLastElementAndAnEmptyListThrows) {
    EXPECT_EQ(ListExtension::Back(std::vector<int>{4, 5, 6}), 6);
    EXPECT_THROW(ListExtension::Back(std::vector<int>{}), std::out_of_range);
}

}  // namespace
