// Answers that only keep state: the friend request sent to a searched player, invitation rewards and
// friend refusals, the siege season timer, the guild join state and settings, the fame exchange.
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/social/GCGuildData.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

// Delivers answers whose effect is seen in stored state and not on a screen: friend records,
// reward flags, timers, guild values, fame and the last battle's result. Each test seeds the state
// through the manager, the user or a singleton, sends one or more packets through the fixture's
// Deliver and reads the same state back. Seeds differ from the expected outcome where a clear or a
// replacement has to show. Several answers carry little more than a code or a name, so what the
// client remembered beforehand decides what they change.
class AnswerStateTest : public OperationTest {};

TEST_F(AnswerStateTest, ARequestToTheSearchedPlayerKeepsWhatTheSearchShowed) {
    Game::Friend& state = m_manager.GetFriendState();
    // The answer brings back just a user id, so the nickname, level and hero of the new record
    // have to come from this remembered search result.
    state.searchedPlayer.userId = U"seek-1";
    state.searchedPlayer.account = "Seeker";
    state.searchedPlayer.level = 33;
    state.searchedPlayer.flags = 1;
    state.searchedPlayer.values[0] = 4;
    state.searchedPlayer.values[1] = kHeroA;
    // A negative number kept in an unsigned word; the check at the end casts it back to get -30.
    state.searchedPlayer.values[2] = static_cast<uint32_t>(-30);

    // Another player than the one searched leaves the sent list as it was.
    ASSERT_TRUE(Deliver(PacketBuilder(2921, 42).Text(6, "other")));
    auto& sent = FriendRecordStore::GetInstance().GetKind4Entries();
    EXPECT_TRUE(sent.empty());

    ASSERT_TRUE(Deliver(PacketBuilder(2921, 42).Text(6, "seek-1")));
    // Asserted before the lookup below, because operator[] on a missing key would insert an empty
    // entry and hide the failure.
    ASSERT_EQ(sent.count("seek-1"), 1u);
    GCPacketDataFriend record;
    record.SetData(&sent["seek-1"]);
    EXPECT_EQ(record.GetName(), "seek-1");
    EXPECT_EQ(record.GetNickname(), "Seeker");
    EXPECT_EQ(record.GetRelationState(), 4);
    EXPECT_EQ(record.GetKind(), 0);
    EXPECT_EQ(record.GetLevel(), 33u);
    EXPECT_EQ(record.GetPictureFlags(), 1u);
    EXPECT_EQ(record.GetArenaGrade(), 4);
    EXPECT_EQ(record.GetHeroTemplateID(), kHeroA);
    EXPECT_EQ(static_cast<int32_t>(record.GetData()->GetU32At127()), -30);
}

TEST_F(AnswerStateTest, InvitationRewardsAndFriendRefusals) {
    uint8_t* flags = m_user->GetInviteRewardFlags();
    ASSERT_TRUE(Deliver(PacketBuilder(2967, 8).U16(6, 2)));
    // There are five flags, indexes 0 to 4. 5 is the first index past the end and 0xFFFF is 65535,
    // or -1 if read as signed; neither may write anything, so flag 2 from the first packet stays
    // the one that is set.
    ASSERT_TRUE(Deliver(PacketBuilder(2967, 8).U16(6, 5)));
    ASSERT_TRUE(Deliver(PacketBuilder(2967, 8).U16(6, 0xFFFF)));
    EXPECT_EQ(std::vector<int>(flags, flags + GCLocalUser::kInviteFlagCount),
              (std::vector<int>{0, 0, 1, 0, 0}));

    Game::Friend& state = m_manager.GetFriendState();
    ASSERT_TRUE(Deliver(PacketBuilder(2965, 10).U32(6, 117)));
    EXPECT_EQ(state.lastResult, 117);
    EXPECT_EQ(state.resultCount, 1);
}

TEST_F(AnswerStateTest, TheSiegeSeasonTimerFollowsAnotherCastlesRankingAndTheMainScreen) {
    Game::SiegeInfo& siege = m_manager.GetSiegeInfo();
    // This value is compared with the word at 7 in the 1367 answer: 3 is the own castle and leaves
    // the timer at 0, 5 is another one and starts it.
    siege.ownCastleLevel = 3;
    // The own castle's ranking leaves the timer; another castle's current season sets it.
    ASSERT_TRUE(Deliver(PacketBuilder(1367, 16).U8(6, 1).U32(7, 3).U32(11, 9)));
    EXPECT_EQ(m_manager.GetTimerRemaining(5), 0.0);
    ASSERT_TRUE(Deliver(PacketBuilder(1367, 16).U8(6, 1).U32(7, 5).U32(11, 9)));
    // The answer counts in minutes and the timer in seconds: 9 * 60 = 540.
    EXPECT_NEAR(m_manager.GetTimerRemaining(5), 540.0, 1e-6);
    EXPECT_EQ(siege.prevSeasonCastle, 5u);

    // The main screen's answer needs the village; it renews the timer and ends the village's request.
    PacketBuilder main(1370, 21);
    // 2 minutes, so a renewed timer reads 120 and can be told from the 540 still running.
    main.U32(16, 2);
    ASSERT_TRUE(Deliver(main));
    // No village has been set yet, so the answer is dropped and the timer keeps its earlier value.
    EXPECT_NEAR(m_manager.GetTimerRemaining(5), 540.0, 1e-6);
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create()->SetReturnToSiege();
    Game::PlayModuleManager::GetInstance().SetPlay(1, village);
    ASSERT_TRUE(Deliver(main));
    EXPECT_NEAR(m_manager.GetTimerRemaining(5), 120.0, 1e-6);
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnSiege), 0u);
    // The 1370 answer has just cleared the flag; it is raised again so that 1371 has something of
    // its own to clear.
    village->SetReturnToSiege();
    ASSERT_TRUE(Deliver(PacketBuilder(1371, 10).U32(6, 3)));
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnSiege), 0u);
}

