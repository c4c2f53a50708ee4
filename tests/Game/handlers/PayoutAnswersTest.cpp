// Battle results, quests, purchases and game friends as their answers arrive, over a game-server peer on
// 127.0.0.1 that records what the client sends back; master data from a written file; native boxes from
// the bridge recordings.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GPMailBox.h"
#include "Game/data/records/GPQuestList.h"
#include "Game/data/records/GPStageProgress.h"
#include "Game/manager/FriendRecordStore.h"
#include "Game/manager/SystemMessage.h"
#include "Game/plays/BaseBattlePlay.h"
#include "Game/plays/PlayModuleManager.h"
#include "Game/plays/VillagePlay.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/ClientStateHelpers.h"
#include "Game/session/GameNetClient.h"
#include "Game/ui/triggers/ActionPurchase.h"
#include "engine/resources/ResourceManager.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "devworld/GameServerPeer.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using TestSupport::GameServerPeer;

// AddMasterData writes rows under these ids. The tower test relies on the item and the hero being
// grade 4, because grade decides which reward kind is shown.
constexpr uint32_t kPayoutStage = 1101;
constexpr uint32_t kPayoutGradeFourItem = 5004;
constexpr uint32_t kPayoutGradeFourHero = 1004;
// The slot SetUp registers the recording play under and makes current, so the answers of a test
// arrive while a battle play is running.
constexpr Game::PlayType kPayoutPlay = 7;

// A battle play that keeps the reward kinds it is shown.
class PayoutRewardPlay : public Game::BaseBattlePlay {
public:
    PayoutRewardPlay() : BaseBattlePlay(kPayoutPlay) {}
    // The empty bodies let the play become current without loading, updating or drawing anything.
    void Load(int, int) override {}
    void Unload() override {}
    void Finalize() override {}
    void Update(double, double, double, double) override {}
    void Render() override {}
    // The list grows over a whole test and is not emptied between cases, so the last element
    // belongs to the newest answer.
    void OnClearStageReward(int kind) override { rewards.push_back(kind); }
    std::vector<int> rewards;
};

// Adds to the operation fixture what payout answers touch: a connected peer to receive requests, a
// fixed clock, and a battle play that records rewards. The managers are singletons, so tests seed
// the values they check before each case instead of relying on defaults.
class PayoutAnswersTest : public Operations::OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be asked for here before going on with a half-built fixture.
        if (HasFatalFailure()) {
            return;
        }
        // The pools the battle plays switch to strong caching when they load and finish.
        Game::ResourceManager::GetInstance()->Initialize();
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(0);
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
        // A fixed client time makes charge times exact: 30 seconds of charging from here must end
        // at 40000 + 30000 = 70000.
        clients.SetTimeMs(40000);
        Engine::PointerTo<PayoutRewardPlay> play;
        play.Create();
        Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
        plays.SetPlay(kPayoutPlay, play);
        plays.ChangePlay(kPayoutPlay, false, false, true);
        // m_play is a plain pointer that owns nothing. The local pointer ends with SetUp, so
        // m_play is usable only as long as the play manager keeps the play registered.
        m_play = play.Get();
    }

    // The process reset puts the null-report wait back once the game's objects are gone; events of the
    // reset itself need not wait.
    void TearDown() override { MasterData::MasterDataTest::TearDown(); }

    // The file must hold every stage, quest and graded reward the answers name. Quest type 9 is
    // left out on purpose, for the case of a quest without a template.
    void AddMasterData(MasterData::MasterDataWriter& w) override {
        MasterData::AddStage(w, kPayoutStage, 0, 2);
        MasterData::AddStage(w, 1102, 0, 3);
        MasterData::AddItem(w, kPayoutGradeFourItem).U8(84, 4);
        MasterData::AddHero(w, kPayoutGradeFourHero, 0, 4);
        // Quests of types 1..4 with targets 10 and orders 5, 2, 9, 0.
        const int16_t orders[] = {5, 2, 9, 0};
        // The type doubles as index into orders, shifted by one: type 3 takes orders[2], which is
        // 9. The target is the u32 at 100 and the order the i16 at 358.
        for (int16_t type = 1; type <= 4; ++type) {
            MasterData::AddQuest(w, type, 1).U32(100, 10).I16(104, 1).I16(358, orders[type - 1]);
        }
    }

    // Sends the local system messages that make the platform friend list.
    void SetPlatformFriends(int count) {
        // Begin opens the list once, and each friend then needs its own ItemBegin before its
        // UserID. The ids run from friend-0 to friend-(count - 1).
        Send("QuenmarFriendList", "Begin", "");
        for (int i = 0; i < count; ++i) {
            Send("QuenmarFriendList", "ItemBegin", "");
            // The temporary string behind c_str() lives until Send returns, so the value must be
            // used up within that call.
            Send("QuenmarFriendList", "UserID", ("friend-" + std::to_string(i)).c_str());
        }
    }
    void Send(const char* key, const char* subKey, const char* value) {
        Game::SystemMessage message{key, subKey, value};
        m_manager.OnSystemMessage(&message);
    }

    // A game friend record of 142 bytes: user id at 36, platform at 100, relation at 101.
    static void FriendRecord(PacketBuilder& p, size_t at, const std::string& id, uint8_t platform,
                             uint32_t relation) {
        // Text writes no terminator; the packet's zero fill ends each string. The nickname has 36
        // bytes and the id 64 before the next field, and a longer text would run into it, since
        // the builder checks only the end of the packet.
        p.Text(at, "nick-" + id).Text(at + 36, id).U8(at + 100, platform).U32(at + 101, relation);
    }

    GameServerPeer m_peer;
    // Set by SetUp and read by the tower test for the reward kinds.
    PayoutRewardPlay* m_play = nullptr;
};

