// The siege and arena answers over the real play manager, task queue, settings file and parser queue.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCGame.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/plays/ArenaModel.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/protocol/friends/GCPacketDataFriend.h"
#include "Game/social/GCGuildData.h"
#include "Game/social/SiegeInfo.h"
#include "engine/core/KeyValueFile.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "devworld/GameServerPeer.h"

namespace {

using namespace Operations;

// The tests set a play type, deliver an answer and look at the siege state, the arena model or the
// parser queue. Deliver also runs what the answer posts; DispatchOnly leaves it queued, which
// QueuedEndBattleBody needs. Whoever adds a case with DispatchOnly has to empty the queue before
// the next one, as QueuedEndBattleBody does when exactly one packet waits.
class SiegeArenaAnswersTest : public OperationTest {
protected:
    Game::SiegeInfo& Siege() { return m_manager.GetSiegeInfo(); }
    Game::ArenaModel& Arena() { return m_manager.GetArenaModel(); }
    // The types used below are 1 for the village, 4 for the siege map, 9 for the siege battle and
    // 11 for the arena play. Handlers branch on the current type, so it is set before the answer
    // is delivered.
    static void SetPlay(Game::PlayType type) {
        Game::PlayModuleManager::GetInstance().SetCurrentPlayType(type);
    }

