#include "Game/ui/triggers/TowerFriendPanel.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The index answers as the search of the list: the first entry of an id, whole ids only, any script.
TEST(TowerFriendPanelTest, TheIndexFindsTheEntryTheListSearchFinds) {
    Engine::ArrayOf<Game::OndriUserData> entries;
    for (const char* id : {"alpha", "\xEA\xB0\x80\xEB\x82\x98", "alpha", "beta", ""}) {
        Game::OndriUserData entry;
        entry.userId = id;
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
        const Game::OndriUserData* searched = Game::FindMessengerEntry(entries, c.accountId);
        EXPECT_EQ(index.Find(c.accountId), searched);
        ASSERT_EQ(searched != nullptr, c.nickname != nullptr);
        if (searched != nullptr) {
            EXPECT_EQ(searched->nickname, c.nickname);
        }
    }
}

} // namespace
