// The login, account, chat-connection and small session answers, pushed into the game's parser with their
// source and drained by the game manager, over master data written to a file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/mdb/GPMDBManager.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GPChatServerList.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/session/ChatNetClient.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GCNetworkEventSink.h"
#include "Game/session/GameNetClient.h"
#include "Game/session/Game_Login_Manager.h"
#include "engine/core/FileUtility.h"
#include "engine/core/KeyValueFile.h"
#include "engine/resources/GameDataNameTable.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "devworld/NameTableWriter.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

// SetUp writes master data for these three ids. The item test further down also sends template id
// 7777, which has no entry, to see an item without a template dropped.
constexpr uint32_t kSessionHeroA = 1001;
constexpr uint32_t kSessionHeroB = 1002;
constexpr uint32_t kSessionItem = 5001;

// Gives the tests a loaded master data set, a game manager with its network objects and the local
// user. Tests build a packet, hand it to Deliver and then look at the state its handler left
// behind.
class SessionHandlersTest : public MasterData::MasterDataTest {
protected:
    // A fatal assertion that fails here keeps the test body from running, so the tests use m_user
    // without checking it for null. Hero and item templates have to be loaded before a test
    // delivers packets that name them.
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterData::MasterDataWriter writer;
        MasterData::AddHero(writer, kSessionHeroA);
        MasterData::AddHero(writer, kSessionHeroB);
        MasterData::AddItem(writer, kSessionItem);
        ASSERT_TRUE(Load(writer));
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_user = GCClientManager::GetInstance().GetUser();
        ASSERT_NE(m_user, nullptr);
    }

    // Queued from its source and drained as in a frame.
    bool Deliver(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        // The result is kept before the drain and tells just that the packet was queued. It does
        // not say that a handler accepted it: packets from a wrong source also return true and
        // then change nothing.
        const bool queued =
            GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        // The handlers run inside this call, so a test can check their effects as soon as Deliver
        // returns.
        m_manager.ProcessReceivedPackets();
        return queued;
    }

    // A file that does not exist gives an empty vector, so comparing the result with expected
    // bytes also proves that the file was written. Binary mode keeps the bytes free of newline
    // translation.
    std::vector<uint8_t> ReadData(const std::string& name) const {
        std::ifstream in(m_data.File(name), std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    // Borrowed from the client manager and never deleted here; null until SetUp has fetched it.
    GCLocalUser* m_user = nullptr;
};

// Builds answer 21 with 71 bytes. The fields start at offset 6, behind the header: the result
// byte, the account serial 77 at 7, the name at 15 and the two version limits 120 and 130 at 51
// and 55. Result 0 is the accepted login; the tests use other values as refusals.
PacketBuilder AuthAnswer(uint8_t result) {
    PacketBuilder p(21, 71);
    p.U8(6, result).U64(7, 77).Text(15, "Tester").U32(51, 120).U32(55, 130);
    return p;
}

TEST_F(SessionHandlersTest, AFailedAuthLoginStartsAccountCreationOnlyFromStateNone) {
    struct Case {
        uint32_t state;
        uint8_t result;
        uint32_t stateAfter;
    };
    // Refusals end in None from each of the three states tried. Result 0 moves on to
    // EnterGameServerReq when the client was waiting for this answer, while in Connecting the same
    // result leaves the state alone.
    const Case cases[] = {
        {GameNetClient::WaitAuthLoginAck, 3, GameNetClient::None},
        {GameNetClient::AuthLoginReq, 1, GameNetClient::None},
        {GameNetClient::None, 1, GameNetClient::None},
        {GameNetClient::WaitAuthLoginAck, 0, GameNetClient::EnterGameServerReq},
        {GameNetClient::Connecting, 0, GameNetClient::Connecting},
    };
    GameNetClient& game = GameNetClient::GetInstance();
    for (const Case& c : cases) {
        // Without the removal, the file written for the previous case would satisfy the check
        // below even if this answer wrote nothing. On the first round there may be no file, so the
        // result of the call is ignored.
        std::remove(m_data.File("timetable").c_str());
        // Starts from values other than zero, so that the thirteen zero bytes and the inactive
        // timetable have to come from handling the answer.
        m_manager.SetTimetable(1, 50.0, 2);
        game.SetLoginState(c.state);
        ASSERT_TRUE(Deliver(AuthAnswer(c.result)));
        EXPECT_EQ(game.GetLoginState(), c.stateAfter) << c.state << " " << int{c.result};
        EXPECT_EQ(ReadData("timetable"), std::vector<uint8_t>(13, 0)) << "written in every case";
        EXPECT_FALSE(m_manager.IsTimetableActive());
        EXPECT_STREQ(m_user->GetName(), "Tester");
        EXPECT_EQ(GCClientManager::GetInstance().GetAccountSerial(), 77u);
    }
}

TEST_F(SessionHandlersTest, TheAuthAnswerKeepsTheTwoVersionLimitsAsTheVersionAnswerDoes) {
    // Both answers carry the same two limits in the same order; the one that came last must not swap them.
    GCClientManager& clients = GCClientManager::GetInstance();
    // 125 lies between the two limits, so exactly one of the two flags is set. Swapping the limits
    // would turn both flags round, which makes the order of the limits visible.
    clients.SetAppVersion(125);
    PacketBuilder version(6, 26);
    version.U32(6, 120).U32(10, 130);
    ASSERT_TRUE(Deliver(version));
    const bool belowRecommended = clients.IsBelowRecommendedVersion();
    const bool belowRequired = clients.IsBelowRequiredVersion();
    // Guards the comparisons below: if both flags were equal here, a swap of the limits could go
    // unnoticed.
    EXPECT_NE(belowRecommended, belowRequired) << "125 lies between the limits 120 and 130";
    ASSERT_TRUE(Deliver(AuthAnswer(1)));
    EXPECT_EQ(clients.IsBelowRecommendedVersion(), belowRecommended);
    EXPECT_EQ(clients.IsBelowRequiredVersion(), belowRequired);
}

TEST_F(SessionHandlersTest, RefusalCodesFollowTheirTable) {
    GameNetClient& game = GameNetClient::GetInstance();
    TestSupport::NativeBridgeRecorder& bridge = TestSupport::Bridge();

    game.SetLoginState(GameNetClient::WaitAuthLoginAck);
    // The codes are delivered back to back and checked once afterwards, so a failure here does not
    // name the code that caused it.
    for (uint32_t code : {0u, 2u, 3u, 5u, 6u, 7u, 8u, 14u}) {
        ASSERT_TRUE(Deliver(PacketBuilder(22, 34).U32(6, code)));
    }
    EXPECT_EQ(game.GetLoginState(), GameNetClient::WaitAuthLoginAck) << "codes without an effect";
    EXPECT_TRUE(bridge.calls.empty());
    // The wait must be unarmed at this point, or the check after code 9 would prove nothing.
    EXPECT_FALSE(Game_Login_Manager::GetInstance().IsAuthWaitArmed());

    // Code 9 sends the login back to AuthLoginReq from the waiting state set above, and arms the
    // wait before the new attempt.
    ASSERT_TRUE(Deliver(PacketBuilder(22, 34).U32(6, 9)));
    EXPECT_EQ(game.GetLoginState(), GameNetClient::AuthLoginReq);
    EXPECT_TRUE(Game_Login_Manager::GetInstance().IsAuthWaitArmed()) << "a new auth login after its wait";

    // A login block is stored either way (its box is seen in the restriction tests).
    ASSERT_TRUE(Deliver(PacketBuilder(22, 34).U32(6, 13).Date(18, 2001, 1, 1)));
    // Code 13 is stored as restriction 6, with its end date taken from offset 18. An end in 2001
    // is already over; the second packet replaces it with one in 2999, which is not.
    EXPECT_TRUE(m_manager.HasRestriction(6));
    EXPECT_TRUE(m_manager.IsRestrictionOver(6));
    ASSERT_TRUE(Deliver(PacketBuilder(22, 34).U32(6, 13).Date(18, 2999, 12, 31)));
    EXPECT_FALSE(m_manager.IsRestrictionOver(6));

    ASSERT_TRUE(Deliver(PacketBuilder(22, 34).U32(6, 11)));
    ASSERT_EQ(bridge.CallsNamed("NativeShowEmergencyNotice").size(), 1u);
}

// A request that was sent and retained is delivered again when the enter answer, packet 200,
// arrives. Marking it as a repeat and sending it again are separate decisions: the mark is set
// even where the stage state rules the resend out.
TEST_F(SessionHandlersTest, TheEnterAnswerMarksAndResendsTheRetainedRequestByItsTable) {
    GameNetClient& game = GameNetClient::GetInstance();
    GCClientManager::GetInstance().SetNetworkEnabled(true);
    GCGame* stage = GCClientManager::GetInstance().GetStageState();
    struct Case {
        uint16_t id;
        size_t size;
        uint32_t stageState;
        int markAt; // -1 none
        bool resent;
        // Has a default so that just the last row needs to name it.
        uint32_t arenaResultState = 0;
    };
    // Request 290 goes again in stage state 19 but not in 3, and request 3411 in 14 but not in 19.
    // Request 1347 goes again in 13 and stays back in 3, unless the battle result state is 3, as
    // in the last row. Request 2806 has no mark to set.
    const Case cases[] = {
        {290, 4282, 19, 162, true}, {290, 4282, 3, 162, false}, {2806, 7131, 0, -1, true},
        {2100, 67, 0, 58, true},    {3411, 41, 14, 37, true},   {3411, 41, 19, 37, false},
        {1347, 4133, 13, 12, true}, {1347, 4133, 3, 12, false}, {1347, 4133, 3, 12, true, 3},
    };
    for (const Case& c : cases) {
        PacketBuilder request(c.id, c.size);
        // Drops the request of the previous case, so the length checked below belongs to the
        // packet sent now.
        game.ClearSavedRequest();
        // SendPacket takes a pointer to a non-const packet while the builder hands out const
        // bytes, hence the two casts.
        game.SendPacket(reinterpret_cast<GPPacketBase*>(const_cast<uint8_t*>(request.Data())),
                        static_cast<int>(request.Size()));
        // Fatal on purpose: the mark is read from this buffer further down, and the full length
        // makes the offset valid, such as 162 within 4282 bytes.
        ASSERT_EQ(game.GetSavedRequestLength(), c.size) << c.id << " is kept for a resend";
        stage->SetGameType(c.stageState);
        // The arena report goes again also once it was reported, whatever the battle's phase.
        m_manager.battleResultState = c.arenaResultState;
        // Taken after the first send and right before the answer, so that a changed sequence
        // number can be put down to the resend alone.
        const uint16_t sequenceBefore = game.GetSequence();
        m_manager.SetBalanceInquiryValue(1);
        ASSERT_TRUE(Deliver(PacketBuilder(200, 6)));
        // The value -1 stands for no mark and must not be used as an index.
        if (c.markAt >= 0) {
            EXPECT_EQ(game.GetSavedRequest()[c.markAt], 1) << c.id << ": the repeat mark, sent or not";
        }
        EXPECT_EQ(game.GetSequence() != sequenceBefore, c.resent) << c.id << " in state " << c.stageState;
    }
}

TEST_F(SessionHandlersTest, TheAccountSnapshotStoresItsTableWithTheDerivedValues) {
    // Fixes the base of the charge time checked below: a wait of 60 seconds from 5000 ms ends at
    // 65000 ms.
    GCClientManager::GetInstance().SetTimeMs(5000);
    // This record and the tower charge time 999 are values the snapshot must leave alone. It sends
    // 19001, which is not stored as a tower record, and a tower wait of 0.
    m_user->SetTowerRecordStage(10042);
    m_user->SetTowerStaminaChargeTime(999);
    PacketBuilder snapshot(81, 2744);
    snapshot.U32(6, 3)
        .U64(10, 0x900000000ull + 11) // the local user's index: its low 32 bits
        .U16(22, 17)
        .U32(28, 300)
        .U16(40, 20)
        .U16(42, 60) // stamina: a minute to the next point
        .U16(44, 5)
        .U16(46, 0)      // tower: no wait, the charge stays as it was
        .U32(966, 19001) // no tower floor
        .U8(975, 4)
        .U16(1587, 3) // friends who helped
        .U32(1590, 12)
        .U8(2689, 3);
    // The event list of an earlier login.
    m_manager.AddEventProbability(Game::stEventProbability());
    // The list entry and this flag are both set beforehand, so finding them gone shows that the
    // snapshot cleared them.
    m_manager.SetEventProbabilityFlag(true);
    ASSERT_TRUE(Deliver(snapshot));
    EXPECT_EQ(m_manager.GetEventProbabilityCount(), 0);
    EXPECT_FALSE(m_manager.IsEventProbabilityFlagSet());
    EXPECT_EQ(m_user->GetUserIndex(), 3u);
    EXPECT_EQ(m_user->GetAccountValue(), 11u);
    EXPECT_EQ(m_user->GetLevel(), 17);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 300u);
    EXPECT_EQ(m_user->GetStamina(), 20);
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 5000u + 60000u);
    EXPECT_EQ(m_user->GetTowerStamina(), 5);
    EXPECT_EQ(m_user->GetTowerStaminaChargeTime(), 999u);
    EXPECT_EQ(m_user->GetTowerRecordStage(), 10042u);
    // The one byte at 975 feeds both the current deck and the battle deck.
    EXPECT_EQ(m_user->GetCurrentDeckIndex(), 4);
    EXPECT_EQ(m_user->GetBattleDeckIndex(), 4);
    // The slot count 3 sent at 2689 gives five places a slot on top of the basic 50, so 65.
    EXPECT_EQ(m_user->GetInventory()->GetLimit(), 5 * 3 + 50);
    EXPECT_EQ(m_user->GetFameLimit(), 300);
    EXPECT_EQ(m_manager.GetFriendState().helpCount, 3u);
    EXPECT_EQ(GCClientManager::GetInstance().GetChatRoomKind(), GCClientManager::kGuildChat);
    // The shell is told the level exactly once, and as text: the number 17 from offset 22 arrives
    // as "17".
    ASSERT_EQ(TestSupport::Bridge().CallsNamed("NativeSetPlayerLevel").size(), 1u);
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeSetPlayerLevel")[0].args,
              std::vector<std::string>{"17"});
}

