// Purchases, paid level-ups, boxes, the skill tree refusal and the chat, tutorial and rename answers.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/manager/ChatLine.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/tutorial/Tutorial.h"
#include "Game/protocol/core/GPPacketView.h"
#include "Game/social/ChatText.h"
#include "tests/Game/handlers/ChatLinesSeen.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

using namespace Operations;

// The four cash items below differ in the kind that AddMasterData writes at offset 88: 3, 1, 4 and
// 1005. The kind decides how many heroes a purchase grants, so the purchase tests pick an item to
// pick the rule.
constexpr uint32_t kShopGacha = 7001;
constexpr uint32_t kShopPlain = 7002;
constexpr uint32_t kShopTenGacha = 7003;   // kind 4
constexpr uint32_t kShopHighGacha = 7004;  // kind 1005
constexpr uint32_t kShopTopHero = 1201;    // grade 6
constexpr uint32_t kShopHiddenHero = 1202; // grade 4, hidden
constexpr uint32_t kShopTopItem = 5201;    // grade 6

// Tests build an answer byte by byte with PacketBuilder, hand it to the parser and then read the
// player, the inventory and the game manager. Deliver is used where the outcome in the game state
// matters, DispatchAnswer where the parser's own return value does: a first purchase returns false
// from Dispatch although it was applied. State carries over between the cases of one test, so the
// loops reset a value or compare with a count taken just before.
class ShopBoxChatAnswersTest : public OperationTest {
protected:
    // Grades and kinds are written as raw record fields: a cash item's kind at 88, a hero's hidden
    // mark at 685 and an item's grade at 84. The hero grades, 6 and 4, go in through AddHero's
    // last argument. The broadcast test depends on exactly these values.
    void AddMasterData(MasterData::MasterDataWriter& writer) override {
        MasterData::AddCashItem(writer, kShopGacha).U16(88, 3);
        MasterData::AddCashItem(writer, kShopPlain).U16(88, 1);
        MasterData::AddCashItem(writer, kShopTenGacha).U16(88, 4);
        MasterData::AddCashItem(writer, kShopHighGacha).U16(88, 1005);
        MasterData::AddHero(writer, kShopTopHero, 0, 6);
        MasterData::AddHero(writer, kShopHiddenHero, 0, 4).U8(685, 1);
        MasterData::AddItem(writer, kShopTopItem).U8(84, 6);
    }
    // One long frame: the game manager's clock moves on by all of it, the frame clock by a fifth of a second
    // at most, so the two clocks' seconds differ from then on.
    void LongFrame() {
        // The checks here are fatal ones, and in a helper they end just the helper. Callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE, or the test would go on with clocks
        // that may still agree.
        const GCClientManager& clients = GCClientManager::GetInstance();
        const double start = m_manager.GetGameClock();
        const uint32_t frameStart = clients.GetTimeSec();
        m_manager.Update(600.5);
        ASSERT_GE(m_manager.GetGameClock(), start + 600.5);
        // A step of a fifth of a second crosses at most one whole second, so the difference is 0
        // or 1.
        ASSERT_LE(clients.GetTimeSec() - frameStart, 1u) << "the frame clock ran slower";
        // If both clocks showed the same second, a time stored from the wrong clock would still
        // pass the tests that expect now plus the wait.
        ASSERT_NE(m_manager.GetGameClockSeconds(), clients.GetTimeSec());
    }
    // Returns what the parser returned, which tells a fresh purchase (false) from a repeated one
    // (true).
    static bool DispatchAnswer(const PacketBuilder& packet) {
        return GCPacketParser::GetInstance().Dispatch(packet.Data(), packet.Size(),
                                                      GCPacketSource::GameServer);
    }
};

// Fills the fields the purchase tests share: cash item at 6, ruby at 404, gold at 408 and the
// purchase's number at 485. The caller adds what was bought. The 517 bytes end with the 20-byte
// purchase record, which starts at 497.
PacketBuilder ShopPurchase(uint64_t purchaseID, uint32_t cashItem, uint32_t ruby, uint64_t gold) {
    PacketBuilder p(2201, 517);
    p.U32(6, cashItem).U32(404, ruby).U64(408, gold).U64(485, purchaseID);
    return p;
}