// Level and stamina are decided separately. A level above the user's raises the level-up flag,
// while the byte at 26 refills stamina and stops the charging. So 11 to 12 without the byte keeps
// stamina 3, and 12 to 12 with it takes 998 to 999.
TEST_F(PayoutAnswersTest, AStageClearPaysOutAndReportsTheHelper) {
    struct Case {
        const char* name;
        uint8_t tutorialByteBefore;
        int16_t levelBefore;
        int16_t levelAfter;
        uint8_t staminaFlag;
        int16_t staminaBefore;
        bool levelUp;
        int16_t staminaAfter;
    };
    const Case cases[] = {
        {"first clear, level up", 0, 11, 12, 0, 3, true, 3},
        {"cleared twice, equal levels with the stamina flag", 1, 12, 12, 1, 998, false, 999},
        {"stamina beyond the limit", 1, 12, 13, 1, 5, true, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one user and one client manager, so whatever the previous clear changed
        // is set back here.
        GCClientManager::GetInstance().SetLevelUpPending(false);
        m_user->SetTutorialFlag(1, c.tutorialByteBefore);
        m_user->SetLevel(c.levelBefore);
        m_user->SetStamina(c.staminaBefore);
        m_user->SetStaminaCharging(1);
        m_user->SetStaminaChargeTime(777);
        GCGame* game = GCClientManager::GetInstance().GetStageState();
        // A helper in use before the clear. The clear must name it in the report to the server and
        // then put the state back to 0.
        game->SetSelectedWildCard(0, 0, 0, "helper-7", 1);
        game->SetWildCardState(1);
        // The notice starts lowered with 1110 as the entered stage, so the pending notice checked
        // after the delivery can only come from this clear.
        m_manager.SetChapterNotice(false, 1110);
        m_manager.SetEnteredStageId(1110);
        PacketBuilder p(300, 164);
        // Stage at 6, gold total at 18, stamina flag at 26 and new level at 27. The 300 at 14 is
        // the third u32 counted from 6 (6 + 2 * 4), which is why it is read back as values[2].
        p.U32(6, kPayoutStage)
            .U32(14, 300)
            .U64(18, 5000)
            .U8(26, c.staminaFlag)
            .U16(27, c.levelAfter)
            .U32(29, 77);
        // The stars at 155 are checked after the loop, the clear time at 156 inside it.
        p.U8(155, 3).U32(156, 42);
        // Taken before the delivery so that the wait below skips the reports of earlier cases and
        // returns the one this clear caused.
        const size_t before = m_peer.Count(2960);
        ASSERT_TRUE(Deliver(p));
        EXPECT_EQ(m_user->GetTutorialFlag(1), 1);
        EXPECT_FALSE(m_manager.GetTutorial().IsRunning());
        EXPECT_EQ(GCClientManager::GetInstance().IsLevelUpPending(), c.levelUp);
        EXPECT_EQ(m_user->GetStamina(), c.staminaAfter);
        EXPECT_EQ(m_user->IsStaminaCharging(), c.staminaFlag != 0 ? 0 : 1);
        EXPECT_EQ(m_user->GetLevel(), c.levelAfter);
        EXPECT_EQ(m_user->GetInventory()->GetGold(), 5000u);
        EXPECT_EQ(m_user->GetClearTime(), 42u);
        EXPECT_EQ(GCClientManager::GetInstance().GetResult300().values[2], 300u);
        EXPECT_TRUE(m_manager.IsChapterNoticePending());
        EXPECT_EQ(game->GetWildCardState(), 0);
        GameServerPeer::Packet report;
        ASSERT_TRUE(m_peer.WaitForPacket(2960, &report, before));
        // The helper's id is looked for as raw text anywhere in the report, so the check does not
        // depend on its offset.
        EXPECT_NE(std::string(report.bytes.begin(), report.bytes.end()).find("helper-7"), std::string::npos);
    }
    // Three clears with 3 stars each still leave 3: the stars are stored, not added up.
    EXPECT_EQ(GPStageProgress::GetInstance().GetStageStars(kPayoutStage), 3);
}

// Which result brings the box depends on the answer's id: 7 does for 301 but not for 342, where 5
// does. Each id therefore has one result with the box and one without.
TEST_F(PayoutAnswersTest, SecurityRefusalsShowTheNativeBoxAndExit) {
    struct Case {
        uint16_t id;
        uint32_t result;
        bool box;
    };
    const Case cases[] = {{301, 7, true},  {301, 3, false}, {342, 5, true},
                          {342, 7, false}, {382, 5, true},  {382, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " result " + std::to_string(c.result));
        // The recorder is shared and keeps earlier boxes, so it is emptied before each case is
        // counted.
        TestSupport::Bridge().messageBoxes.clear();
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, 10).U32(6, c.result)));
        // This must be an ASSERT: front() on an empty list would be undefined.
        ASSERT_EQ(TestSupport::Bridge().messageBoxes.size(), c.box ? 1u : 0u);
        if (c.box) {
            const auto& box = TestSupport::Bridge().messageBoxes.front();
            EXPECT_TRUE(box.exitAfter);
            EXPECT_EQ(box.firstButtonId, "");
            EXPECT_EQ(box.secondButton, "");
        }
    }
}