TEST_F(SessionHandlersTest, TheCooldownTimerTakesItsFullLengthFromTheGameConstantAtTheVipGrade) {
    MasterData::MasterDataWriter writer;
    MasterData::AddHero(writer, kSessionHeroA);
    // Each row after the first differs from a usable cooldown entry in one respect: a state of 0,
    // content type 15 instead of 16, or a negative value. Every row has its own grade, so the
    // grade in the snapshot picks the row under test.
    const struct {
        uint32_t type;
        uint32_t grade;
        int16_t state;
        const char* value;
    } constants[] = {{16, 3, 1, "5400"}, {16, 4, 0, "7200"}, {15, 5, 1, "600"}, {16, 6, 1, "-30"}};
    for (const auto& c : constants) {
        writer.Add(35).U32(0, c.type).U32(4, c.grade).I16(8, c.state).Text(10, c.value);
    }
    // SetUp has already loaded master data. It is cleared so that the constants come from this
    // writer alone, which is also why the hero is written again.
    GPMDBManager::GetInstance().Clear();
    ASSERT_TRUE(Load(writer));
    GCClientManager::GetInstance().SetTimeSec(1000);
    struct Case {
        const char* title;
        uint8_t grade;
        double duration;
    };
    const Case cases[] = {
        {"an integer entry at the grade", 3, 5400},
        {"an entry whose state is not 1 leaves the length", 4, 123},
        {"an entry of another content type is no cooldown", 5, 123},
        {"no entry at the grade", 7, 123},
        {"a negative length stops at 0", 6, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.title);
        // 123 is the value of no constant, so an untouched length can be told from a written one.
        // It is set anew each round because the first case leaves 5400 behind.
        m_user->SetTimerDuration(8, 123);
        // The grade at 2587 selects the constant that gives the full length. The 90 at 2614 is the
        // time still left and sets the end, whether or not a constant was found.
        PacketBuilder snapshot(81, 2744);
        snapshot.U8(2587, k.grade).U32(2614, 90);
        ASSERT_TRUE(Deliver(snapshot));
        EXPECT_EQ(m_user->GetVipGrade(), k.grade);
        EXPECT_EQ(m_user->GetTimerDuration(8), k.duration);
        EXPECT_EQ(m_user->GetTimerEnd(8), Game::GameManager::GetInstance().GetGameClock() + 90.0)
            << "the cooldown itself ends 90 s from now on the game manager's clock";
    }
}