// The same bytes are dispatched twice, purchase number 41 included. The first pass must apply each
// field, the second must leave the player as it is.
TEST_F(ShopBoxChatAnswersTest, APurchaseDeliveredTwiceGrantsOnce) {
    PacketBuilder bought = ShopPurchase(41, kShopPlain, 90, 1000);
    bought.U8(10, 1);
    // The item record starts at 11, right after the flag byte at 10 that announces it.
    ItemChange(bought, 11, 61, kItemA, 1);
    // Stamina at 398 is a gain of 3 on top of what the player has, while topaz at 481 and siege
    // points at 493 read back as the numbers sent.
    bought.U16(398, 3).U32(481, 5).U32(493, 77);
    // The free draws' countdowns restart with the seconds the answer gives; a negative one is left alone.
    bought.U32(473, 600).U32(477, static_cast<uint32_t>(-5));
    // Both timers start from known values that the answer does not contain. Timer 1 going from 0
    // to 600 shows the restart from the field at 473, and timer 2 staying at 70 shows that the -5
    // at 477 was passed over.
    m_manager.SetTimerRemaining(1, 0.0);
    m_manager.SetTimerRemaining(2, 70.0);
    uint8_t purchaseRecord[20];
    for (uint8_t i = 0; i < 20; ++i) {
        // The bytes run from 0xA0 to 0xB3 without a repeat, so a copy that is shifted or cut short
        // cannot compare equal.
        purchaseRecord[i] = static_cast<uint8_t>(0xA0 + i);
        bought.U8(497 + i, purchaseRecord[i]);
    }
    // An uneven pattern set before the purchase: if storing the 20-byte record touched these ten
    // marks, the comparison below would show it.
    const uint8_t marks[10] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    m_user->SetShopRecord(marks);
    // Read before the dispatch, because the answer's stamina is checked as a difference.
    const int16_t stamina = m_user->GetStamina();
    EXPECT_FALSE(DispatchAnswer(bought));
    EXPECT_EQ(std::vector<uint8_t>(m_user->GetShopBytes(), m_user->GetShopBytes() + 20),
              std::vector<uint8_t>(purchaseRecord, purchaseRecord + 20))
        << "the purchase record is stored";
    EXPECT_EQ(std::vector<uint8_t>(m_user->GetShopRecord(), m_user->GetShopRecord() + 10),
              std::vector<uint8_t>(marks, marks + 10))
        << "the bonus-tab marks are kept";
    EXPECT_NE(m_user->GetInventory()->FindItem(61), nullptr);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 90u);
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 1000u);
    EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), 5u);
    EXPECT_EQ(m_user->GetStamina(), stamina + 3);
    EXPECT_EQ(m_user->GetSiegePoints(), 77u);
    EXPECT_NEAR(m_manager.GetTimerRemaining(1), 600.0, 1e-6);
    EXPECT_NEAR(m_manager.GetTimerRemaining(2), 70.0, 1e-6);

    // The gold is moved away from the 1000 in the packet. Left at 1000, a second application would
    // write the same number and go unseen.
    m_user->GetInventory()->SetGold(1);
    EXPECT_TRUE(DispatchAnswer(bought)) << "the repeat is answered true";
    EXPECT_EQ(m_user->GetInventory()->GetGold(), 1u) << "and changes nothing";
    EXPECT_EQ(m_user->GetStamina(), stamina + 3);
    // Still one item: the repeat did not add item 61 a second time.
    EXPECT_EQ(m_user->GetInventory()->GetItemCount(), 1);
}