// The kind follows the reward: 0 for the first currency or nothing at all, 1 for gold or the
// second currency, 2 or 3 for an item and 4 or 5 for a hero, the higher one at grade 4. The first
// row has gold as well and still gives 0, so the first currency goes before gold.
TEST_F(PayoutAnswersTest, TowerClearRewardKindsAndTheBoastFlag) {
    struct Case {
        uint32_t stage;
        uint32_t gold;
        uint32_t first;
        int16_t second;
        uint32_t item;
        uint32_t hero;
        int kind;
        bool boast;
        uint32_t floor;
    };
    // The order of the rows matters. From 19000 on the tower record does not move, so the last
    // three rows expect the 18999 left by the row before them. The boast still comes at 19000 and
    // 19027, but not at 19005.
    const Case cases[] = {
        {10005, 10, 5, 0, 0, 0, 0, true, 10005},
        {10006, 10, 0, 0, 0, 0, 1, true, 10006},
        {10007, 0, 0, 3, 0, 0, 1, true, 10007},
        {10008, 0, 0, 0, kPayoutGradeFourItem, 0, 3, true, 10008},
        {10009, 0, 0, 0, Operations::kItemA, 0, 2, true, 10009},
        {10010, 0, 0, 0, 0, kPayoutGradeFourHero, 5, true, 10010},
        {10011, 0, 0, 0, 0, Operations::kHeroA, 4, true, 10011},
        {10012, 0, 0, 0, 0, 0, 0, true, 10012},
        {18999, 0, 0, 0, 0, 0, 0, true, 18999},
        {19000, 0, 0, 0, 0, 0, 0, true, 18999},
        {19005, 0, 0, 0, 0, 0, 0, false, 18999},
        {19027, 0, 0, 0, 0, 0, 0, true, 18999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        m_manager.GetTowerBoast().SetPending(false);
        PacketBuilder p(341, 171);
        p.U32(6, c.stage)
            .U32(10, c.gold)
            .U32(14, c.first)
            .U16(18, static_cast<uint16_t>(c.second))
            .U16(32, 7);
        // One field feeds two getters: both the try count and the tower floor are read back as 33.
        p.U32(167, 33);
        // The byte at 34 announces the item entry at 35, as the byte at 67 does for the hero entry
        // at 68. They stay 0 when the case has no such reward. Adding the stage gives each case
        // its own entry id, such as 17008 for stage 10008.
        if (c.item != 0) {
            p.U8(34, 1);
            Operations::ItemChange(p, 35, 7000 + c.stage, c.item, 1);
        }
        if (c.hero != 0) {
            p.U8(67, 1);
            Operations::HeroChange(p, 68, 8000 + c.stage, c.hero, 1);
        }
        ASSERT_TRUE(Deliver(p));
        EXPECT_EQ(m_manager.GetTowerBoast().IsPending(), c.boast);
        // The tower record as the tower screens read it.
        EXPECT_EQ(GetStageProgress(), c.floor);
        EXPECT_EQ(m_user->GetTowerTryCount(), 33u);
        EXPECT_EQ(m_user->GetTowerFloor(), 33u);
        EXPECT_EQ(m_user->GetFame(), 7);
        EXPECT_EQ(GCClientManager::GetInstance().GetResult341().rest[0], c.item);
        // Guards back(), which is undefined on an empty list.
        ASSERT_FALSE(m_play->rewards.empty());
        EXPECT_EQ(m_play->rewards.back(), c.kind);
    }
}

TEST_F(PayoutAnswersTest, AQuickClearWithoutSecondsKeepsTheChargingState) {
    m_user->SetStaminaCharging(1);
    m_user->SetStaminaChargeTime(1234);
    PacketBuilder p(303, 815);
    // Stamina is at 26, the charging seconds at 28, the level-up flag at 30 and the level at 31.
    // Zero seconds must leave both the charging state and the charge time as they were.
    p.U32(6, 10).U32(14, kPayoutStage).U64(18, 900).U16(26, 4).U16(28, 0).U8(30, 0).U16(31, 5).U32(803, 2);
    p.U32(807, 600).U32(811, 55);
    ASSERT_TRUE(Deliver(p));
    EXPECT_EQ(m_user->GetStamina(), 4);
    EXPECT_EQ(m_user->IsStaminaCharging(), 1);
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 1234u);
    EXPECT_EQ(m_user->GetDailyCount(5), 2);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 55u);
    EXPECT_DOUBLE_EQ(m_user->GetTimerEnd(8), 600.0);

    // With seconds the charging starts from now.
    m_user->SetStaminaCharging(0);
    // U16 changes the same packet in place, so the second delivery differs from the first only in
    // its seconds: 30 s become 30000 ms on top of the fixed 40000.
    ASSERT_TRUE(Deliver(p.U16(28, 30)));
    EXPECT_EQ(m_user->IsStaminaCharging(), 1);
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 40000u + 30000u);
}

