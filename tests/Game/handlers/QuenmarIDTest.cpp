#include "Game/handlers/QuenmarID.h"

#include <gtest/gtest.h>

namespace {

TEST(QuenmarIDTest, TextFormBothWays) {
    struct Case {
        const char* text;
        const char* accountID;
        int platform;
    };
    const Case cases[] = {
        {"12345_1", "12345", 1},
        {"_7", "", 7},
        {"x5", "", 5}, // the first of two characters counts as the separator
        {"ab_c", "ab", 'c' - '0'},
        {"a_/", "a", 255}, // below '0' wraps
        {"7", "", 0},      // too short for a separator and a digit
        {"", "", 0},
    };
    for (const Case& c : cases) {
        const QuenmarID id(c.text);
        EXPECT_EQ(id.GetAccountID(), c.accountID) << c.text;
        EXPECT_EQ(id.GetPlatform(), c.platform) << c.text;
    }
    EXPECT_EQ(QuenmarID::ToString("12345", 1), "12345_1");
    EXPECT_EQ(QuenmarID("12345_1").ToString(), "12345_1");
    EXPECT_EQ(QuenmarID::ToString("", 7), "_7");
}

} // namespace