// For kinds 3, 4 and 1005 the signed count at 385 decides and the flag at 43 does not: flag 0 with
// count 11 grants 11 heroes. For the plain kind 1 the flag decides and the count does not: flag 1
// with count 10 grants one hero, flag 0 grants none.
TEST_F(ShopBoxChatAnswersTest, AGachaAppliesEveryCountedHeroAndAPlainBuyOnlyTheFirst) {
    struct Case {
        uint32_t cashItem;
        uint8_t heroFlag;
        int8_t count;
        int expectedHeroes;
    };
    // The count of -2 travels as the byte 254. Read as signed it grants nothing; read as unsigned
    // it would run far past the eleven records.
    const Case cases[] = {{kShopGacha, 1, 10, 10}, {kShopTenGacha, 1, 10, 10}, {kShopHighGacha, 1, 10, 10},
                          {kShopGacha, 0, 11, 11}, {kShopGacha, 1, -2, 0},     {kShopPlain, 1, 10, 1},
                          {kShopPlain, 0, 10, 0}};
    // Raised before each draw, so the numbers run from 101 and no draw is taken for a repeat of an
    // earlier one.
    uint64_t purchase = 100;
    for (const Case& c : cases) {
        PacketBuilder draw = ShopPurchase(++purchase, c.cashItem, 10, 10);
        draw.U8(43, c.heroFlag).U8(385, static_cast<uint8_t>(c.count));
        // Eleven records of 31 bytes from 44 end at 385 (44 + 11 * 31), exactly where the count
        // byte lies. All eleven are filled in each case, so the number granted follows from the
        // count or the flag and not from empty records.
        for (int i = 0; i < 11; ++i) {
            // Purchase 101 uses the numbers 10100 to 10110 and purchase 102 starts at 10200, so
            // heroes of different draws do not collide.
            HeroChange(draw, 44 + 31 * static_cast<size_t>(i), purchase * 100 + static_cast<uint64_t>(i),
                       kHeroA, 1);
        }
        // Heroes from earlier cases stay with the player, so the case is judged by the increase.
        const int before = m_user->GetHeroCount();
        ASSERT_TRUE(Deliver(draw));
        EXPECT_EQ(m_user->GetHeroCount() - before, c.expectedHeroes)
            << c.cashItem << " count " << int(c.count);
    }
}

TEST_F(ShopBoxChatAnswersTest, APaidLevelUpAndItsPaymentRefusals) {
    // The answer names its hero by number at offset 6, so hero 801 has to exist before the packet
    // arrives.
    GCHero* hero = AddHero(801, kHeroA);
    ASSERT_NE(hero, nullptr);
    PacketBuilder levelled(2301, 79);
    levelled.U64(6, 801).U16(14, 9).U32(18, 44).U8(22, 1).U32(75, 6);
    ASSERT_TRUE(Deliver(levelled));
    EXPECT_EQ(hero->GetLevel(), 9);
    // The snapshot holds 3 while the hero already shows 9, so it has to be taken before the new
    // level is written.
    EXPECT_EQ(m_manager.GetOperationSnapshot().level, 3) << "the level before";
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 44u);
    EXPECT_EQ(m_user->GetMailBox()->HasNewMail(), 1);

    struct Case {
        uint16_t id;
        uint32_t code;
        uint32_t sub;
        size_t refreshes;
    };
    // A refresh needs the right pair of code and sub-code for the answer's id: 6/3 for 2302 and
    // 10/3 for 3102. The other cases change one half of the pair and expect none.
    const Case cases[] = {{2302, 6, 3, 1},  {2302, 6, 17, 0}, {2302, 5, 3, 0},
                          {3102, 10, 3, 1}, {3102, 10, 2, 0}, {3102, 17, 3, 0}};
    for (const Case& c : cases) {
        // The recorder still holds the calls of earlier cases, so the new ones are counted as a
        // difference.
        const size_t before = TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size();
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, 14).U32(6, c.code).U32(10, c.sub)));
        EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeRefreshMoorloToken").size() - before, c.refreshes)
            << c.id << " " << c.code << "/" << c.sub;
    }
}

