/*
 * Checks how chat channel numbers are spread over a list of servers, how the next server is picked
 * in turn, and how addresses are stored. Channels count from 1 and go round the servers one by
 * one, while server indexes count from 0. Looking up a channel also makes its server the current
 * one, which later calls build on. Guild servers are kept in a list of their own.
 */
#include "Game/data/records/GPChatServerList.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

namespace {

// The texts end in the index of the server, which IndexOf reads back. EXPECT is used because the
// ASSERT macros return without a value and so do not compile in a function that returns one.
std::unique_ptr<GPChatServerList> MakeList(int servers) {
    auto list = std::make_unique<GPChatServerList>();
    for (int i = 0; i < servers; ++i) {
        EXPECT_EQ(list->AddChannelServer(("chat" + std::to_string(i)).c_str(), 9000 + i), 1);
    }
    return list;
}

// Skips the four letters of "chat" and reads the number after them. A null entry gives -1; a text
// without digits there makes stoi throw.
int IndexOf(const GPChatServerAddress* entry) {
    return entry == nullptr ? -1 : std::stoi(std::string(entry->GetText()).substr(4));
}

TEST(GPChatServerList, StartsWithItsInitialValues) {
    auto list = std::make_unique<GPChatServerList>();
    EXPECT_EQ(list->GetChannelServerCount(), 0);
    EXPECT_EQ(list->GetGuildServerCount(), 0);
    EXPECT_EQ(list->GetPreferredChannel(), 0);
    EXPECT_EQ(list->GetCurrentServer(), 0);
    EXPECT_EQ(list->GetRequestedChannel(), 0);
    EXPECT_EQ(list->GetChannelsPerServer(), 100);
    EXPECT_EQ(list->GetChatValue1(), 150);
    EXPECT_EQ(list->GetChatValue2(), 20);
    EXPECT_STREQ(list->GetGameServerAddress(), "");
    EXPECT_EQ(list->GetNextChannelServer(), nullptr);
    EXPECT_EQ(list->GetChannelServer(1), nullptr);
    EXPECT_EQ(list->GetGuildServer(1), nullptr);
}

TEST(GPChatServerList, RoundRobinStartsAtThePreferredChannel) {
    auto list = MakeList(3);
    EXPECT_EQ(list->GetNextChannelServer(), nullptr); // no preferred channel yet
    list->SetPreferredChannel(5);
    std::string picks;
    for (int i = 0; i < 5; ++i) {
        picks += std::to_string(IndexOf(list->GetNextChannelServer()));
    }
    // Channel 5 of 3 servers starts at index (5 - 1) % 3 = 1. The picks then go on to 2 and wrap
    // to 0.
    EXPECT_EQ(picks, "12012");

    // Refilled with fewer servers than the current index: the next pick wraps to 0, never past the end.
    list->ClearChannelServers();
    list->AddChannelServer("chat0", 1);
    list->AddChannelServer("chat1", 1);
    list->GetChannelServer(2); // current 1
    list->ClearChannelServers();
    list->AddChannelServer("chat0", 1);
    EXPECT_EQ(IndexOf(list->GetNextChannelServer()), 0);
}

TEST(GPChatServerList, ChannelNumbering) {
    auto list = MakeList(3);
    struct Case {
        int channel;
        bool valid;
        int group;
        int server; // -1: no server
    };
    // Three servers with 100 channels each make 1 to 300 valid. The server is (channel - 1) % 3
    // and the group (channel - 1) / 3 + 1, so 300 gives server 2 in group 100.
    const Case cases[] = {
        {1, true, 1, 0},     {3, true, 1, 2},         {4, true, 2, 0},
        {300, true, 100, 2}, {301, false, 0, -1},     {0, false, 0, -1},
        {-1, false, 0, -1},  {INT_MAX, false, 0, -1}, {INT_MIN, false, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(list->IsValidChannel(c.channel), c.valid) << c.channel;
        EXPECT_EQ(list->GetChannelGroup(c.channel), c.group) << c.channel;
        EXPECT_EQ(IndexOf(list->GetChannelServer(c.channel)), c.server) << c.channel;
        if (c.server >= 0) {
            EXPECT_EQ(list->GetCurrentServer(), c.server);
            EXPECT_TRUE(list->IsCurrentChannel(c.channel));
        }
    }
    list->GetChannelServer(4);
    // Channel 4 made server 0 current, so group 2 gives (2 - 1) * 3 + 0 + 1 = 4.
    EXPECT_EQ(list->GetChannelNumber(2), 4);
    EXPECT_FALSE(list->IsCurrentChannel(5));
    // Channel 7 was never looked up, but it lies on server 0 like channel 4. The check compares
    // servers, not channel numbers.
    EXPECT_TRUE(list->IsCurrentChannel(7));
    list->GetChannelServer(5);
    EXPECT_EQ(list->GetChannelNumber(1), 2);

    // A huge channel count does not overflow the bound.
    list->SetChannelsPerServer(INT_MAX);
    EXPECT_TRUE(list->IsValidChannel(INT_MAX));
    list->SetChannelsPerServer(0);
    EXPECT_FALSE(list->IsValidChannel(1));
}

TEST(GPChatServerList, GuildServersAndLimits) {
    auto list = std::make_unique<GPChatServerList>();
    for (int i = 0; i < GPChatServerList::kMaxServers; ++i) {
        ASSERT_EQ(list->AddChannelServer("c", 1), 1);
        ASSERT_EQ(list->AddGuildServer(("chat" + std::to_string(i)).c_str(), 2), 1);
    }
    EXPECT_EQ(list->AddChannelServer("c", 1), 0);
    EXPECT_EQ(list->AddGuildServer("c", 1), 0);
    EXPECT_EQ(list->GetChannelServerCount(), 50);
    // The guild list is emptied first, so that the null text below is refused for being null and
    // not because the list is full.
    list->ClearGuildServers();
    EXPECT_EQ(list->AddGuildServer(nullptr, 1), 0);
    EXPECT_EQ(list->AddChannelServer(nullptr, 1), 0);
    list->AddGuildServer("chat0", 1);
    list->AddGuildServer("chat1", 1);
    EXPECT_EQ(IndexOf(list->GetGuildServer(1)), 0);
    // Guild numbers also go round the servers: (4 - 1) % 2 = 1.
    EXPECT_EQ(IndexOf(list->GetGuildServer(4)), 1);
    EXPECT_EQ(list->GetGuildServer(0), nullptr);
    EXPECT_EQ(list->GetCurrentServer(), 0); // guild picks leave the channel server alone
}

TEST(GPChatServerAddress, TextIsCutTo99Characters) {
    GPChatServerAddress address;
    const std::string longText(120, 'a');
    EXPECT_EQ(address.Set(longText.c_str(), 7000), 1);
    EXPECT_EQ(std::string(address.GetText()), std::string(99, 'a'));
    EXPECT_EQ(address.GetPort(), 7000u);
    EXPECT_EQ(address.Set("host", 1), 1);
    EXPECT_STREQ(address.GetText(), "host");
    const char* bytes = address.GetText();
    // The rest of the buffer must be zero, not just the byte after "host", so nothing of the
    // longer text before it remains.
    for (int i = 4; i < GPChatServerAddress::kTextSize; ++i) {
        ASSERT_EQ(bytes[i], 0) << i;
    }
    // A null text is refused as a whole: the port stays 1 as well and does not become 2.
    EXPECT_EQ(address.Set(nullptr, 2), 0);
    EXPECT_STREQ(address.GetText(), "host");
    EXPECT_EQ(address.GetPort(), 1u);

    GPChatServerList list;
    EXPECT_EQ(list.SetGameServerAddress("10.0.0.1", 5555), 1);
    EXPECT_STREQ(list.GetGameServerAddress(), "10.0.0.1");
    EXPECT_EQ(list.GetGameServerPort(), 5555u);
}

} // namespace
