/*
 * Checks how the keyboard state maps game type codes to platform types, and how it keeps the edit
 * box rectangle and its show and hide counts. Both tests use the one shared instance, so state
 * carries over until Reset.
 */
#include "platform/ui/KeyboardState.h"

#include <gtest/gtest.h>

namespace {

using Platform::KeyboardState;

class KeyboardStateTest : public ::testing::Test {};

TEST_F(KeyboardStateTest, GameTypesMapToPlatformTypesAndUnknownCodesKeepTheCurrentOne) {
    struct Case {
        int gameType;
        long expected;
    };
    // Each step starts from the type the previous one left.
    const Case cases[] = {{3, KeyboardState::kTypeDecimalPad},   {7, KeyboardState::kTypeDecimalPad},
                          {1, KeyboardState::kTypeASCIICapable}, {-1, KeyboardState::kTypeASCIICapable},
                          {2, KeyboardState::kTypeDefault},      {3, KeyboardState::kTypeDecimalPad},
                          {0, KeyboardState::kTypeDefault}};
    KeyboardState& keyboard = KeyboardState::GetInstance();
    for (const Case& c : cases) {
        keyboard.SetGameKeyboardType(c.gameType);
        EXPECT_EQ(keyboard.GetKeyboardType(), c.expected) << "game type " << c.gameType;
    }
}

TEST_F(KeyboardStateTest, KeepsTheLastRectangleAndCountsShowsAndHides) {
    KeyboardState& keyboard = KeyboardState::GetInstance();
    keyboard.SetEditBoxRect(10, 20, 110, 60);
    keyboard.SetShown(true);
    keyboard.SetEditBoxRect(12, 22, 112, 62);
    keyboard.SetShown(false);
    keyboard.SetShown(true);
    EXPECT_EQ(keyboard.GetEditBoxRect().left, 12);
    EXPECT_EQ(keyboard.GetEditBoxRect().top, 22);
    EXPECT_EQ(keyboard.GetEditBoxRect().right, 112);
    EXPECT_EQ(keyboard.GetEditBoxRect().bottom, 62);
    EXPECT_TRUE(keyboard.IsShown());
    // Shown, hidden, shown again gives 2 and 1; these totals hold only if the counts began at
    // zero.
    EXPECT_EQ(keyboard.GetShowCount(), 2);
    EXPECT_EQ(keyboard.GetHideCount(), 1);
    keyboard.Reset();
    EXPECT_FALSE(keyboard.IsShown());
    EXPECT_EQ(keyboard.GetKeyboardType(), KeyboardState::kTypeDefault);
    EXPECT_EQ(keyboard.GetShowCount(), 0);
}

} // namespace