// Two box answers share one layout but store to different places: 3301 to the event values, 3304
// to the mimic count and charge time as well as the event box fields. The kind at 6 picks what is
// granted.
TEST_F(ShopBoxChatAnswersTest, BoxesGrantTheirKindAndKeepCountAndNextTime) {
    ASSERT_NO_FATAL_FAILURE(LongFrame());
    struct Case {
        uint16_t id;
        uint32_t kind;
        uint32_t left;
        uint32_t seconds;
    };
    const Case cases[] = {
        {3301, 1, 2, 30}, {3301, 5, 0, 0}, {3301, 10, 1, 0}, {3304, 10, 4, 60}, {3304, 7, 0, 5}};
    for (const Case& c : cases) {
        // Ruby and topaz start at zero, so a grant from the previous case cannot pass for one from
        // this case.
        m_user->GetInventory()->SetRuby(0);
        m_user->GetInventory()->SetTopazCount(0);
        PacketBuilder box(c.id, 159);
        // Each box carries ruby 55 at 22 and topaz 66 at 38 whatever its kind, so taking the wrong
        // field for a kind would show.
        box.U32(6, c.kind).U32(10, 12).U32(14, c.left).U32(18, c.seconds).U32(22, 55).U32(38, 66);
        if (c.id == 3304) {
            // The item record rides along in both 3304 cases, numbered 900 plus the kind. Kind 7
            // must yield item 907.
            box.U8(42, 1);
            ItemChange(box, 43, 900 + c.kind, kItemA, 1);
        }
        ASSERT_TRUE(Deliver(box));
        const bool eventBox = c.id == 3304;
        // Both boxes' times are kept on the game manager's clock.
        const uint32_t now = m_manager.GetGameClockSeconds();
        EXPECT_EQ(eventBox ? m_user->GetMimicCount() : m_user->GetEventValue2(), c.left);
        // A wait of zero is stored as 0, not as the current second. The first case, with 30
        // seconds, stores now + 30; the second stores 0.
        EXPECT_EQ(eventBox ? m_user->GetMimicChargeTime() : m_user->GetEventValue1(),
                  c.seconds != 0 ? now + c.seconds : 0u);
        if (eventBox) {
            // The event box screens read the same box and time.
            EXPECT_EQ(m_user->GetEventBoxId(), c.left);
            EXPECT_EQ(m_user->GetEventBoxTime(), c.seconds != 0 ? now + c.seconds : 0u);
        }
        EXPECT_EQ(m_user->GetInventory()->GetRuby(), c.kind == 1 ? 55u : 0u);
        // Topaz only from the event box.
        EXPECT_EQ(m_user->GetInventory()->GetTopazCount(), c.kind == 10 && eventBox ? 66u : 0u);
        if (c.kind == 7) {
            EXPECT_NE(m_user->GetInventory()->FindItem(907), nullptr);
        }
    }
}