TEST_F(SessionHandlersTest, TheAcceptedReviewOpensOnlyAWebAddress) {
    // Name table entry 10010 points to the text file that each case rewrites below. The table has
    // to be on disk before it is loaded.
    ASSERT_TRUE(
        TestSupport::NameTableWriter().Add(10010, "ux/ui_text.txt").Write(m_data.File("gamedata.dat")));
    Game::GameDataNameTable::GetInstance().Load();
    Engine::MakeDirectories(m_data.File("res/ux"));
    struct Case {
        const char* address;
        bool opened;
    };
    const Case cases[] = {{"https://store.example/review", true},   {"http://store.example/review", true},
                          {"javascript:alert(1)", false},           {"file:///etc/passwd", false},
                          {"store.example/?next=https://x", false}, {"", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.address);
        Engine::KeyValueFile table;
        table.SetString("review_url_ios", k.address);
        ASSERT_TRUE(table.SaveAs(m_data.File("res/ux/ui_text.txt").c_str(), false));
        table.SetWriteBack(false);
        // Each case saves its table under the same path, so whatever the resource manager still
        // holds from the previous case is dropped before the handler asks for the address.
        Game::ResourceManager::GetInstance()->Clear();
        // Leaves just the calls of this case to be counted below.
        TestSupport::Bridge().calls.clear();
        ASSERT_TRUE(Deliver(PacketBuilder(3021, 6)));
        const std::vector<TestSupport::NativeBridgeRecorder::Call> opened =
            TestSupport::Bridge().CallsNamed("NativeOpenUrl");
        // Fatal because the first entry is read next when an address was opened.
        ASSERT_EQ(opened.size(), k.opened ? 1u : 0u);
        if (k.opened) {
            EXPECT_EQ(opened[0].args, std::vector<std::string>{k.address});
        }
    }
}

