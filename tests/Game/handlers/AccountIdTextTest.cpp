// The account-id text: the messenger id, "_" and the platform digit, read back by stripping two characters.
#include "Game/handlers/QuenmarID.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AccountIdTextTest, WrittenAndReadBack) {
    struct Case {
        std::string id;
        int platform;
        std::string text;
    };
    const Case cases[] = {
        {"", 0, "_0"},         {"abc", 1, "abc_1"},
        {"a_b_", 2, "a_b__2"},                     // an underscore in the id is written unchanged
        {"9876", 9, "9876_9"}, {"id", 10, "id_:"}, // no range test: the character after '9'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(QuenmarID::ToString(c.id, static_cast<uint8_t>(c.platform)), c.text);
        const QuenmarID back(c.text);
        EXPECT_EQ(back.GetAccountID(), c.id);
        EXPECT_EQ(back.GetPlatform(), c.platform);
    }
}

} // namespace