    // Dispatched without the drain, so what it posts stays queued to be looked at.
    static void DispatchOnly(const PacketBuilder& packet) {
        GCPacketParser::GetInstance().Dispatch(packet.Data(), packet.Size(), GCPacketSource::GameServer);
    }
    // The body of the one queued local packet 790; -1 when nothing of the kind is queued.
    static int64_t QueuedEndBattleBody() {
        GCPacketParser& parser = GCPacketParser::GetInstance();
        // An empty queue and one with two or more packets both give -1, and the queue is then left
        // untouched.
        if (parser.GetQueuedCount() != 1) {
            return -1;
        }
        GCPacketBuffer* buffer = parser.GetReceivedQueue()->Pop(true);
        // Both the source and the id at offset 2 must match: an answer from the server with the
        // same id would not count as the locally posted end of battle.
        const bool is790 =
            buffer->source == GCPacketSource::Local && GPWire::LoadU16(buffer->bytes + 2) == 790;
        // The signed 64-bit result keeps -1 apart from every 32-bit body, 0 included, which is a
        // valid body in the arena tests.
        const int64_t body = is790 ? GPWire::LoadU32(buffer->bytes + 6) : -1;
        // The body is read before this line, because a buffer in the free pool may be filled
        // again. Without the push the pool would lose one buffer per call.
        parser.GetFreePool()->Push(buffer);
        return body;
    }
};

// Builds the map answer with seven castle records of 43 bytes from offset 6, ending at 307 where
// the main level lies. Castle i has level 100 + i, and the last byte of a record marks the guild's
// own castle. With ownCastle 3 the mark lands at 6 + 129 + 42 = 177 and the home level is 103; a
// negative ownCastle marks none.
PacketBuilder SiegeMap(int8_t mainLevel, int ownCastle) {
    PacketBuilder map(1364, 325);
    for (int i = 0; i < 7; ++i) {
        map.U32(6 + 43 * static_cast<size_t>(i), 100 + static_cast<uint32_t>(i));
    }
    if (ownCastle >= 0) {
        map.U8(6 + 43 * static_cast<size_t>(ownCastle) + 42, 1);
    }
    // The siege levels start at 309 and their ceilings eight bytes later at 317. The first of each
    // gets its own value, 0xAB and 99, so mixing up the two blocks would show.
    map.U8(307, static_cast<uint8_t>(mainLevel)).U8(308, 1).U8(309, 0xAB).U64(317, 99);
    return map;
}

// The same answer takes two paths: from the village it enters the siege map, on the map it refills
// it. The fill counter tells them apart, 0 after the first delivery and 1 after the second.
TEST_F(SiegeArenaAnswersTest, TheSiegeMapSavesTheMainLevelAndEntersOrRefillsTheMap) {
    SetPlay(1);
    ASSERT_TRUE(Deliver(SiegeMap(7, 3)));
    EXPECT_EQ(m_manager.GetOptionSiegeWareMainLevel(), 7);
    Engine::KeyValueFile saved;
    // A separate reader opens the file from disk, so the 7 has to have been written out and not
    // just kept in the manager.
    saved.Open(m_data.File("GameSettings.txt").c_str(), false);
    EXPECT_EQ(saved.GetInt("Option.SiegeWareMainLevel", 0), 7) << "written to the settings file";
    EXPECT_EQ(Siege().ownCastleLevel, 103);
    EXPECT_EQ(Siege().canLevelUp, 1);
    EXPECT_EQ(Siege().siegeLevels[0], 0xAB);
    EXPECT_EQ(Siege().maxSiegeLevels[0], 99) << "the ceilings follow the siege levels";
    EXPECT_EQ(m_manager.GetSiegeCastles()[3].GetBytes()[42], 1);
    EXPECT_EQ(Siege().mapFills, 0) << "outside the siege map the play is entered instead";

    // Already on the siege map: the map is filled again, the state kept.
    SetPlay(4);
    // A value that the answer does not carry. Entering the map resets it to 0, so finding 3
    // afterwards shows that the refill path left it alone.
    Siege().currentLevel = 3;
    ASSERT_TRUE(Deliver(SiegeMap(2, 5)));
    EXPECT_EQ(Siege().mapFills, 1);
    EXPECT_EQ(Siege().currentLevel, 3);
    EXPECT_EQ(Siege().ownCastleLevel, 105);
    EXPECT_EQ(Game::PlayModuleManager::GetInstance().GetCurrentPlayType(), 4u);
}

// The home level the siege map's answer marks is the siege value every wave's report carries.
TEST_F(SiegeArenaAnswersTest, TheSiegeWavesReportCarriesTheHomeLevelTheSiegeMapMarked) {
    // The report has to travel over a real connection, so networking is switched on and the client
    // connected to the peer before the first send.
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    TestSupport::GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    struct Case {
        int ownCastle; // the record marked as the guild's own
        uint32_t value;
    };
    // Castle 0 is included because its index could be mistaken for no castle; its level 100 must
    // be reported like the others.
    for (const Case& c : {Case{3, 103}, Case{6, 106}, Case{0, 100}}) {
        SCOPED_TRACE(c.ownCastle);
        SetPlay(4);
        ASSERT_TRUE(Deliver(SiegeMap(2, c.ownCastle)));
        // Reports of earlier cases are still counted by the peer, so the wait is for one beyond
        // that number.
        const size_t before = peer.Count(1375);
        ASSERT_TRUE(GameNetClient::GetInstance().SendRequest1375(1, 1, 500, 20110, 0, 30));
        TestSupport::GameServerPeer::Packet got;
        ASSERT_TRUE(peer.WaitForPacket(1375, &got, before));
        // The value fills bytes 22 to 25, so at least 26 bytes must be there before it is read.
        ASSERT_GE(got.bytes.size(), 26u);
        EXPECT_EQ(GPWire::LoadU32(got.bytes.data() + 22), c.value);
    }
}

// Both play types receive the same map answer after the same preparation. Off the map, points,
// level and members go to zero; on the map they stay. The free entries and the siege levels must
// be right in both cases.
TEST_F(SiegeArenaAnswersTest, TheSiegeMapClearsThePointsAndMembersOnlyOffTheMap) {
    PacketBuilder main(1370, 21 + 44);
    // One member with 500 points, the count of 1 at 15 and three free entries at 20.
    main.U32(6, 11).U32(10, 22).U8(15, 1).U8(20, 3).U32(21, 500);
    for (Game::PlayType play : {Game::PlayType{1}, Game::PlayType{4}}) {
        SCOPED_TRACE(play);
        // The main answer needs a village play to be read, and each pass gets a fresh one.
        Engine::PointerTo<Game::VillagePlay> village;
        village.Create();
        Game::PlayModuleManager::GetInstance().SetPlay(1, village);
        // Delivered again in each pass, because the first pass clears the member that the second
        // one needs.
        ASSERT_TRUE(Deliver(main));
        // Overwrites the 22 and 11 that the main answer brought, so the kept values are ones set
        // here by hand.
        Siege().myPoints = 40;
        Siege().guildPoints = 50;
        Siege().currentLevel = 6;
        ASSERT_EQ(Siege().GetMember(0)->GetPoints(), 500u);
        SetPlay(play);
        // No castle is marked as the guild's own, so no home level can stand in for the cleared
        // current level.
        ASSERT_TRUE(Deliver(SiegeMap(2, -1)));
        const bool cleared = play != 4;
        EXPECT_EQ(Siege().myPoints, cleared ? 0 : 40);
        EXPECT_EQ(Siege().guildPoints, cleared ? 0 : 50);
        EXPECT_EQ(Siege().currentLevel, cleared ? 0 : 6);
        EXPECT_EQ(Siege().memberCount, cleared ? 0 : 1);
        EXPECT_EQ(Siege().GetMember(0)->GetPoints(), cleared ? 0u : 500u);
        EXPECT_EQ(Siege().remainingEntries, 3) << "the free entries outlive the clear";
        EXPECT_EQ(Siege().siegeLevels[0], 0xAB);
    }
}

TEST_F(SiegeArenaAnswersTest, TheSiegeMainKeepsThirtyMembersLargestFirst) {
    // The main screen's answer is read only while the village play exists.
    PacketBuilder early(1370, 21);
    // Without a village play the 5 guild points in this answer must not arrive.
    early.U32(6, 5);
    ASSERT_TRUE(Deliver(early));
    EXPECT_EQ(Siege().guildPoints, 0);
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(1, village);
    struct Case {
        int8_t count;
        int8_t entries;
        int expectedMembers;
        int expectedEntries;
        uint32_t firstKey;
    };
    // Of 35 members with points 101 to 135 the 30 largest stay, so the first has 135. Minus 3
    // entries become 0. With no members, member 0 can still be asked for and has 0 points.
    const Case cases[] = {{35, -3, 30, 0, 135}, {4, 2, 4, 2, 104}, {0, 5, 0, 5, 0}};
    for (const Case& c : cases) {
        PacketBuilder main(1370, 21 + 44 * static_cast<size_t>(c.count));
        main.U32(6, 11)
            .U32(10, 22)
            .U8(15, static_cast<uint8_t>(c.count))
            .U8(20, static_cast<uint8_t>(c.entries));
        for (int i = 0; i < c.count; ++i) {
            // Keys 101.. in a shuffled order.
            main.U32(21 + 44 * static_cast<size_t>(i), 101 + static_cast<uint32_t>((i * 11) % c.count));
        }
        ASSERT_TRUE(Deliver(main));
        EXPECT_EQ(Siege().GetMemberCount(), c.expectedMembers);
        EXPECT_EQ(Siege().remainingEntries, c.expectedEntries);
        const auto points = [this](int i) { return Siege().GetMember(i)->GetPoints(); };
        EXPECT_EQ(points(0), c.firstKey);
        for (int i = 1; i < Siege().GetMemberCount(); ++i) {
            // The keys are distinct, so neighbours must differ and not merely be in order; a
            // member entered twice would fail here.
            EXPECT_GT(points(i - 1), points(i));
        }
        EXPECT_EQ(Siege().guildPoints, 11);
        EXPECT_EQ(Siege().myPoints, 22);
        EXPECT_EQ(Siege().currentLevel, Siege().ownCastleLevel);
    }
}

TEST_F(SiegeArenaAnswersTest, CastleRankingsFillTheListsOrThePreviousSeasonView) {
    // Castle 103 becomes the current one; the cases below compare their castle with it.
    Siege().ownCastleLevel = 103;
    struct Case {
        const char* name;
        uint8_t season;
        uint32_t castle;
        int8_t count;
        int sent; // records the bytes hold
        int kept; // -1: the stored list is left as it was
        int tab;  // the list tab refreshed; 0: none
        uint32_t prevSeasonCastle;
    };
    // The order matters for the fourth case: the second case leaves two records in the
    // previous-season list, and the four records for castle 106 must not replace them. The fifth
    // announces five records but holds two, so two are kept.
    const Case cases[] = {
        {"the current castle, this season", 1, 103, 3, 3, 3, 3, 0},
        {"the current castle, the previous season", 0, 103, 2, 2, 2, 1, 0},
        {"another castle this season shows its previous-season view", 1, 105, 2, 2, 2, 0, 105},
        {"another castle's previous season is not kept", 0, 106, 4, 4, -1, 0, 0},
        {"a count beyond the bytes keeps what came", 1, 103, 5, 2, 2, 3, 0},
        {"a negative count keeps nothing", 1, 103, -1, 1, 0, 3, 0},
    };
    GCGuildData& guilds = GCGuildData::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Season 1 fills the second list and season 0 the first. This is a reference, so after the
        // delivery it shows the new contents, while the count is copied beforehand.
        const GCGuildData::CastleRankSet& set = guilds.castleRanks[c.season != 0 ? 1 : 0];
        const int before = set.count;
        const int refreshes = Siege().scrollRefreshes;
        // Reset per case, because the view opened for castle 105 would otherwise still be noted in
        // the later cases.
        Siege().prevSeasonCastle = 0;
        // The size follows the records really sent, 46 bytes each after 16, and not the announced
        // count; the two differ on purpose in the last two cases.
        PacketBuilder ranks(1367, 16 + 46 * static_cast<size_t>(c.sent));
        ranks.U8(6, c.season).U32(7, c.castle).U32(11, 30).U8(15, static_cast<uint8_t>(c.count));
        for (int i = 0; i < c.sent; ++i) {
            ranks.Text(16 + 46 * static_cast<size_t>(i), "guild" + std::to_string(i));
        }
        ASSERT_TRUE(Deliver(ranks));
        // A negative count is kept as announced, with no entries.
        EXPECT_EQ(set.count, c.kept < 0 ? before : (c.count < 0 ? c.count : c.kept));
        if (c.kept > 0) {
            // Equal points: the later record ranks first.
            EXPECT_EQ(set.entries[0].GetGuildName(), "guild" + std::to_string(c.kept - 1));
            EXPECT_EQ(set.entries[static_cast<size_t>(c.kept - 1)].GetGuildName(), "guild0");
        }
        EXPECT_EQ(Siege().scrollRefreshes, refreshes + (c.tab != 0 ? 1 : 0));
        EXPECT_EQ(Siege().prevSeasonCastle, c.prevSeasonCastle);
    }
}