TEST_F(SessionHandlersTest, StaminaRechargesOnceTheSnapshotHasArrived) {
    GCClientManager& clients = GCClientManager::GetInstance();
    struct Case {
        bool snapshot;
        int16_t stamina;
    };
    // The case without a snapshot has to come first, as nothing in the loop takes back the arrival
    // of one. In both cases the charge is due at 3000 ms: set by hand in the first, and 1000 ms
    // plus 2 seconds in the second. Only the second gains the point.
    for (const Case& c : {Case{false, 3}, Case{true, 4}}) {
        SCOPED_TRACE(c.snapshot);
        // The round before ended at 3000 ms, so the clock is put back to give both cases the same
        // start.
        clients.SetTimeMs(1000);
        m_user->SetStamina(3);
        m_user->SetStaminaCharging(1);
        m_user->SetStaminaChargeTime(3000);
        if (c.snapshot) {
            // 3 points, the next in 2 s.
            ASSERT_TRUE(Deliver(PacketBuilder(81, 2744).U16(40, 3).U16(42, 2)));
        }
        clients.SetTimeMs(3000);
        clients.UpdateRegeneration();
        EXPECT_EQ(m_user->GetStamina(), c.stamina);
    }
}

TEST_F(SessionHandlersTest, TheSnapshotKeepsTopazAndTowerTriesAndStartsTheSessionAfresh) {
    const uint8_t kept[3] = {1, 2, 3};
    // The shell option decides flag 0x02: empty text keeps the bit as sent, "1" turns 0x00 into
    // 0x02, and "0" turns 0x03 into 0x01. The rows depend on their order, since the third sends
    // 19001, which is not stored, and expects the 19000 left by the second.
    struct Case {
        const char* shellOption; // "" = the shell gave none
        uint8_t optionFlags;
        uint8_t expectedFlags;
        uint32_t towerStage;  // sent at 966: stored below 19001
        uint32_t towerRecord; // the record afterwards
    } cases[] = {
        {"", 0x02, 0x02, 10007, 10007}, {"1", 0x00, 0x02, 19000, 19000}, {"0", 0x03, 0x01, 19001, 19000}};
    for (const Case& c : cases) {
        // Cleared each round, so that the byte found set below comes from this snapshot.
        m_user->SetLoginComplete(0);
        // This buffer and the marks on the next line stand for leftovers of an earlier session,
        // which the snapshot has to reset to zero.
        m_manager.KeepPendingBuffer(kept, sizeof kept);
        m_manager.SetSnapshotMarks(7, 1, 1);
        m_manager.SetShellOptionText(c.shellOption);
        PacketBuilder snapshot(81, 2744);
        snapshot.U8(1483 + 4, 1).U8(1589, c.optionFlags).U32(2583, 77).U32(2715, 4).U32(966, c.towerStage);
        ASSERT_TRUE(Deliver(snapshot));
        // The tower record as the tower screens read it.
        EXPECT_EQ(GetStageProgress(), c.towerRecord);
        EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 77u);
        // The try count the record also names the tower floor.
        EXPECT_EQ(m_user->GetTowerTryCount(), 4u);
        EXPECT_EQ(m_user->GetTowerFloor(), 4u);
        // The snapshot-received flag is the login-complete byte.
        EXPECT_EQ(m_user->IsLoginComplete(), 1);
        EXPECT_EQ(m_user->GetOptionFlags(), c.expectedFlags) << "shell option \"" << c.shellOption << '"';
        EXPECT_EQ(m_manager.GetPendingBufferSize(), 0u);
        EXPECT_EQ(m_manager.GetPendingCount(), 0u);
        EXPECT_EQ(m_manager.GetSnapshotCounter(), 0u);
        EXPECT_EQ(m_manager.GetSnapshotFlagA(), 0);
        EXPECT_EQ(m_manager.GetSnapshotFlagB(), 0);
    }
    EXPECT_TRUE(TestSupport::Bridge().CallsNamed("NativeHideScrollNotice").empty()) << "no village to enter";
    // The option text lives in the game manager, not in this test. Left at "0", it would go on
    // overriding the flag in later snapshots.
    m_manager.SetShellOptionText("");

    // The balance answer keeps ruby, topaz, the VIP grade and timer 8; its flag clears the daily counts but
    // the first.
    struct Balance {
        uint8_t reset;
        int32_t first;
        int32_t last;
    };
    // With the flag at 0 both counts stay at 7 and 9. With 1 the count at index 5 drops to 0,
    // while the one at index 0 keeps its 7.
    for (const Balance& b : {Balance{0, 7, 9}, Balance{1, 7, 0}}) {
        SCOPED_TRACE(int(b.reset));
        // Starts at a grade other than the 2 in the packet, so the check below sees a real change.
        m_user->SetVipGrade(0);
        m_user->SetDailyCount(0, 7);
        m_user->SetDailyCount(5, 9);
        PacketBuilder balance(2831, 28);
        balance.U32(6, 40).U32(10, 91).U8(14, 2).U8(23, b.reset).U32(24, 150);
        ASSERT_TRUE(Deliver(balance));
        EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 91u);
        EXPECT_EQ(m_user->GetInventory()->GetRuby(), 40u);
        EXPECT_EQ(m_user->GetVipGrade(), 2);
        EXPECT_EQ(m_user->GetDailyCount(0), b.first);
        EXPECT_EQ(m_user->GetDailyCount(5), b.last);
        EXPECT_EQ(m_user->GetTimerEnd(8), m_manager.GetGameClock() + 150.0);
    }
}