// The level-up travels in two steps: the result answer sets a flag in the client manager, and the
// local 391 turns that flag into the village popup and clears it. A reset between the two loses
// the popup.
TEST_F(PayoutAnswersTest, AResultsLevelUpBecomesThePopupOnTheWayBackToTheVillage) {
    struct Case {
        const char* name;
        uint16_t id;
        bool levelUp;
        bool resetBetween; // the client manager resets before the return
    };
    const Case cases[] = {
        {"stage clear, new level", 300, true, false},
        {"stage clear, same level", 300, false, false},
        {"quick clear with the level-up flag", 303, true, false},
        {"quick clear without it", 303, false, false},
        {"stage clear, new level, then a reset", 300, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_manager.SetLevelUpPopupPending(false);
        // For 300 the level-up comes from comparing levels, so the user starts at 11 against the
        // packet's 12. For 303 the user is already at 12 and only the byte at 30 decides.
        m_user->SetLevel(c.levelUp && c.id == 300 ? 11 : 12);
        if (c.id == 300) {
            PacketBuilder p(300, 164);
            p.U32(6, kPayoutStage).U16(27, 12);
            ASSERT_TRUE(Deliver(p));
        } else {
            PacketBuilder p(303, 815);
            p.U32(6, 10).U32(14, kPayoutStage).U16(26, 4).U8(30, c.levelUp ? 1 : 0).U16(31, 12);
            ASSERT_TRUE(Deliver(p));
        }
        EXPECT_FALSE(m_manager.IsLevelUpPopupPending()) << "the popup waits for the village";
        // The result popup flag is the level-up flag under its other name.
        EXPECT_EQ(GCClientManager::GetInstance().IsLevelUpPending(), c.levelUp);
        EXPECT_EQ(GCClientManager::GetInstance().GetResultPopupFlag(), c.levelUp);
        if (c.resetBetween) {
            GCClientManager::GetInstance().Reset();
        }
        // The game posts itself the return to the village.
        ASSERT_TRUE(Deliver(PacketBuilder(391, 10).U32(6, kPayoutStage), GCPacketSource::Local));
        EXPECT_EQ(m_manager.IsLevelUpPopupPending(), c.levelUp && !c.resetBetween);
        // The flag is down after the return in each case, so a second return would not bring the
        // same popup again.
        EXPECT_FALSE(GCClientManager::GetInstance().IsLevelUpPending());
        EXPECT_FALSE(GCClientManager::GetInstance().GetResultPopupFlag());
    }
}

TEST_F(PayoutAnswersTest, PurchaseStartRunsTheStoredPurchaseOnceAndRefusalsLeaveIt) {
    int runs = 0;
    // The callable refers to the local runs, so it must be gone before the test ends; the last
    // check confirms that it was dropped.
    m_manager.SetPurchaseCallable([&runs] { ++runs; });
    for (const uint32_t result : {1u, 12u, 15u}) {
        ASSERT_TRUE(Deliver(PacketBuilder(2792, 10).U32(6, result)));
        EXPECT_TRUE(m_manager.HasPurchaseCallable()) << result;
    }
    EXPECT_EQ(runs, 0);
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    // The second start finds nothing stored. Running the callable uses it up, so a repeated answer
    // cannot start the purchase twice.
    ASSERT_TRUE(Deliver(PacketBuilder(2791, 6)));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(m_manager.HasPurchaseCallable());
}

TEST_F(PayoutAnswersTest, ACreditedPurchaseSetsItsProductFlagAndClosesThePackagePopup) {
    struct Case {
        int16_t product;
        int flag;
        bool closes;
    };
    // Products 53 and 56 set flags 2 and 5, which fits the product number minus 51; 50 lies just
    // below that run and sets none. 2031 is the package: it sets no flag but has request 3432
    // sent.
    const Case cases[] = {{53, 2, false}, {2031, -1, true}, {50, -1, false}, {56, 5, false}};
    uint8_t flags[GPUserInfo::kShopFlagCount] = {0, 1, 0, 0, 0, 0, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.product);
        // Seeded again for each case, so a flag set by an earlier product does not linger. Flag 1
        // starts set and must survive each purchase.
        m_user->SetShopFlags(flags);
        m_user->SetEventValue2(4);
        m_user->SetUserValue4(6);
        m_manager.SetPurchasing(true);
        m_manager.SetVerifyRetryPending(true);
        const size_t before = m_peer.Count(3432);
        PacketBuilder p(2801, 71);
        // The ruby at 6 is the new total, read back as 120 in each round instead of growing by
        // 120. The product is at 10.
        p.U32(6, 120)
            .U16(10, static_cast<uint16_t>(c.product))
            .U32(12, 8)
            .U8(16, 2)
            .U64(22, 5000)
            .U32(31, 60);
        ASSERT_TRUE(Deliver(p));
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(m_user->GetShopFlag(i), i == c.flag ? 1 : flags[i]) << "flag " << i;
        }
        // Zero event value and lucky box count leave theirs.
        EXPECT_EQ(m_user->GetEventValue2(), 4u);
        EXPECT_EQ(m_user->GetUserValue4(), 6u);
        EXPECT_EQ(m_user->GetInventory()->GetRuby(), 120u);
        EXPECT_FALSE(m_manager.IsPurchasing());
        EXPECT_FALSE(m_manager.IsVerifyRetryPending());
        if (c.closes) {
            EXPECT_TRUE(m_peer.WaitForPacket(3432, nullptr, before));
        } else {
            EXPECT_EQ(m_peer.Count(3432), before);
        }
    }
}