// Outside play 9 the result posts nothing and leaves the stage state alone. In play 9 the flag set
// through SetSiegeWaveWon decides: unset, the end of battle is posted with body 4; set, nothing is
// posted, the stage state becomes 14 and the flag is cleared.
TEST_F(SiegeArenaAnswersTest, TheSiegeResultActsOnlyInTheSiegeBattle) {
    GCGame* stage = GCClientManager::GetInstance().GetStageState();
    struct Case {
        Game::PlayType play;
        bool giveUp;
        int64_t body;
        uint32_t state;
    };
    const Case cases[] = {{1, false, -1, 0}, {7, true, -1, 0}, {9, false, 4, 0}, {9, true, -1, 14}};
    for (const Case& c : cases) {
        SetPlay(c.play);
        // Stage state and flag are set for each case, so none inherits the result of the one
        // before.
        stage->SetGameType(0);
        m_manager.SetSiegeWaveWon(c.giveUp);
        // The retained request must be released in all four cases, also where the answer does
        // nothing else.
        RetainRequest(1375, 30);
        Siege().myPoints = 8;
        DispatchOnly(PacketBuilder(1376, 12).U32(8, 31));
        EXPECT_EQ(QueuedEndBattleBody(), c.body) << c.play << " " << c.giveUp;
        EXPECT_EQ(stage->GetGameType(), c.state);
        EXPECT_EQ(SavedLength(), 0u);
        // Of the two cases with the flag set, the one in play 7 keeps it and the one in play 9
        // loses it.
        EXPECT_EQ(m_manager.IsSiegeWaveWon(), c.giveUp && c.play != 9) << "cleared only in the siege battle";
        if (c.body == 4) {
            // The pair joins two sources: 8 is the player's points before the answer, 31 is the
            // packet's value at 8.
            EXPECT_EQ(m_manager.GetOperationResultBlock().first, 8u);
            EXPECT_EQ(m_manager.GetOperationResultBlock().second, 31u);
        }
    }
}