TEST_F(SessionHandlersTest, HeroesDecksAndItemsFillTheUser) {
    // The packet names the representative hero's uid at 18 and the number of records at 26. The
    // records follow from 30, 29 bytes each, with the uid first, the template at +8 and the level
    // at +13.
    PacketBuilder heroes(3442, 6055);
    heroes.U32(6, 3).U64(18, 501).U32(26, 3);
    const uint64_t uids[3] = {501, 502, 501}; // the third repeats the first uid
    const uint32_t templates[3] = {kSessionHeroA, kSessionHeroB, kSessionHeroB};
    // The levels become 10, 11 and 12. Hero 502 with level 11 therefore sorts before 501 with
    // level 10. Had the repeated record replaced the first one, 501 would carry level 12 and lead
    // the list instead.
    for (int i = 0; i < 3; ++i) {
        heroes.U64(30 + 29 * i, uids[i])
            .U32(30 + 29 * i + 8, templates[i])
            .U8(30 + 29 * i + 12, 1)
            .U16(30 + 29 * i + 13, static_cast<uint16_t>(10 + i));
    }
    // Formations take one byte per deck from 5801. Deck members follow from 5807, five uids of
    // eight bytes per deck with slots counted from 1, so deck 1, slot 2 lies at 5807 + 8 * 6 =
    // 5855.
    heroes.U8(5801 + 1, 7).U64(5807 + 8 * (5 * 1 + 2 - 1), 502); // deck 1, slot 2
    // The saved order (largest level first) comes with the snapshot before the heroes do.
    m_user->SetHeroSort(1, 7);
    ASSERT_TRUE(Deliver(heroes));
    ASSERT_EQ(m_user->GetHeroCount(), 2);
    EXPECT_EQ(m_user->GetHero(0)->GetUID(), 502u) << "the list is sorted by the saved order once it is there";
    GCHero* first = GCHeroPool::GetInstance().Find(501, true);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTemplateID(), kSessionHeroA) << "the pooled hero stays";
    EXPECT_EQ(m_user->GetRepresentativeHero(), first);
    EXPECT_EQ(m_user->GetDeck(1)->GetFormation(), 7u);
    EXPECT_EQ(m_user->GetDeck(1)->GetHeroSlot(502), 2);

    // Item records are 28 bytes long and start at 18, so the second one begins at 46. Within a
    // record the uid comes first, then the owner at +8, the template at +16 and the slot at +24.
    PacketBuilder items(90, 18 + 28 * 2);
    items.U32(14, 2);
    items.U64(18, 9001).U64(18 + 8, 501).U32(18 + 16, kSessionItem).U8(18 + 24, 0); // owner, slot 0
    items.U64(46, 9002).U32(46 + 16, 7777);                                         // no template
    ASSERT_TRUE(Deliver(items));
    ASSERT_EQ(m_user->GetInventory()->GetItemCount(), 1);
    EXPECT_NE(m_user->GetInventory()->FindItem(9001), nullptr) << "slot 0 keeps the item in the list";
    // The item without a template is missing from the pool as well, not just from the inventory.
    EXPECT_EQ(GCItemPool::GetInstance().Find(9002, true), nullptr);
}

