// The guild answers: lists and members in the guild data, the chat moved between channel and guild chat.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GPChatServerList.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/social/GCGuildData.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

class GuildAnswersTest : public OperationTest {};

// Builds a 1327 answer: the kind at byte 6, the number of guilds at byte 7, then 76 bytes for each
// guild with its name 2 bytes in. The second name therefore starts at 8 + 76 + 2 = 86. The count
// is a single byte, so at most 255 names fit.
PacketBuilder GuildList(int8_t kind, const std::vector<std::string>& names) {
    PacketBuilder list(1327, 8 + 76 * names.size());
    list.U8(6, static_cast<uint8_t>(kind)).U8(7, static_cast<uint8_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) {
        list.Text(8 + 76 * i + 2, names[i]);
    }
    return list;
}

// The list's entries are pairs keyed by guild name; the names come out in the list's own order,
// which the comparisons below rely on.
std::vector<std::string> GuildNames(const GCGuildData::GuildList& list) {
    std::vector<std::string> names;
    for (const auto& [name, guild] : list) {
        names.push_back(name);
    }
    return names;
}

TEST_F(GuildAnswersTest, JoiningAndLeavingMoveTheChatOnlyFromWhereItIs) {
    GCClientManager& clients = GCClientManager::GetInstance();
    ChatNetClient& chat = ChatNetClient::GetInstance();
    // The loop reaches through the sink without checking it again, so a missing one has to stop
    // the test here.
    ASSERT_NE(chat.GetEventSink(), nullptr);
    struct Case {
        PacketBuilder packet;
        uint32_t roomBefore;
        uint32_t roomAfter;
        bool moved;
    };
    // Room kind 3 is the channel chat and 4 the guild chat. Byte 42 of a 1309 tells whether the
    // user really joined: 1 does, 2 does not.
    const Case cases[] = {
        {PacketBuilder(1309, 43).Text(6, "Wolves").U8(42, 1), 3, 4, true},  // joined from channel chat
        {PacketBuilder(1309, 43).Text(6, "Wolves").U8(42, 2), 3, 3, false}, // not joined
        {PacketBuilder(1315, 10), 3, 3, false},                             // left while in channel chat
        {PacketBuilder(1315, 10), 4, 3, true},
        {PacketBuilder(1324, 10), 4, 3, true},
        {PacketBuilder(1324, 10), 3, 3, false},
    };
    uint32_t now = 5000;
    for (const Case& c : cases) {
        // The clock moves by 100 for each case, 5100 for the first, so a reconnect time equal to
        // now can only have been set by this case's answer.
        clients.SetTimeMs(now += 100);
        clients.SetChatRoomKind(c.roomBefore);
        // 9 and 1 are markers. A move clears the requested channel to 0 and sets the reconnect
        // time to the current clock; without a move both markers must survive.
        GPChatServerList::GetInstance().SetRequestedChannel(9);
        chat.GetEventSink()->SetReconnectTimeMs(1);
        ASSERT_TRUE(Deliver(c.packet));
        EXPECT_EQ(clients.GetChatRoomKind(), c.roomAfter);
        EXPECT_EQ(GPChatServerList::GetInstance().GetRequestedChannel(), c.moved ? 0 : 9);
        EXPECT_EQ(chat.GetEventSink()->GetReconnectTimeMs(), c.moved ? now : 1u);
    }
}