TEST_F(PayoutAnswersTest, VerificationAnswersAndTheCashPackageValue) {
    // Result 6 raises both states by itself; the test does not set them beforehand. Result 7 ends
    // the purchase and has 2830 sent.
    ASSERT_TRUE(Deliver(PacketBuilder(2802, 10).U32(6, 6)));
    EXPECT_TRUE(m_manager.IsPurchasing());
    EXPECT_TRUE(m_manager.IsVerifyRetryPending());
    // A value other than zero, so that the 0 below shows the refusal cleared it.
    m_manager.SetBalanceInquiryValue(5);
    ASSERT_TRUE(Deliver(PacketBuilder(2802, 10).U32(6, 7)));
    EXPECT_FALSE(m_manager.IsPurchasing());
    EXPECT_FALSE(m_manager.IsVerifyRetryPending());
    EXPECT_EQ(m_manager.GetBalanceInquiryValue(), 0u);
    EXPECT_TRUE(m_peer.WaitForPacket(2830));

    // The event value is the cash package value under its other name; a reset forgets it.
    GCClientManager& clients = GCClientManager::GetInstance();
    // A zero at 34 is replaced by 11, while 23 is taken as it is.
    for (uint32_t value : {0u, 23u}) {
        ASSERT_TRUE(Deliver(PacketBuilder(2810, 46).U32(34, value)));
        EXPECT_EQ(clients.GetCashPackageValue(), value == 0 ? 11u : value);
        EXPECT_EQ(clients.GetEventValue(), value == 0 ? 11u : value);
    }
    clients.Reset();
    EXPECT_EQ(clients.GetCashPackageValue(), 0u);
    EXPECT_EQ(clients.GetEventValue(), 0u);
}