TEST_F(SessionHandlersTest, TheAttendanceAnswerLeavesItsDayPendingForTheVillage) {
    struct Case {
        uint32_t value;
        uint32_t pending;
    };
    const Case cases[] = {{0, 0}, {5, 5}};
    for (const Case& c : cases) {
        // Reset each round, so the pending days come from the answer just delivered.
        m_manager.SetPendingAttendanceDays(0);
        PacketBuilder attendance(110, 14);
        attendance.U32(6, 2).U32(10, c.value);
        ASSERT_TRUE(Deliver(attendance));
        EXPECT_EQ(m_manager.GetPendingAttendanceDays(), c.pending) << c.value;
    }
    // These two values are checked after the loop and so reflect the last answer, with day value
    // 5.
    EXPECT_EQ(m_user->GetAttendanceValue(), 5u);
    EXPECT_EQ(m_user->GetAttendanceKind(), 2u);
}

TEST_F(SessionHandlersTest, DeckSwitchesWrapAndIgnoreDecksPastTheLast) {
    struct Case {
        uint16_t id;
        uint8_t from;
        uint8_t argument;
        uint8_t to;
    };
    // Decks run from 0 to 5. Packet 3549 steps forward and wraps from 5 to 0, 3550 steps back and
    // wraps from 0 to 5, and 3551 names the deck itself. Deck 6 does not exist, so that request
    // leaves deck 1 in place.
    const Case cases[] = {{3549, 5, 0, 0}, {3549, 2, 0, 3}, {3550, 0, 0, 5},
                          {3550, 3, 0, 2}, {3551, 1, 4, 4}, {3551, 1, 6, 1}};
    for (const Case& c : cases) {
        m_user->SetCurrentDeckIndex(c.from);
        m_user->SetBattleDeckIndex(c.from);
        // Packet 3551 has one byte behind the header for the deck number; the other two consist of
        // the header alone.
        PacketBuilder packet(c.id, c.id == 3551 ? 7 : 6);
        if (c.id == 3551) {
            packet.U8(6, c.argument);
        }
        // Deck switches are accepted from the local source; the wrong-source test shows the same
        // packet ignored from the game server and the chat server.
        ASSERT_TRUE(Deliver(packet, GCPacketSource::Local));
        EXPECT_EQ(m_user->GetCurrentDeckIndex(), c.to) << c.id << " from " << int{c.from};
        EXPECT_EQ(m_user->GetBattleDeckIndex(), c.to);
    }
}