TEST_F(SiegeArenaAnswersTest, ArenaInformationResetsTheModelAndOpensByTheVillageFlags) {
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(1, village);
    // The model is given a friend battle and a streak of 12 first, so that starting over and the
    // 45 from the packet can be seen.
    Arena().SetFriendBattle(true);
    Arena().SetWinningStreak(12);
    PacketBuilder info(1336, 110);
    // Season flag at 6, remaining seconds at 7, streak at 11, and the player's own record from 13,
    // whose first byte is made recognisable.
    info.U8(6, 1).U32(7, 3600).U16(11, 45).U8(13, 0x5A);
    // Both return flags are raised at once. One answer serves the deck and leaves the shop flag
    // standing; the second answer then serves the shop.
    village->SetReturnToArenaDeck();
    village->SetReturnToArenaShop();
    m_manager.SetPendingAttendanceDays(2);
    ASSERT_TRUE(Deliver(info));
    EXPECT_EQ(m_manager.GetPendingAttendanceDays(), 0u) << "the held attendance popup is shown";
    EXPECT_FALSE(Arena().IsFriendBattle()) << "the model starts over";
    EXPECT_EQ(Arena().GetWinningStreak(), 45);
    EXPECT_EQ(Arena().GetMyRecord().GetBytes()[0], 0x5A);
    EXPECT_TRUE(Arena().IsSeasonRunning());
    EXPECT_NEAR(m_manager.GetTimerRemaining(Game::ArenaModel::kSeasonTimer), 3600.0, 1e-6);
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnArenaDeck), 0);
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnArenaShop), 1) << "only the deck screen opens";
    ASSERT_TRUE(Deliver(info));
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnArenaShop), 0);
}

