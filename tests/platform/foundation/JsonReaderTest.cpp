#include "platform/foundation/JsonReader.h"

#include "bench/AllocationCounts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(JsonReaderTest, JsonDeeperThanAnyDocumentIsRefusedWithoutRecursion) {
    const auto arrays = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const auto objects = [](int depth) {
        std::string text;
        for (int i = 0; i < depth; ++i) {
            text += "{\"d\":";
        }
        return text + "1" + std::string(depth, '}');
    };
    // Only open containers count: more siblings than the depth limit, each one level deep, still read.
    const auto siblings = [](int count, const std::string& one) {
        std::string text = "[";
        for (int i = 0; i < count; ++i) {
            text += (i == 0 ? "" : ",") + one;
        }
        return text + "]";
    };
    const int limit = Platform::JsonReader::kMaxDepth;
    const struct {
        std::string text;
        bool parsed;
    } cases[] = {
        {R"({"a":[1,{"b":2}]})", true},
        {"3", true},
        {arrays(limit), true},
        {objects(limit), true},
        {arrays(limit + 1), false},
        {objects(limit + 1), false},
        {siblings(limit + 8, "[1]"), true},
        {siblings(limit + 8, R"({"k":1})"), true},
        {siblings(limit + 8, R"({"k":[]})"), true},
        // Deep enough to overflow the stack of any recursive copy, dump or destruction.
        {"{\"ret\":0,\"billno\":" + arrays(30000) + "}", false},
        {arrays(100000), false},
        // Unclosed nesting is no JSON either.
        {std::string(100000, '['), false},
        {"not json", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const nlohmann::json value = Platform::JsonReader::Parse(c.text);
        EXPECT_EQ(!value.is_discarded(), c.parsed) << c.text.substr(0, 40);
    }
}

TEST(JsonReaderTest, ARefusedTextCostsNoMoreThanItsSize) {
    // Past the first container too deep the parse ends: the rest of the text is never walked, so what the
    // reader builds stays below the size of what it was given.
    constexpr std::size_t depth = std::size_t{1} << 20;
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"arrays", std::string(depth, '[') + std::string(depth, ']')},
        {"objects",
         [] {
             std::string text;
             for (std::size_t i = 0; i < depth / 8; ++i) {
                 text += "{\"d\":[1,";
             }
             return text;
         }()},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = BenchAllocations::ThisThreadBytes();
        EXPECT_TRUE(Platform::JsonReader::Parse(c.text).is_discarded()) << c.name;
        EXPECT_LT(BenchAllocations::ThisThreadBytes() - before, c.text.size()) << c.name;
    }
}

} // namespace