TEST_F(SessionHandlersTest, TheChatServerListKeepsFiftyTerminatedHostsPerKind) {
    GPChatServerList& servers = GPChatServerList::GetInstance();
    // Entries are 108 bytes long and start at 10: the kind, a host field of 100 bytes at +4 and
    // another number at +104. Kind 3 goes to the channel servers and kind 4 to the guild servers.
    PacketBuilder list(120, 10 + 108 * 50);
    list.U32(6, 51);
    for (int i = 0; i < 50; ++i) {
        list.U32(10 + 108 * i, 3)
            .Text(10 + 108 * i + 4, "chat" + std::to_string(i))
            .U32(10 + 108 * i + 104, 9000);
    }
    ASSERT_TRUE(Deliver(list));
    EXPECT_EQ(servers.GetChannelServerCount(), 50) << "51 claimed, 50 places";

    struct Case {
        size_t size;
        uint32_t count;
        bool terminated;
        int kept;
    };
    // What is kept is bounded by the bytes that came, not by the claimed count. In 200 bytes the
    // first entry ends at 118 and a second would need 226, so one entry is kept although 1000 are
    // claimed.
    const Case cases[] = {
        {200, 1000, true, 1},    // a count far beyond the bytes
        {10 + 108, 1, false, 0}, // a host of 100 bytes without its end
        {10 + 108, 1, true, 1},
        {10 + 108 * 2, 2, true, 2},
    };
    for (const Case& c : cases) {
        PacketBuilder p(120, c.size);
        p.U32(6, c.count);
        for (size_t i = 0; 10 + 108 * (i + 1) <= c.size; ++i) {
            // One hundred characters fill the host field to its last byte and leave no room for
            // the terminator, so this entry must be rejected.
            p.U32(10 + 108 * i, 4).Text(10 + 108 * i + 4, c.terminated ? "guild" : std::string(100, 'g'));
        }
        ASSERT_TRUE(Deliver(p));
        EXPECT_EQ(servers.GetGuildServerCount(), c.kept) << c.size << " " << c.terminated;
        // The fifty channel servers from above must be gone after the first of these answers, as
        // it brings none of its own.
        EXPECT_EQ(servers.GetChannelServerCount(), 0) << "the list is replaced";
    }
}

TEST_F(SessionHandlersTest, ChatRefusalsDelayTheReconnectOrSwitchChatOff) {
    ChatNetClient& chat = ChatNetClient::GetInstance();
    GCNetworkEventSink* sink = chat.GetEventSink();
    ASSERT_NE(sink, nullptr);
    GCClientManager::GetInstance().SetTimeMs(1000);
    struct Case {
        uint16_t id;
        uint32_t code;
        uint32_t reconnectAt; // 0: chat goes off instead
    };
    // With the clock at 1000 ms, 181000 is a delay of three minutes and 61000 one of a minute.
    // Codes 5 and 6 trade places between the two packets: 5 delays after 222 but switches chat off
    // after 225, and 6 does the reverse.
    const Case cases[] = {{222, 5, 181000}, {222, 3, 61000}, {222, 6, 0},
                          {225, 6, 181000}, {225, 3, 61000}, {225, 5, 0}};
    for (const Case& c : cases) {
        chat.SetChatEnabled(true);
        // The 7 is a marker that matches neither delay. It must survive when chat is switched off,
        // as no reconnect is planned then.
        sink->SetReconnectTimeMs(7);
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, 10).U32(6, c.code), GCPacketSource::Chat));
        EXPECT_EQ(chat.IsChatEnabled(), c.reconnectAt != 0) << c.id << " code " << c.code;
        EXPECT_EQ(sink->GetReconnectTimeMs(), c.reconnectAt != 0 ? c.reconnectAt : 7u) << c.id;
    }
    // The same refusal from the game server reaches no handler.
    chat.SetChatEnabled(true);
    ASSERT_TRUE(Deliver(PacketBuilder(222, 10).U32(6, 9)));
    EXPECT_TRUE(chat.IsChatEnabled());
}

TEST_F(SessionHandlersTest, PacketsFromAWrongSourceChangeNothing) {
    struct Case {
        PacketBuilder packet;
        GCPacketSource source;
    };
    // The same packets do have an effect from their proper source: 81 and 3000 from the game
    // server, 3549 from the local one.
    const Case cases[] = {
        {PacketBuilder(81, 2744).U16(22, 33), GCPacketSource::Chat},
        {PacketBuilder(81, 2744).U16(22, 33), GCPacketSource::Local},
        {PacketBuilder(3549, 6), GCPacketSource::GameServer},
        {PacketBuilder(3549, 6), GCPacketSource::Chat},
        {PacketBuilder(3000, 10).U32(6, 1), GCPacketSource::Chat},
        {PacketBuilder(3000, 10).U32(6, 1), GCPacketSource::Local},
    };
    for (const Case& c : cases) {
        // Queuing succeeds even for a wrong source; the packet is ignored later, when the queue is
        // drained.
        ASSERT_TRUE(Deliver(c.packet, c.source));
    }
    // A snapshot that got through would have set level 33, and a deck switch would have moved the
    // index from 0 to 1.
    EXPECT_EQ(m_user->GetLevel(), 0);
    EXPECT_EQ(m_user->GetCurrentDeckIndex(), 0);
    EXPECT_FALSE(GCClientManager::GetInstance().IsDuplicateLoginBlocked());
    EXPECT_TRUE(TestSupport::Bridge().messageBoxes.empty());
}