// The friend tab's refresh at the next task run is seen on the arena screen in the arena list tests.
TEST_F(SiegeArenaAnswersTest, FriendRanksGoIntoAtMostAHundredFriendRecords) {
    FriendRecordStore& friends = FriendRecordStore::GetInstance();
    // More friends are stored than the rank record can hold, so that the ones past the limit can
    // be checked too.
    for (int i = 0; i < 112; ++i) {
        GCPacketDataFriend record;
        const std::string name = "friend" + std::to_string(i);
        // A friend's name has 64 bytes from 36. The byte at 100 and the number at 101 follow it,
        // both 1 here.
        GPWire::CopyText(record.GetBytes() + 36, 64, name.c_str());
        record.GetBytes()[100] = 1;
        GPWire::StoreU32(record.GetBytes() + 101, 1);
        friends.Add(record);
    }
    // 150 announced; 112 fit into a packet, 100 fit into the record.
    PacketBuilder ranks(1342, 10 + 73 * 112);
    ranks.U32(6, 150);
    for (int i = 0; i < 112; ++i) {
        const size_t at = 10 + 73 * static_cast<size_t>(i);
        ranks.Text(at, "friend" + std::to_string(i)).U8(at + 64, 1).U32(at + 65, 1000 + i).U32(at + 69, 7);
    }
    ASSERT_TRUE(Deliver(ranks));
    for (int i = 0; i < 112; ++i) {
        const GCPacketDataFriend* record = friends.Find(("friend" + std::to_string(i)).c_str(), 1);
        ASSERT_NE(record, nullptr) << i;
        // Friend 99 is the last to be filled, with grade 1099 and 7 points; friends 100 to 111 are
        // in the packet but keep 0.
        EXPECT_EQ(record->GetArenaGrade(), i < 100 ? 1000 + i : 0) << i;
        EXPECT_EQ(record->GetArenaPoints(), i < 100 ? 7 : 0) << i;
    }
    EXPECT_TRUE(friends.IsArenaRankingReceived());
}