// The store's success asks the server to verify the cash item that the last purchase started stored.
TEST_F(PayoutAnswersTest, TheStoresSuccessVerifiesTheCashItemOfTheLastPurchaseStarted) {
    Game::Action::MonthCashPackageBuyItem(1112);
    Send("CorraPayResult", "Success", "");
    GameServerPeer::Packet verify;
    ASSERT_TRUE(m_peer.WaitForPacket(2800, &verify));
    // The 4 bytes read at 6 need the full 10, so a shorter packet must stop the test here.
    ASSERT_EQ(verify.bytes.size(), 10u);
    EXPECT_EQ(GPWire::LoadU32(verify.bytes.data() + 6), 1112u);

    // The offer's second argument, 1111, is the cash item TargetBuyItem stores. It replaces the
    // 1112 of the first purchase.
    m_manager.ShowPackageOffer(2031, 1111);
    Game::Action::TargetBuyItem();
    Send("CorraPayResult", "Success", "");
    // The 1 skips the verification already received for 1112; without it the wait would return
    // that older packet.
    ASSERT_TRUE(m_peer.WaitForPacket(2800, &verify, 1));
    ASSERT_EQ(verify.bytes.size(), 10u);
    EXPECT_EQ(GPWire::LoadU32(verify.bytes.data() + 6), 1111u);
}