TEST_F(AnswerStateTest, AFailedJoinRequestSetsTheAskedGuildsJoinOption) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    GPPacketDataSimpleGuild bears;
    bears.Set(3, "Bears", "Boss", 0, 0);
    guilds.AddSearchGuild(bears);
    const GPUserName asked("Bears", 0);
    // The refusal holds a code and no guild name. This remembered name is what leads the handler
    // to the "Bears" entry of the search list.
    m_manager.GetGuildUI().SetJoinRequestGuildName(&asked);
    struct Case {
        uint32_t code;
        int32_t joinOption;
    };
    // 213 comes first and sets the option to 1, so that 212 after it shows the option going back
    // to 0. The name and mark 3 must survive each change.
    for (const Case& c : {Case{213, 1}, Case{212, 0}, Case{214, 0}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(Deliver(PacketBuilder(1310, 10).U32(6, c.code)));
        ASSERT_NE(guilds.FindSearchGuild("Bears"), nullptr);
        EXPECT_EQ(guilds.FindSearchGuild("Bears")->GetFlags(), c.joinOption);
        EXPECT_EQ(guilds.FindSearchGuild("Bears")->GetName(), "Bears");
        EXPECT_EQ(guilds.FindSearchGuild("Bears")->GetMark(), 3);
    }
}

TEST_F(AnswerStateTest, AGuildLevelUpAndASkillPurchaseReplaceTheOwnGuildsValues) {
    GCGuildData& guilds = GCGuildData::GetInstance();
    GPPacketDataGuild own;
    own.SetName("Wolves");
    own.SetLevel(2);
    own.SetGuildPoints(50);
    guilds.SetMyGuild(&own);
    PacketBuilder levelUp(1321, 26);
    // Kind 5 at 6, the level at 7, the points as 32 bits at 8, then one byte per skill from 12 on:
    // skill 0 is at 12 and skill 5 at 12 + 5 = 17.
    levelUp.U8(6, 5).U8(7, 3).U32(8, 1200).U8(12, 1).U8(17, 4);
    ASSERT_TRUE(Deliver(levelUp));
    EXPECT_EQ(guilds.GetMyGuild().GetLevel(), 3);
    // The points are replaced and not added: 50 becomes 1200, not 1250.
    EXPECT_EQ(guilds.GetMyGuild().GetGuildPoints(), 1200u);
    EXPECT_EQ(guilds.GetMyGuild().GetSkillLevel(0), 1u);
    EXPECT_EQ(guilds.GetMyGuild().GetSkillLevel(5), 4u);
    EXPECT_EQ(guilds.GetMyGuild().GetName(), "Wolves");

    // A notice saved without its edit box in the scene keeps the record.
    ASSERT_TRUE(Deliver(PacketBuilder(1321, 26).U8(6, 2).U8(7, 9)));
    EXPECT_EQ(guilds.GetMyGuild().GetLevel(), 3);
}

TEST_F(AnswerStateTest, TheFameExchangeClearsTheFriendCounter) {
    m_manager.GetFriendState().helpCount = 77;
    // The 40 at offset 6 becomes the user's fame, and the counter drops from 77 to 0 whatever its
    // value was.
    ASSERT_TRUE(Deliver(PacketBuilder(2964, 10).U16(6, 40).U16(8, 2)));
    EXPECT_EQ(m_manager.GetFriendState().helpCount, 0u);
    EXPECT_EQ(m_user->GetFame(), 40);
}

TEST_F(AnswerStateTest, AMailOrABoxClearsTheLastBattlesResult) {
    GCClientManager& clients = GCClientManager::GetInstance();
    struct Case {
        uint16_t id;
        size_t size;
    };
    for (const Case& c : {Case{2511, 197}, Case{3301, 155}, Case{3304, 159}}) {
        SCOPED_TRACE(c.id);
        GCClientManager::Result300 result;
        // Seeded anew for each packet, since the one before has already cleared the result. The
        // packets' bodies are left at zero: their arrival alone does the clearing.
        result.values[0] = 900;
        result.rate = 1.5f;
        clients.SetResult300(result);
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, c.size)));
        EXPECT_EQ(clients.GetResult300().values[0], 0u);
        EXPECT_EQ(clients.GetResult300().rate, 0.0f);
    }
}

} // namespace