// The raid admission below names this stage, so AddMasterData has to enter it in the game data
// under the same number.
constexpr uint32_t kAdmittedRaidStage = 40101;

// With the arena's two stages and a raid stage in the game data, so that the admissions can start their
// battles.
class ArenaAdmissionTest : public SiegeArenaAnswersTest {
protected:
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        MasterData::AddStage(writer, Game::ArenaModel::kArenaStage, 0, 1);
        MasterData::AddStage(writer, Game::ArenaModel::kArenaReplayStage, 0, 1);
        MasterData::AddStage(writer, kAdmittedRaidStage, 0, 1);
    }
};

// An admission hands out a battle serial, and the report sent later must carry it back. The serial
// is stored by one handler and read by another sender, so the test goes the whole way through the
// connection.
TEST_F(ArenaAdmissionTest, TheArenaAndRaidAdmissionsSerialGoesBackWithTheirReports) {
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    TestSupport::GameServerPeer peer;
    ASSERT_TRUE(peer.Connect(GameNetClient::GetInstance()));
    // The serial sits at a different place in each report, 4125 and 18, and the senders take
    // different arguments; a function in the case hides the latter.
    struct Case {
        PacketBuilder admitted;
        uint64_t serial;
        uint16_t report;
        size_t serialAt;
        std::function<bool()> send;
    };
    PacketBuilder arena(1345, 454);
    // The eight bytes of a serial all differ, so a swapped or halved value would not match.
    arena.U16(8, 20).U64(445, 0xA1A2A3A4A5A6A7A8ull);
    PacketBuilder raid(3407, 1019);
    raid.U32(6, kAdmittedRaidStage).U16(15, 3).U32(999, 55).U64(1011, 0xB1B2B3B4B5B6B7B8ull);
    const Case cases[] = {
        {arena, 0xA1A2A3A4A5A6A7A8ull, 1347, 4125,
         [] { return GameNetClient::GetInstance().SendRequest1347(1, 0); }},
        {raid, 0xB1B2B3B4B5B6B7B8ull, 3411, 18,
         [] { return GameNetClient::GetInstance().SendRequest3411(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        // What an earlier stage battle left.
        m_manager.SetBattleSerial(0x5151515151515151ull);
        ASSERT_TRUE(Deliver(c.admitted));
        const size_t before = peer.Count(c.report);
        ASSERT_TRUE(c.send());
        TestSupport::GameServerPeer::Packet got;
        ASSERT_TRUE(peer.WaitForPacket(c.report, &got, before));
        // The whole eight bytes must lie inside the packet before they are loaded.
        ASSERT_GE(got.bytes.size(), c.serialAt + 8);
        EXPECT_EQ(GPWire::LoadU64(got.bytes.data() + c.serialAt), c.serial);
    }
}

TEST_F(ArenaAdmissionTest, AnArenaReplayCostsNothingAndPicksItsStage) {
    struct Case {
        uint8_t replay;
        int16_t stamina;
        uint32_t ruby;
        uint32_t stage;
        uint32_t levelValue; // the stage's level value: the field at 10 unless a replay
    };
    // A replay keeps stamina 9, ruby 50 and level value 5 as set below, and a paid battle takes
    // the answer's numbers. The paid case has to come last, because the checks after the loop read
    // what it leaves behind.
    const Case cases[] = {{1, 9, 50, Game::ArenaModel::kArenaReplayStage, 5},
                          {0, 3, 70, Game::ArenaModel::kArenaStage, 70}};
    for (const Case& c : cases) {
        // Restored per case to values that differ from those in the packet, so kept and taken
        // numbers can be told apart.
        m_user->SetArenaStamina(9);
        m_user->GetInventory()->SetRuby(50);
        GCClientManager::GetInstance().GetStageState()->SetPlayValue(5);
        PacketBuilder admitted(1345, 454);
        admitted.U16(6, 3).U16(8, 20).U32(10, 70).U32(441, 4).U64(445, 0xBEEF).U8(453, c.replay);
        // The opponent's record starts at 14 and its ranking points lie 65 bytes into it, hence
        // the sum. The fighting power at 437 is outside the record.
        admitted.U32(14 + 65, 1234).Text(110, "Rival").U32(437, 4321);
        ASSERT_TRUE(Deliver(admitted));
        // The opponent the arena play and its end screens show.
        EXPECT_EQ(Arena().GetOpponent().GetName(), "Rival");
        EXPECT_EQ(Arena().GetOpponent().GetRankingPoints(), 1234);
        EXPECT_EQ(Arena().GetOpponentFightingPower(), 4321);
        EXPECT_EQ(m_user->GetArenaStamina(), c.stamina);
        EXPECT_EQ(m_user->GetInventory()->GetRuby(), c.ruby);
        EXPECT_EQ(GCClientManager::GetInstance().GetStageId(), c.stage);
        // A replay is run as a friend battle, and the following paid battle has to turn that off
        // again.
        EXPECT_EQ(Arena().IsFriendBattle(), c.replay != 0);
        EXPECT_EQ(m_user->GetCurrentDeckIndex(), 3);
        EXPECT_EQ(GCClientManager::GetInstance().GetStageState()->GetPlayValue(), c.levelValue);
    }
    EXPECT_EQ(m_manager.GetBattleSerial(), 0xBEEFu) << "only the paid battle's";
    EXPECT_EQ(m_user->IsArenaStaminaCharging(), 1) << "3 points: recharging";
}

TEST_F(SiegeArenaAnswersTest, APaidArenaRetryKeepsTheNewStandingAndReturnsToTheArenaMain) {
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager::GetInstance().SetPlay(1, village);
    GPPacketDataArenaUserInfo record;
    // The standing starts at 1500 points with a streak of 0, so both the 1480 and the 6 must come
    // from the answer.
    record.SetRankingPoints(1500);
    Arena().SetMyRecord(record);
    Arena().SetWinningStreak(0);
    // Dispatched without the drain, because the posted return to the village is counted in the
    // queue at the end.
    DispatchOnly(PacketBuilder(1354, 26).U32(10, 77).U32(14, 1480).U16(22, 6));
    EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 77u);
    EXPECT_EQ(Arena().GetMyRecord().GetRankingPoints(), 1480);
    EXPECT_EQ(Arena().GetWinningStreak(), 6);
    EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnArenaMain), 1);
    EXPECT_EQ(GCPacketParser::GetInstance().GetQueuedCount(), 1) << "the return to the village";
}