// Answer 6 has the verification of the purchase being started asked again 2 s later; the answers that end
// the purchase (credited 2801, refused 2802 with 7) call the retry off.
TEST_F(PayoutAnswersTest, AnAnswerToVerifyAgainRepeatsTheRequestUntilThePurchaseEnds) {
    Game::PlayModuleManager::GetInstance().SetCurrentPlayType(1);
    // Started once for all the cases: the stored item 1113 outlives the answers and is what the
    // retry names.
    Game::Action::MonthCashPackageBuyItem(1113);
    struct Case {
        const char* name;
        uint16_t endId; // 0: none
        size_t endSize;
        uint32_t endValue; // u32 at 6
        bool retried;
    };
    const Case cases[] = {
        {"retried", 0, 0, 0, true},
        {"credited", 2801, 71, 120, false},
        {"refused", 2802, 10, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t verifies = m_peer.Count(2800);
        const size_t markers = m_peer.Count(2803);
        // Each case arms the retry first; the last two then end the purchase before its time has
        // run.
        ASSERT_TRUE(Deliver(PacketBuilder(2802, 10).U32(6, 6)));
        if (c.endId != 0) {
            ASSERT_TRUE(Deliver(PacketBuilder(c.endId, c.endSize).U32(6, c.endValue)));
        }
        // Two steps of 1.5 s: the first stays short of the 2 s, the second passes them at 3 s.
        m_manager.UpdateIdleConnection(1.5f);
        m_manager.UpdateIdleConnection(1.5f);
        // Sent after any retry, so its arrival means the retry would be there too.
        GameNetClient::GetInstance().SendRequest2803();
        ASSERT_TRUE(m_peer.WaitForPacket(2803, nullptr, markers));
        // An exact count, so a retry sent on both updates would fail as well.
        ASSERT_EQ(m_peer.Count(2800), verifies + (c.retried ? 1 : 0));
        if (c.retried) {
            GameServerPeer::Packet verify;
            ASSERT_TRUE(m_peer.WaitForPacket(2800, &verify, verifies));
            ASSERT_EQ(verify.bytes.size(), 10u);
            EXPECT_EQ(GPWire::LoadU32(verify.bytes.data() + 6), 1113u);
        }
    }
}

TEST_F(PayoutAnswersTest, QuestProgressMergesByTypeAndKeepsTheSmallestCompletedOrder) {
    GPQuestList* quests = m_user->GetQuests();
    // Type 2 is already held without progress, so its entry in the answer has to merge with it
    // instead of adding a second one.
    ASSERT_EQ(quests->AddQuest(2, 1, 0, 0, 1, 0), 1);
    // Types 1, 2, 3 completed (orders 5, 2, 9), type 4 short of its target, type 9 without a template.
    PacketBuilder p(100, 10 + 12 * 5);
    // The count is at 6 and the entries follow from 10, 12 bytes each: type, level, progress, then
    // 4 bytes left zero. The second entry starts at 22.
    p.U32(6, 5);
    const int16_t types[] = {1, 2, 3, 4, 9};
    const uint32_t progress[] = {10, 12, 10, 3, 10};
    for (int i = 0; i < 5; ++i) {
        p.U16(10 + 12 * i, static_cast<uint16_t>(types[i])).U16(12 + 12 * i, 1).U32(14 + 12 * i, progress[i]);
    }
    ASSERT_TRUE(Deliver(p));
    // Five entries give four quests: type 9 has no template and is dropped, and type 2 joins the
    // one held.
    EXPECT_EQ(quests->GetQuestCount(), 4);
    EXPECT_EQ(quests->GetListFlag(), 1);
    // The smallest of the completed orders 5, 2 and 9. Type 4 has order 0 but only 3 of 10, so it
    // does not count.
    EXPECT_EQ(quests->GetListValue(), 2u);
    // Progress is kept as sent, beyond the target of 10.
    EXPECT_EQ(quests->FindQuestByType(2)->GetProgress(), 12u);
    // Only the quest held before gives a completed notice.
    EXPECT_EQ(m_manager.GetQuestClearCount(), 1);

    // A completed quest with order 0, then one with order 9: the later one is stored.
    PacketBuilder q(2051, 10 + 24);
    q.U32(6, 2).U16(10, 4).U16(12, 1).U32(14, 10).U16(22, 3).U16(24, 1).U32(26, 10);
    ASSERT_TRUE(Deliver(q));
    // Order 0 does not win as the smallest here, and the 2 stored by the first answer does not
    // hold the value down either.
    EXPECT_EQ(quests->GetListValue(), 9u);
}

TEST_F(PayoutAnswersTest, AQuestRewardSetsEveryTotalAndARefusalAsksForTheListAgain) {
    m_manager.ClearPendingRewards();
    PacketBuilder p(2031, 179);
    p.U32(22, 100).U32(26, 5000).U32(34, 900).U64(38, 77000);
    // One quest entry in the same 12-byte layout, filling the packet to its end (167 + 12 = 179).
    // Its progress reaches type 1's target of 10, which sets the list flag.
    p.U16(167, 1).U16(169, 1).U32(171, 10);
    ASSERT_TRUE(Deliver(p));
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 900u);
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 77000u);
    EXPECT_EQ(m_user->GetQuests()->GetListFlag(), 1);

    // A refusal asks for the list again.
    ASSERT_TRUE(Deliver(PacketBuilder(2032, 10).U32(6, 2)));
    EXPECT_TRUE(m_peer.WaitForPacket(2050));
}

TEST_F(PayoutAnswersTest, TheFriendListReportsUnknownMessengerFriendsInBatchesOfAHundred) {
    // One of the 252 is held back as a game friend, which leaves 251 to report: two full batches
    // and one of 51.
    SetPlatformFriends(252);
    // friend-0 is a game friend of relation 2 and is not reported; friend-1's relation-3 record is
    // replaced by the report.
    PacketBuilder p(2901, 14 + 142 * 2);
    // The u16 at 12 is the number of records, which start at 14.
    p.U32(6, 7).U8(10, 1).U8(11, 1).U16(12, 2);
    FriendRecord(p, 14, "friend-0", 1, 2);
    FriendRecord(p, 14 + 142, "friend-1", 0, 3);
    // The user's own id has to be known before the friend list is delivered.
    Send("OndriUserData", "UserID", "me");
    ASSERT_TRUE(Deliver(p));
    // The batches arrive over a connection, so the test waits for the third before it collects the
    // sizes.
    ASSERT_TRUE(GameServerPeer::WaitUntil([&] { return m_peer.Count(2900) >= 3; }));
    std::vector<size_t> sizes;
    for (const GameServerPeer::Packet& packet : m_peer.Received()) {
        if (packet.id == 2900) {
            sizes.push_back(packet.bytes.size());
        }
    }
    // Each batch has 12 bytes of head and 64 per friend, so a full one is 6412 bytes and the last
    // 3276.
    EXPECT_EQ(sizes, (std::vector<size_t>{12 + 64 * 100, 12 + 64 * 100, 12 + 64 * 51}));
    EXPECT_EQ(FriendRecordStore::GetInstance().Find("friend-1", 0), nullptr);
}

