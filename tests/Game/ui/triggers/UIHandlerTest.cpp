/*
 * Checks two sides of UIHandler: how SplitActionLines cuts an action text into lines, and what
 * state the handler's fields hold after construction and after Reset(). The first test needs no
 * handler, since the split is static; the second dirties the fields by hand before resetting them.
 */
#include "Game/ui/triggers/UIHandler.h"

#include "Game/manager/GameManager.h"
#include "engine/ui/UINode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Game::UIHandler;

// Copies the engine array into a std::vector, so that EXPECT_EQ can compare it with the expected
// lines.
std::vector<std::string> Split(const std::string& text) {
    const Engine::ArrayOf<std::string> lines = UIHandler::SplitActionLines(text);
    std::vector<std::string> result;
    for (uint32_t i = 0; i < lines.count; ++i) {
        result.push_back(lines[i]);
    }
    return result;
}

TEST(UIHandlerTest, ActionTextsSplitAtCRLFOnlyAndStopBeforeAChainedCommand) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // A piece that starts with '&' ends the split and drops the rest, while "a&b" stays whole. A
    // closing CRLF yields one more, empty line. The last row passes its length, 6, because a plain
    // literal would end at the NUL.
    const Case cases[] = {
        {"", {}},
        {"whole text", {"whole text"}},
        {"a\r\nb", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\r\n", {"a", ""}},
        {"\r\n", {"", ""}},
        {"&next", {}},
        {"a\r\n&next\r\nc", {"a"}},
        {"a&b\r\nc", {"a&b", "c"}},
        {"a\nb", {"a\nb"}},
        {"a\rb\n\rc", {"a\rb\n\rc"}},
        {" a \r\n b ", {" a ", " b "}},
        {std::string("a\0b\r\nc", 6), {std::string("a\0b", 3), "c"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.text), c.lines) << c.text;
    }
}

TEST(UIHandlerTest, ConstructionAndResetRestoreTheDefaults) {
    UIHandler handler;
    EXPECT_EQ(handler.gameManager, &Game::GameManager::GetInstance());
    EXPECT_EQ(handler.heroBookLevel, 30);
    handler.loginBusy = 1;
    handler.logoutPending = 1;
    handler.guestTestChosen = 1;
    handler.guestBusy = 1;
    handler.heroBookLevel = 40;
    handler.heroBookEnchant = 5;
    handler.heroBookHeroID = 77;
    handler.channelInputPending = 1;
    handler.heroBookNode.Create();
    // The weak pointer doesn't keep the node alive, so it shows whether Reset() really released
    // it.
    Engine::WeakPointerTo<Game::UINode> page = handler.heroBookNode;
    handler.Reset();
    // Reset() clears this pointer, although construction had set it.
    EXPECT_EQ(handler.gameManager, nullptr);
    EXPECT_EQ(handler.loginBusy + handler.logoutPending + handler.guestTestChosen + handler.guestBusy, 0);
    EXPECT_EQ(handler.heroBookLevel, 30);
    EXPECT_EQ(handler.heroBookEnchant, 0);
    EXPECT_EQ(handler.heroBookHeroID, 0u);
    EXPECT_EQ(handler.channelInputPending, 0);
    EXPECT_FALSE(handler.heroBookNode);
    EXPECT_FALSE(page);
    EXPECT_FALSE(handler.selectionEffect);
}

} // namespace