// A loss in the arena play posts body 6, a loss elsewhere posts body 0, and a win posts nothing.
// Points, fame and the result state are taken from the answer in all three cases.
TEST_F(SiegeArenaAnswersTest, ALostArenaResultPostsTheEndOfBattleByPlay) {
    struct Case {
        Game::PlayType play;
        uint8_t outcome;
        int64_t body;
    };
    const Case cases[] = {{11, 0, 6}, {1, 0, 0}, {11, 1, -1}};
    for (const Case& c : cases) {
        SetPlay(c.play);
        DispatchOnly(PacketBuilder(1348, 32).U8(6, c.outcome).U32(7, 321).U16(19, 14));
        // The lost cases each leave one packet, which this call removes. Without that the next
        // case would find two and read -1.
        EXPECT_EQ(QueuedEndBattleBody(), c.body) << c.play << " " << int(c.outcome);
        EXPECT_EQ(m_manager.battleResultState, 4u);
        EXPECT_EQ(m_user->GetFame(), 14);
        EXPECT_EQ(Arena().GetMyRecord().GetRankingPoints(), 321);
    }
}

// The first half sends a server result and checks that the old standing moves into the previous
// fields. The second half sends a local one as a friend battle and checks that the same numbers
// stay as they were.
TEST_F(SiegeArenaAnswersTest, AnArenaResultMovesTheRecordAndLeavesTheFourNumbersUnlessItIsAFriendBattle) {
    SetPlay(1);
    GPPacketDataArenaUserInfo record;
    record.SetRankingPoints(1500);
    Arena().SetMyRecord(record);
    Arena().SetWinningStreak(3);
    // The flag makes the handler treat the result as a friend battle's, so it is off for the first
    // half.
    Arena().SetLocalResultFlag(false);
    m_user->SetFame(9);
    m_manager.battleResultState = 3;
    // Points at 7, wins at 11, losses at 13, streak at 15, fame at 19, fame gained at 21 and bonus
    // points at 22.
    DispatchOnly(PacketBuilder(1348, 32)
                     .U8(6, 0)
                     .U32(7, 1470)
                     .U16(11, 11)
                     .U16(13, 4)
                     .U16(15, 0)
                     .U16(19, 14)
                     .U8(21, 5)
                     .U16(22, 2));
    // Also empties the queue, so that the second half again finds exactly one packet.
    EXPECT_EQ(QueuedEndBattleBody(), 0) << "a loss outside the arena play";
    const GPPacketDataArenaUserInfo& mine = Arena().GetMyRecord();
    // 1500 and 3 have to be saved before 1470 and 0 are written over them, or the old standing
    // would be lost.
    EXPECT_EQ(mine.GetPreviousRankingPoints(), 1500);
    EXPECT_EQ(mine.GetPreviousWinStreak(), 3);
    EXPECT_EQ(mine.GetRankingPoints(), 1470);
    EXPECT_EQ(mine.GetWins(), 11);
    EXPECT_EQ(mine.GetLosses(), 4);
    EXPECT_EQ(Arena().GetWinningStreak(), 0);
    EXPECT_EQ(m_manager.GetBattlePointsBefore(), 1500u);
    EXPECT_EQ(m_manager.GetBattlePointsAfter(), 1470u);
    EXPECT_EQ(m_manager.GetArenaFameGained(), 5u);
    EXPECT_EQ(m_manager.GetArenaBonusPoints(), 2);
    EXPECT_EQ(m_user->GetFame(), 14);
    EXPECT_EQ(m_manager.battleResultState, 4u) << "the answer arrived";

    // A friend battle's local result carries zeros: nothing it holds is taken.
    Arena().SetLocalResultFlag(true);
    // Put back to 3 so that the 4 at the end proves the second answer was received, though its
    // numbers were not taken.
    m_manager.battleResultState = 3;
    // The temporary builder lives until the end of this statement, so its bytes stay valid
    // throughout the call.
    GCPacketParser::GetInstance().Dispatch(PacketBuilder(1348, 32).U8(6, 0).Data(), 32,
                                           GCPacketSource::Local);
    EXPECT_EQ(QueuedEndBattleBody(), 0);
    EXPECT_EQ(m_user->GetFame(), 14);
    EXPECT_EQ(Arena().GetMyRecord().GetRankingPoints(), 1470);
    EXPECT_EQ(Arena().GetMyRecord().GetWins(), 11);
    EXPECT_EQ(m_manager.GetBattlePointsAfter(), 1470u);
    EXPECT_EQ(m_manager.GetArenaFameGained(), 5u);
    EXPECT_EQ(m_manager.battleResultState, 4u);
    Arena().SetLocalResultFlag(false);
}

} // namespace