TEST_F(PayoutAnswersTest, AFameGiftUpdatesTheFameAlsoForAnUnknownFriend) {
    PacketBuilder p(27, 95);
    // No friend record exists for the stranger, so the count of sent gifts stays 0 while the fame
    // total at 91 is still taken.
    p.Text(6, "stranger").U8(70, 0).U32(71, 2).U32(87, 3).U32(91, 44);
    ASSERT_TRUE(Deliver(p));
    EXPECT_EQ(m_user->GetFame(), 44);
    EXPECT_EQ(m_manager.GetFriendState().fameSentCount, 0);
}

TEST_F(PayoutAnswersTest, AVisitPlacesEachHeroAtItsEntrysPlace) {
    PacketBuilder p(2971, 257);
    p.Text(6, "visited").Text(42, "Visitor").U16(107, 30);
    // The empty third entry makes the difference: a hero placed by its number among the created
    // heroes would put the fourth entry at xs[2] instead of xs[3].
    const uint32_t templates[] = {Operations::kHeroA, Operations::kHeroB, 0, Operations::kHeroA,
                                  Operations::kHeroB};
    for (int i = 0; i < 5; ++i) {
        // Entries are 27 bytes from 114 on, with the template 8 bytes in; a template of 0 creates
        // no hero.
        p.U32(114 + 27 * i + 8, templates[i]).U16(114 + 27 * i + 13, 5);
    }
    ASSERT_TRUE(Deliver(p));
    const Game::Friend& state = m_manager.GetFriendState();
    // The loop below indexes four heroes, so a wrong count must stop the test first.
    ASSERT_EQ(state.visitHeroes.size(), 4u);
    const float* xs = GCClientManager::GetInstance().GetPlacementX(1);
    const float places[] = {xs[0], xs[1], xs[3], xs[4]};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(state.visitHeroes[i]->GetPositionX(), places[i]) << "hero " << i;
    }
    EXPECT_EQ(state.visitPanel.nickname, "Visitor");
    EXPECT_EQ(state.visitPanel.level, 30);
}

TEST_F(PayoutAnswersTest, AVisitFromTheSiegeWorldMapReturnsToTheSiegeScreen) {
    Engine::PointerTo<Game::VillagePlay> village;
    village.Create();
    Game::PlayModuleManager& plays = Game::PlayModuleManager::GetInstance();
    plays.SetPlay(Game::VillagePlay::kType, village);
    // The visit is the same in both rows; the play current when the answer arrives decides whether
    // the village will return to the siege screen: 4 sets the flag, 2 does not.
    const struct {
        Game::PlayType current;
        uint8_t returns;
    } cases[] = {{2, 0}, {4, 1}};
    for (const auto& c : cases) {
        // The flag stays on the village play between cases, so it is lowered before each visit.
        village->ClearReturnToSiege();
        plays.SetCurrentPlayType(c.current);
        PacketBuilder p(2971, 257);
        p.Text(6, "visited").Text(42, "Visitor");
        ASSERT_TRUE(Deliver(p));
        EXPECT_EQ(village->GetReturnFlag(Game::VillagePlay::kReturnSiege), c.returns) << c.current;
    }
    // The play manager outlives the test, so the current type and the village slot are put back
    // for whatever runs next.
    plays.SetCurrentPlayType(0);
    plays.SetPlay(Game::VillagePlay::kType, Engine::PointerTo<Game::BaseGamePlay>());
}

TEST_F(PayoutAnswersTest, AFriendsHeroesAreTakenOnlyInTheFriendPlay) {
    PacketBuilder p(2981, 46 + 44 * 2);
    // The packet announces two entries of 44 bytes, so an empty list means they were refused, not
    // missing. The current play is still the battle play from SetUp, and the answer itself is
    // accepted.
    p.U32(42, 2);
    ASSERT_TRUE(Deliver(p));
    EXPECT_TRUE(m_manager.GetFriendState().heroViews.empty());
}

} // namespace