// The login answer and the lucky box's answer each keep the next lucky box's time on the game manager's
// clock.
TEST_F(ShopBoxChatAnswersTest, TheNextLuckyBoxTimeLiesOnTheGameClockAtEachWriter) {
    // The offsets are part of the case because the two answers order the pair differently: the
    // login answer has the seconds at 1602 before the count at 1606, the box answer the count at
    // 14 before the seconds at 18.
    struct Case {
        const char* what;
        uint16_t id;
        size_t size;
        size_t countAt;
        size_t secondsAt;
        uint32_t seconds;
        uint32_t count;
    };
    // Counts and seconds differ between the cases, so what the login answer stored cannot satisfy
    // the box answer's checks.
    const Case cases[] = {{"login answer", 81, 2744, 1606, 1602, 45, 3},
                          {"lucky box answer", 3301, 159, 14, 18, 75, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(LongFrame());
        PacketBuilder answer(c.id, c.size);
        answer.U32(c.countAt, c.count).U32(c.secondsAt, c.seconds);
        // Taken before the delivery, so the equality below also relies on the delivery not moving
        // the game clock into another second.
        const uint32_t now = m_manager.GetGameClockSeconds();
        ASSERT_TRUE(Deliver(answer));
        EXPECT_EQ(m_user->GetEventValue2(), c.count);
        EXPECT_EQ(m_user->GetEventValue1(), now + c.seconds);
    }
}

TEST_F(ShopBoxChatAnswersTest, AnOpenedBoxShowsThePopupsThatWereWaiting) {
    // A player past every tutorial step: nothing holds the popups back.
    std::memset(m_user->GetTutorialFlags(), 1, GPUserInfo::kTutorialFlagCount);
    for (const uint16_t id : {3301, 3304}) {
        SCOPED_TRACE(id);
        // A chapter's notice waits for the next result popup.
        m_manager.SetChapterNotice(true, 1110);
        PacketBuilder box(id, 159);
        box.U32(6, 1).U32(10, 12).U32(14, 2).U32(22, 55);
        ASSERT_TRUE(Deliver(box));
        EXPECT_FALSE(m_manager.IsChapterNoticePending());
    }
}

// A grade 6 hero or item is shown by the ordinary routes, the hidden grade 4 hero by route 2 but
// not by route 1, and nothing by routes 9 and 105. When hero and item are both named, the link is
// the item's: kind 3 instead of 1.
TEST_F(ShopBoxChatAnswersTest, AcquisitionBroadcastsShowOnlyWhatIsWorthIt) {
    struct Case {
        uint32_t hero;
        uint32_t item;
        uint32_t route;
        bool shown;
        int linkKind;
    };
    const Case cases[] = {
        {kShopTopHero, 0, 1, true, 1},
        {kHeroA, 0, 1, false, 0},
        {kShopHiddenHero, 0, 2, true, 1},
        {kShopHiddenHero, 0, 1, false, 0},
        {0, kShopTopItem, 4, true, 3},
        {kShopTopHero, kShopTopItem, 2, true, 3},
        {0, 0, 1, false, 0},
        {kShopTopHero, 0, 105, false, 0},
        {kShopTopHero, 0, 9, false, 0},
    };
    for (const Case& c : cases) {
        const size_t before = TestSupport::ChatLinesOf(m_manager).size();
        PacketBuilder notice(2011, 62);
        // The fields at 54 and 58 hold different numbers, 8 and 9, so the reason code of 9 can
        // only have come from 58.
        notice.Text(6, "Finder").U32(42, c.hero).U32(46, c.item).U32(50, c.route).U32(54, 8).U32(58, 9);
        ASSERT_TRUE(Deliver(notice, GCPacketSource::Chat));
        ASSERT_EQ(TestSupport::ChatLinesOf(m_manager).size() - before, c.shown ? 1u : 0u)
            << c.hero << "/" << c.item << " by " << c.route;
        if (c.shown) {
            const Game::stChatting* last = nullptr;
            // Walks to the end of the messages because the newest line is the last one.
            for (const Game::stChatting& line : m_manager.GetChatMessages()) {
                last = &line;
            }
            ASSERT_NE(last, nullptr);
            const Game::stChatting& line = *last;
            EXPECT_EQ(line.type, 3);
            EXPECT_EQ(line.linkKind, c.linkKind);
            EXPECT_EQ(line.route, static_cast<int32_t>(c.route));
            EXPECT_EQ(line.reasonCode, 9);
        }
        // The rule is also asked directly, so the handler and IsAcquisitionNoticeWorthy have to
        // agree on each case.
        EXPECT_EQ(Game::IsAcquisitionNoticeWorthy(c.hero, c.item, c.route), c.shown);
    }
}

TEST_F(ShopBoxChatAnswersTest, TutorialStepsAndRenamesStoreOnlyWhatFits) {
    // A retained request stands in the saved slot first; the length of 0 checked below shows that
    // the answer released it.
    RetainRequest(2020, 13);
    ASSERT_TRUE(Deliver(PacketBuilder(2021, 12).U32(6, 7).U8(10, 1)));
    EXPECT_EQ(m_user->GetTutorialFlag(7), 1);
    EXPECT_EQ(SavedLength(), 0u);
    // 100 is the first index past the flags, and 0xFFFFFFFF would become -1 if taken as signed, so
    // both ends of the range are tried.
    ASSERT_TRUE(Deliver(PacketBuilder(2021, 12).U32(6, 100).U8(10, 1)));
    ASSERT_TRUE(Deliver(PacketBuilder(2021, 12).U32(6, 0xFFFFFFFFu).U8(10, 1)));
    EXPECT_EQ(m_user->GetTutorialFlag(99), 0) << "indexes past the 100 flags are ignored";

    Game::Tutorial& tutorial = Game::GameManager::GetInstance().GetTutorial();
    tutorial.SetStep(4, 10);
    // Byte 11 is the skip flag. The same step 4 is confirmed twice, first with 0 and then with 1,
    // and just the second ends the tutorial.
    ASSERT_TRUE(Deliver(PacketBuilder(2021, 12).U32(6, 4).U8(10, 1).U8(11, 0)));
    EXPECT_TRUE(tutorial.IsRunning()) << "a stored step without the skip flag carries on";
    ASSERT_TRUE(Deliver(PacketBuilder(2021, 12).U32(6, 4).U8(10, 1).U8(11, 1)));
    EXPECT_FALSE(tutorial.IsRunning()) << "the confirmed skip finishes the step";

    struct Case {
        uint32_t kind;
        uint8_t refused;
        uint32_t expectedRuby;
        const char* expectedName;
    };
    // The packets carry ruby 30, 31, 32 and 33. Kinds 1 to 3 take it, and the refused last one
    // leaves 32. The name changes with the first case and must survive the other three.
    const Case cases[] = {
        {1, 0, 30, "NewName"}, {2, 0, 31, "NewName"}, {3, 0, 32, "NewName"}, {1, 1, 32, "NewName"}};
    uint32_t ruby = 30;
    for (const Case& c : cases) {
        PacketBuilder rename(3061, 93);
        // Forty letters x fill the name field, so a kind that wrongly took the text as the
        // player's name would be seen at once.
        rename.U32(10, c.kind).Text(14, std::string(40, 'x')).U8(88, c.refused).U32(89, ruby++);
        if (c.kind == 1 && c.refused == 0) {
            // The seven letters cover 14 to 20 and the zero at 21 ends the name there; the rest of
            // the x letters still follow it.
            rename.Text(14, "NewName").U8(21, 0);
        }
        ASSERT_TRUE(Deliver(rename));
        EXPECT_EQ(m_user->GetInventory()->GetRuby(), c.expectedRuby) << c.kind << "/" << int(c.refused);
        EXPECT_STREQ(m_user->GetName(), c.expectedName);
    }
    // A rename refusal too short to read is not handled.
    const PacketBuilder shortRefusal(3062, 6);
    // Six bytes end just where the code at 6 would begin. The handler is called directly to see
    // its own result.
    EXPECT_FALSE(GCPacketParser::OnPacket3062(GPPacketView(shortRefusal.Data(), shortRefusal.Size())));
    EXPECT_TRUE(DispatchAnswer(PacketBuilder(3062, 14).U32(6, 401)));
}

TEST_F(ShopBoxChatAnswersTest, ChannelRefusalsBecomeSystemLines) {
    // The message table here lacks the three result texts: their notices are empty and post no line.
    for (const uint32_t code : {1u, 2u, 3u}) {
        ASSERT_TRUE(Deliver(PacketBuilder(2015, 10).U32(6, code), GCPacketSource::Chat));
        EXPECT_TRUE(TestSupport::ChatLinesOf(m_manager).empty()) << code;
    }
    struct Case {
        uint32_t code;
        const char* text;
    };
    // The code is printed as a signed number, so 0xFFFFFFFB reads -5. Zero is not among the silent
    // codes and gets its line too.
    const Case cases[] = {{9, "ErrorCode = 9"}, {0, "ErrorCode = 0"}, {0xFFFFFFFBu, "ErrorCode = -5"}};
    for (const Case& c : cases) {
        ASSERT_TRUE(Deliver(PacketBuilder(2015, 10).U32(6, c.code), GCPacketSource::Chat));
        const auto lines = TestSupport::ChatLinesOf(m_manager);
        // Fatal on purpose: back() on an empty list is undefined.
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().type, 5);
        EXPECT_EQ(lines.back().name, "System");
        // The three texts differ, so a line left by an earlier case cannot pass for the new one.
        EXPECT_EQ(lines.back().text, c.text);
    }
}

} // namespace
