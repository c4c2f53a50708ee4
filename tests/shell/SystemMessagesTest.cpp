/*
 * Checks the path of a system message from the shell to the game: a push queues it on the main
 * queue, and a drain hands it to the game, which notes the strings and the thread. Nothing may
 * arrive before the drain, and the order of posting is kept, also for posts from another thread.
 */
#include "tests/shell/ShellFixture.h"

#include "platform/foundation/MainQueue.h"
#include "shell/SystemMessages.h"

namespace ShellTests {
namespace {

using SystemMessagesTest = ShellTest;

TEST_F(SystemMessagesTest, ValuesReachTheGameAsTheRulesSay) {
    // This text has its own storage, so its address differs from that of kEmptyValue. It has to
    // arrive as empty text, whereas null and kEmptyValue arrive as two blanks.
    const std::string madeEmpty;
    const struct {
        const char* name;
        const char* key;
        const char* subkey;
        const char* value;
        NotingGame::Message expected;
    } cases[] = {
        {"null value", "K", "S", nullptr, {"K", "S", "  ", true}},
        {"shared empty value", "K", "S", Shell::kEmptyValue, {"K", "S", "  ", true}},
        {"empty text made at run time", "K", "S", madeEmpty.c_str(), {"K", "S", "", true}},
        {"plain value", "OndriUserData", "UserID", "u-1", {"OndriUserData", "UserID", "u-1", true}},
        {"blanks kept", "K", "", " a ", {"K", "", " a ", true}},
        {"utf-8 unchanged", "K", "S", "界面打开", {"K", "S", "界面打开", true}},
        {"null key and subkey", nullptr, nullptr, "v", {"", "", "v", true}},
        {"shared empty subkey", "K", Shell::kEmptyValue, "v", {"K", "", "v", true}},
    };
    for (const auto& c : cases) {
        Shell::PushSystemMessage(c.key, c.subkey, c.value);
    }
    // A post returns before delivery, even on the main thread.
    EXPECT_TRUE(m_game.messages.empty());
    Drain();
    ASSERT_EQ(m_game.messages.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(m_game.messages[i], cases[i].expected) << cases[i].name;
    }
}

// Lists get no substitution: an empty entry stays empty and two blanks stay two blanks. An empty
// list is still delivered, as a message with no values.
TEST_F(SystemMessagesTest, ManyValuesArriveInOrderUnchanged) {
    Shell::PushSystemMessageManyValue("SendCorraInfoToNative", "", {"a", "", "  ", "c", "界"});
    Shell::PushSystemMessageManyValue("DeviceInfo", nullptr, {});
    EXPECT_TRUE(m_game.manyValues.empty());
    Drain();
    ASSERT_EQ(m_game.manyValues.size(), 2u);
    EXPECT_EQ(m_game.manyValues[0].first, "SendCorraInfoToNative");
    EXPECT_EQ(m_game.manyValues[0].second, (std::vector<std::string>{"a", "", "  ", "c", "界"}));
    EXPECT_EQ(m_game.manyValues[1].first, "DeviceInfo");
    EXPECT_TRUE(m_game.manyValues[1].second.empty());
}

TEST_F(SystemMessagesTest, PostsFromOtherThreadsArriveOnTheMainThreadInOrder) {
    std::thread poster([] {
        for (int i = 0; i < 50; ++i) {
            const std::string value = std::to_string(i);
            // The string dies at the end of each turn, long before the drain, so the values
            // checked below survive only if the post keeps its own text.
            Shell::PushSystemMessage("Seq", "", value.c_str());
        }
    });
    // Joining first puts all 50 posts in the queue before it is drained; otherwise the count would
    // depend on timing.
    poster.join();
    Drain();
    ASSERT_EQ(m_game.messages.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(m_game.messages[i].value, std::to_string(i));
        EXPECT_TRUE(m_game.messages[i].onMainThread);
    }
}

} // namespace
} // namespace ShellTests