TEST_F(GuildAnswersTest, RecommendationsSkipGuildsAlreadyAskedFor) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    ASSERT_TRUE(Deliver(GuildList(2, {"Alpha", "Beta", "Gamma"})));
    EXPECT_EQ(GuildNames(guilds.GetSearchGuilds()), (std::vector<std::string>{"Alpha", "Beta", "Gamma"}));
    // Asking to join moves a guild out of the search results.
    ASSERT_TRUE(Deliver(GuildList(3, {"Beta"})));
    // Kind 3 fills the requested guilds, kind 2 the search results, and a guild is kept in only
    // one of them.
    EXPECT_EQ(GuildNames(guilds.GetRequestedGuilds()), (std::vector<std::string>{"Beta"}));
    EXPECT_EQ(GuildNames(guilds.GetSearchGuilds()), (std::vector<std::string>{"Alpha", "Gamma"}));
    ASSERT_TRUE(Deliver(GuildList(6, {"Beta", "Delta"})));
    EXPECT_TRUE((guilds.recommendRequested != 0));
    // Kind 6 replaces the search results with recommendations. Beta is left out because it is
    // still among the requested guilds, so Delta remains alone.
    EXPECT_EQ(GuildNames(guilds.GetSearchGuilds()), (std::vector<std::string>{"Delta"}));
    ASSERT_TRUE(Deliver(GuildList(5, {"Omega"})));
    EXPECT_EQ(GuildNames(guilds.GetSearchGuilds()), (std::vector<std::string>{"Delta"})) << "unknown kind";
    // A 1333 names one guild and takes it out of the requested ones.
    ASSERT_TRUE(Deliver(PacketBuilder(1333, 42).Text(6, "Beta")));
    EXPECT_TRUE(guilds.GetRequestedGuilds().empty());
}

TEST_F(GuildAnswersTest, GuildInformationMembersAndTheAttendanceReward) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    // 394 bytes come before the members, and each member takes 63.
    PacketBuilder info(1330, 394 + 63 * 2);
    // Byte 6 set to 1 marks the user's own guild. The guild record starts at byte 7 with the
    // index, its name lies 54 bytes further in, and byte 389 holds the number of members.
    info.U8(6, 1).U32(7, 812).Text(7 + 54, "Wolves").U8(389, 2).U32(390, 0);
    // The second member's name is at 394 + 63 + 27 = 484.
    info.Text(394 + 27, "Me").U8(394 + 17, 1).Text(394 + 63 + 27, "Other");
    ASSERT_TRUE(Deliver(info));
    EXPECT_EQ(m_user->GetGuildIndex(), 812u);
    EXPECT_EQ(guilds.GetMyGuild().GetName(), "Wolves");
    ASSERT_EQ(guilds.GetMyMembers().size(), 2u);

    ASSERT_TRUE(Deliver(PacketBuilder(1312, 43).Text(6, "Other").U8(42, 0)));
    // Byte 42 of the 1312 picks the member's state: 0 gives 3 and 1 gives 1.
    EXPECT_EQ(guilds.FindMyMember("Other")->GetState(), 3);
    ASSERT_TRUE(Deliver(PacketBuilder(1312, 43).Text(6, "Other").U8(42, 1)));
    EXPECT_EQ(guilds.FindMyMember("Other")->GetState(), 1);

    // The own member record is found by the user's name.
    GPUserName me("Me", 0);
    // The 1358 and 1361 built below carry no name, so the user must be called like a listed member
    // before they arrive.
    m_user->SetName(&me);
    ASSERT_TRUE(Deliver(PacketBuilder(1358, 10)));
    EXPECT_TRUE(guilds.FindMyMember("Me")->IsAttendedToday());
    ASSERT_TRUE(Deliver(PacketBuilder(1361, 24)));
    EXPECT_TRUE(guilds.FindMyMember("Me")->IsRewardPending()) << "both rewards 0: an error, nothing cleared";
    ASSERT_TRUE(Deliver(PacketBuilder(1361, 24).U32(8, 50)));
    EXPECT_FALSE(guilds.FindMyMember("Me")->IsRewardPending());

    // Visiting another guild keeps the own one.
    PacketBuilder visit(1330, 394 + 63);
    // Byte 6 is not set here, which sends the guild and its members to the visit data.
    visit.U32(7, 99).Text(7 + 54, "Bears").U8(389, 1).Text(394 + 27, "Bear");
    ASSERT_TRUE(Deliver(visit));
    EXPECT_EQ(guilds.GetVisitGuild().GetName(), "Bears");
    EXPECT_EQ(guilds.GetVisitMembers().size(), 1u);
    EXPECT_EQ(m_user->GetGuildIndex(), 812u);

    ASSERT_TRUE(Deliver(PacketBuilder(1315, 10)));
    // Leaving resets the index to 0, the value for no guild.
    EXPECT_EQ(m_user->GetGuildIndex(), 0u);
}

} // namespace
