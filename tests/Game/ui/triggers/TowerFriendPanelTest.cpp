/*
 * Fills a list with entries whose ids include a repeat and an empty one, builds the index over the
 * finished list, and checks that lookups return the first exact match or null.
 */
#include "Game/ui/triggers/TowerFriendPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The index finds the first entry of an id, whole ids only, any script.
TEST(TowerFriendPanelTest, TheIndexFindsTheFirstEntryOfAnId) {
    Engine::ArrayOf<Game::OndriUserData> entries;
    for (const char* id : {"alpha", "\xEA\xB0\x80\xEB\x82\x98", "alpha", "beta", ""}) {
        Game::OndriUserData entry;
        entry.userId = id;
        // Taken before the push, so the nickname is the entry's position: "alpha" sits at 0 and 2,
        // and expecting "0" proves that the earlier one wins.
        entry.nickname = std::to_string(entries.count);
        entries.PushBack(entry);
    }
    const Game::MessengerEntryIndex index(entries);
    struct Case {
        const char* accountId;
        const char* nickname; // null: no entry
    };
    const Case cases[] = {{"alpha", "0"},     {"\xEA\xB0\x80\xEB\x82\x98", "1"},
                          {"beta", "3"},      {"", "4"},
                          {"alph", nullptr},  {"alpha ", nullptr},
                          {"ALPHA", nullptr}, {"gamma", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accountId);
        const Game::OndriUserData* found = index.Find(c.accountId);
        ASSERT_EQ(found != nullptr, c.nickname != nullptr);
        if (found != nullptr) {
            EXPECT_EQ(found->nickname, c.nickname);
        }
    }
}

} // namespace
