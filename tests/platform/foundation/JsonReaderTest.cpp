#include "platform/foundation/JsonReader.h"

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

} // namespace