TEST_F(SessionHandlersTest, ADuplicateConnectionBlocksRequestsAndOnlyKindsOneAndTwoShowTheBox) {
    for (uint32_t kind : {3u, 1u}) {
        // Cleared before each kind, so that kind 1 cannot pass on the block set by kind 3.
        GCClientManager::GetInstance().SetDuplicateLoginBlocked(false);
        ASSERT_TRUE(Deliver(PacketBuilder(3000, 10).U32(6, kind)));
        EXPECT_TRUE(GCClientManager::GetInstance().IsDuplicateLoginBlocked()) << kind;
    }
    // The boxes of both rounds are collected here, so a single one means that kind 1 alone showed
    // it.
    const auto& boxes = TestSupport::Bridge().messageBoxes;
    ASSERT_EQ(boxes.size(), 1u) << "kind 3 shows nothing";
    EXPECT_TRUE(boxes[0].exitAfter);
    EXPECT_TRUE(GCClientManager::GetInstance().IsBattleSyncPaused());
}

TEST_F(SessionHandlersTest, StaminaSyncRestartsOnlyTheChargesThatWait) {
    GCClientManager::GetInstance().SetTimeMs(2000);
    m_user->SetTowerStaminaChargeTime(55);
    m_user->SetTowerStaminaCharging(0);
    // An active retry is needed first, so that the check below shows the answer ending it.
    m_manager.StartRefreshRetry();
    // The six numbers are three pairs of points and seconds to wait, for stamina, tower and arena.
    // From 2000 ms, a wait of 3 seconds ends at 5000 and one of 1 second at 3000.
    ASSERT_TRUE(
        Deliver(PacketBuilder(3024, 18).U16(6, 8).U16(8, 3).U16(10, 4).U16(12, 0).U16(14, 2).U16(16, 1)));
    EXPECT_FALSE(m_manager.IsRefreshRetryActive());
    EXPECT_EQ(m_user->GetStamina(), 8);
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 5000u);
    EXPECT_EQ(m_user->GetTowerStamina(), 4);
    EXPECT_EQ(m_user->GetTowerStaminaChargeTime(), 55u) << "no wait: the charge stays";
    EXPECT_EQ(m_user->GetArenaStamina(), 2);
    EXPECT_EQ(m_user->GetArenaStaminaChargeTime(), 3000u);
    EXPECT_EQ(m_user->IsStaminaCharging(), 1);
    EXPECT_EQ(m_user->IsTowerStaminaCharging(), 0);
    EXPECT_EQ(m_user->IsArenaStaminaCharging(), 1);
}

TEST_F(SessionHandlersTest, ExtraSlotAnswersKeepTheirCountTheRubyAndTheItemLimit) {
    m_user->SetExtraItemSlotCount(2);
    m_user->SetExtraHeroSlotCount(4);
    // 60 matches the two item slots set above, 5 * 2 + 50, and differs from the 85 expected after
    // the item answer.
    m_user->GetInventory()->SetLimit(60);
    // Items: 5 places a slot over the 50 of every account.
    ASSERT_TRUE(Deliver(PacketBuilder(3436, 15).U32(6, 700).U32(10, 1).U8(14, 7)));
    EXPECT_EQ(m_user->GetExtraItemSlotCount(), 7);
    EXPECT_EQ(m_user->GetInventory()->GetLimit(), 5 * 7 + 50);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 700u);
    EXPECT_EQ(m_user->GetExtraHeroSlotCount(), 4);
    // Heroes: the item limit stays.
    ASSERT_TRUE(Deliver(PacketBuilder(3439, 15).U32(6, 500).U32(10, 1).U8(14, 9)));
    EXPECT_EQ(m_user->GetExtraHeroSlotCount(), 9);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 500u);
    EXPECT_EQ(m_user->GetExtraItemSlotCount(), 7);
    EXPECT_EQ(m_user->GetInventory()->GetLimit(), 5 * 7 + 50);
}

} // namespace

namespace {

TEST_F(SessionHandlersTest, RaidBytesAreReadOnlyAsFarAsTheyCame) {
    PacketBuilder full(3425, 6 + 9);
    for (int i = 0; i < 9; ++i) {
        full.U8(6 + i, static_cast<uint8_t>(i + 1));
    }
    // The full packet goes first and makes all nine stored bytes non-zero, so the short one cannot
    // pass by finding zeros already there.
    ASSERT_TRUE(Deliver(full));
    EXPECT_EQ(m_user->GetItemMakingSlots()[8], 9);
    // Just two bytes follow the header. The other seven must be stored as 0, neither keeping the 3
    // to 9 of the packet before nor being read from beyond the end of this one.
    ASSERT_TRUE(Deliver(PacketBuilder(3425, 6 + 2).U8(6, 7).U8(7, 7)));
    const std::vector<uint8_t> stored(m_user->GetItemMakingSlots(), m_user->GetItemMakingSlots() + 9);
    EXPECT_EQ(stored, (std::vector<uint8_t>{7, 7, 0, 0, 0, 0, 0, 0, 0}));
}

} // namespace
