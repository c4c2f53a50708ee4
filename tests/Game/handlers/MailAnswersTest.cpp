// The mailbox answers and the single user values, delivered through the parser's queue; the receive-all
// chain end to end over a game-server peer on 127.0.0.1.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GPMail.h"
#include "Game/data/records/GPMailBox.h"
#include "Game/protocol/core/GPWire.h"
#include "tests/Game/handlers/OperationFixture.h"
#include "devworld/GameServerPeer.h"

namespace {

using namespace Operations;
using TestSupport::GameServerPeer;

// A mail record (106 bytes) at `at`: id, reason, gem reward, remaining seconds.
void AnswerMailRecord(PacketBuilder& p, size_t at, uint64_t id, int16_t reason, uint32_t gems,
                      uint32_t seconds) {
    // Offsets count from the start of the record, so the same code fills any place in a list. The
    // signed reason is cast to 16 unsigned bits, which keeps its bit pattern.
    p.U64(at, id).Text(at + 8, "sender").U16(at + 44, static_cast<uint16_t>(reason)).U32(at + 58, gems);
    p.U32(at + 90, seconds);
}

// Builds a 24-byte head and one 106-byte record per id, so three ids make 24 + 318 = 342 bytes.
// The head's count at 16 is the number of records written, while serverCount at 12 can be larger
// to stand for mails that were not sent.
PacketBuilder AnswerMailList(const std::vector<uint64_t>& ids, uint32_t serverCount, uint8_t flag3) {
    PacketBuilder list(2501, 24 + 106 * ids.size());
    list.U8(6 + 3, flag3).U32(12, serverCount).U32(16, static_cast<uint32_t>(ids.size())).U32(20, 77);
    for (size_t i = 0; i < ids.size(); ++i) {
        // Each mail has 5 gems and one second more than the mail before it, so a time read from
        // the wrong record shows up.
        AnswerMailRecord(list, 24 + 106 * i, ids[i], 0, 5, 100 + static_cast<uint32_t>(i));
    }
    return list;
}

// A received mail with its gains.
PacketBuilder AnswerMailReceived(uint64_t id, uint32_t ruby, uint32_t gold, uint32_t rubyAfter,
                                 uint64_t goldAfter) {
    PacketBuilder p(2511, 197);
    // The amounts gained are at 14 and 18, the totals after them at 38 and 42. They are separate
    // arguments so a test can tell adding a gain from storing a total.
    p.U64(6, id).U32(14, ruby).U32(18, gold).U32(38, rubyAfter).U64(42, goldAfter);
    return p;
}

class MailAnswersTest : public OperationTest {
protected:
    GPMailBox& Box() { return *m_user->GetMailBox(); }
};

TEST_F(MailAnswersTest, TheMailListRebuildsTheBoxWithAbsoluteTimes) {
    // The clock is set before the delivery because the expected mail times are this time plus the
    // seconds remaining.
    GCClientManager::GetInstance().SetTimeSec(1000);
    ASSERT_TRUE(Deliver(AnswerMailList({1, 2, 3}, 3, 0)));
    ASSERT_EQ(Box().GetMailCount(), 3);
    EXPECT_EQ(Box().GetTotalMailCount(), 77u);
    EXPECT_EQ(Box().GetListByte(), 0) << "three held: nothing more";
    EXPECT_EQ(Box().HasNewMail(), 0);
    const GPMail* mail = Box().FindMail(2);
    ASSERT_NE(mail, nullptr);
    // Mail 2 is the second record, with 101 seconds left: 1000 + 101 = 1101.
    EXPECT_EQ(mail->GetOrderValue(), 1101u);
    EXPECT_EQ(mail->GetReward0(), 5);
    EXPECT_EQ(mail->GetSenderName(), "sender");

    // A new list replaces the old one; 51 held on the server means more to come; a flag marks new mail.
    ASSERT_TRUE(Deliver(AnswerMailList({9}, 51, 1)));
    EXPECT_EQ(Box().GetMailCount(), 1);
    EXPECT_EQ(Box().FindMail(1), nullptr);
    EXPECT_EQ(Box().GetListByte(), 1);
    EXPECT_EQ(Box().HasNewMail(), 1);
    EXPECT_EQ(Box().GetFlag(3), 1);

    // Records beyond the bytes that came are not read.
    PacketBuilder cut = AnswerMailList({4, 5}, 2, 0);
    // The count now claims 60 records, which would need 24 + 60 * 106 = 6384 bytes, but the packet
    // holds 236, enough for two.
    cut.U32(16, 60);
    ASSERT_TRUE(Deliver(cut));
    EXPECT_EQ(Box().GetMailCount(), 2);
}

TEST_F(MailAnswersTest, NoticesSetOrClearTheNewMailMark) {
    // The snapshot's user index at 6 is another value than the local user's index at 10, which the
    // notices name.
    ASSERT_TRUE(Deliver(PacketBuilder(81, 2744).U32(6, 7).U64(10, 0x500000000ull + 42)));
    struct Case {
        PacketBuilder packet;
        uint8_t before;
        uint8_t after;
    };
    // The user index is 0x500000000 + 42, so even a plain 42 matches only on the low 32 bits.
    // Apart from the last case, the mark starts opposite to the expected result, so a handler that
    // does nothing fails.
    const Case cases[] = {
        {PacketBuilder(2504, 14).U64(6, 42), 0, 1},
        {PacketBuilder(2504, 14).U64(6, 43), 1, 0},
        {PacketBuilder(2504, 14).U64(6, 7), 1, 0},
        {PacketBuilder(2504, 14).U64(6, 0x100000000ull + 42), 0, 1}, // compared as 32 bits
        {PacketBuilder(2505, 10).U32(6, 2), 1, 0},
        {PacketBuilder(2505, 10).U32(6, 3), 1, 1},
    };
    for (const Case& c : cases) {
        // The cases share one box, so the mark is set again to keep one result from leaking into
        // the next.
        Box().SetNewMail(c.before);
        ASSERT_TRUE(Deliver(c.packet));
        EXPECT_EQ(Box().HasNewMail(), c.after);
    }
}

TEST_F(MailAnswersTest, AReceivedMailSetsEveryTotal) {
    // Mail 1 has to be in the box first, or the later check that it is gone would prove nothing.
    ASSERT_TRUE(Deliver(AnswerMailList({1}, 1, 0)));
    PacketBuilder received = AnswerMailReceived(1, 30, 500, 130, 1500);
    received.U16(22, 4).U16(24, 2).U16(52, 20).U16(54, 6).U32(26, 3).U32(30, 9).U32(56 + 8, 19);
    received.U32(34, 2).U32(76, 12);
    received.U8(80, 1);
    // The item entry takes 32 bytes, 81 to 112, and the hero entry 31 bytes, 114 to 144, which
    // puts the book hero at 145. The bytes at 80 and 113 stand before their entries.
    ItemChange(received, 81, 71, kItemA, 1);
    received.U8(113, 1);
    HeroChange(received, 114, 72, kHeroA, 1);
    received.U32(145, kBookHeroA);
    // Stamina is checked as a rise by the 4 at offset 22, unlike the ruby and gold totals, so its
    // starting value must be read before the delivery.
    const int16_t staminaBefore = m_user->GetStamina();
    ASSERT_TRUE(Deliver(received));

    GPInventory* inventory = m_user->GetInventory();
    EXPECT_EQ(inventory->GetRuby(), 130u);
    EXPECT_EQ(inventory->GetGold(), 1500u);
    EXPECT_EQ(m_user->GetStamina(), staminaBefore + 4);
    EXPECT_EQ(m_user->GetFame(), 20);
    EXPECT_EQ(inventory->GetCurrency(3), 19u);
    EXPECT_EQ(inventory->GetTopazCount(), 12u);
    EXPECT_NE(inventory->FindItem(71), nullptr);
    EXPECT_NE(GCHeroPool::GetInstance().Find(72, true), nullptr);
    // The hero's place comes from the fixture's stage map record for zone 3, entry 7; the table
    // counts both from zero.
    EXPECT_TRUE(GCStageTable::GetInstance().IsFlag1Set(2, 6));
    EXPECT_EQ(Box().FindMail(1), nullptr);

    // A mail no longer held still pays.
    ASSERT_TRUE(Deliver(AnswerMailReceived(999, 0, 7, 0, 2222)));
    EXPECT_EQ(inventory->GetGold(), 2222u);
}

TEST_F(MailAnswersTest, StaminaAndTowerStaminaStopRechargingWhenFull) {
    struct Case {
        uint16_t id;
        int16_t value;
        int16_t limit;
        bool stops;
    };
    // Values equal to the limit and above it (9 of 7) both stop the recharge; 6 of 7 leaves it
    // running.
    const Case cases[] = {
        {2610, 7, 7, true}, {2610, 6, 7, false}, {2610, 9, 7, true}, {2630, 7, 7, true}, {2630, 6, 7, false}};
    for (const Case& c : cases) {
        // Set again for every case, because a full gauge clears its time. The 5555 tells an
        // untouched time from a cleared one.
        m_user->SetStaminaCharging(1);
        m_user->SetStaminaChargeTime(5555);
        m_user->SetTowerStaminaCharging(1);
        m_user->SetTowerStaminaChargeTime(5555);
        ASSERT_TRUE(Deliver(PacketBuilder(c.id, 10)
                                .U16(6, static_cast<uint16_t>(c.value))
                                .U16(8, static_cast<uint16_t>(c.limit))));
        const bool tower = c.id == 2630;
        EXPECT_EQ(tower ? m_user->GetTowerStamina() : m_user->GetStamina(), c.value);
        EXPECT_EQ(tower ? m_user->GetMaxTowerStamina() : m_user->GetMaxStamina(), c.limit);
        const uint64_t time = tower ? m_user->GetTowerStaminaChargeTime() : m_user->GetStaminaChargeTime();
        EXPECT_EQ(time, c.stops ? 0u : 5555u) << c.id << " " << c.value << "/" << c.limit;
    }

    // The answers carry seconds and the clock runs in milliseconds: 10000 + 30 * 1000 = 40000, and
    // 10000 + 5 * 1000 = 15000 for the tower.
    GCClientManager::GetInstance().SetTimeMs(10000);
    ASSERT_TRUE(Deliver(PacketBuilder(2620, 8).U16(6, 30)));
    EXPECT_EQ(m_user->GetStaminaChargeTime(), 40000u);
    ASSERT_TRUE(Deliver(PacketBuilder(2640, 8).U16(6, 5)));
    EXPECT_EQ(m_user->GetTowerStaminaChargeTime(), 15000u);
    ASSERT_TRUE(Deliver(PacketBuilder(2600, 10).U16(6, 33).U16(8, 90)));
    EXPECT_EQ(m_user->GetFame(), 33);
    EXPECT_EQ(m_user->GetFameLimit(), 90);
    ASSERT_TRUE(Deliver(PacketBuilder(2650, 12).U32(6, kBookHeroB).U8(10, 1).U8(11, 1)));
    EXPECT_TRUE(GCStageTable::GetInstance().IsFlag1Set(3, 0));
    EXPECT_TRUE(GCStageTable::GetInstance().IsThirdFlagSet(3, 0));
    EXPECT_TRUE(GCStageTable::GetInstance().IsFlag2Set(3, 0));
}

// Receive-all over the real connection: every 2510 the client sends is answered with the 2511 of the mail
// it names, until no mail with a reward is left; then one summary.
class MailChainTest : public OperationTest {
protected:
    void SetUp() override {
        OperationTest::SetUp();
        GCClientManager& clients = GCClientManager::GetInstance();
        clients.SetNetworkEnabled(true);
        clients.SetGameSendMode(0);
        ASSERT_TRUE(m_peer.Connect(GameNetClient::GetInstance()));
        // The peer's own reply to 2510 is turned off, since each 2511 must name the mail just
        // asked for and carry the running ruby total.
        m_peer.SetStep(2510, GameServerPeer::Step::Silent);
    }
    GameServerPeer m_peer;
};

TEST_F(MailChainTest, ReceiveAllAsksForEachRewardedMailAndEndsWithOneSummary) {
    // Mails 1, 3 and 4 carry gems; mail 2 carries nothing and is never asked for.
    PacketBuilder list(2501, 24 + 106 * 4);
    // Written record by record because AnswerMailList gives every mail gems. The four records
    // start at 24, 130, 236 and 342.
    list.U32(12, 4).U32(16, 4);
    AnswerMailRecord(list, 24, 1, 0, 5, 10);
    AnswerMailRecord(list, 130, 2, 0, 0, 10);
    AnswerMailRecord(list, 236, 3, 0, 6, 10);
    AnswerMailRecord(list, 342, 4, 0, 7, 10);
    ASSERT_TRUE(Deliver(list));
    GPMailBox* box = m_user->GetMailBox();
    ASSERT_EQ(box->GetMailCount(), 4);

    m_manager.SetReceiveAllActive(true);
    // Only the first request is made here; the later ones have to come from handling each 2511.
    m_manager.RequestNextMailReward();
    std::vector<uint64_t> asked;
    uint32_t ruby = 0;
    GCPacketParser& parser = GCPacketParser::GetInstance();
    // Three rounds are expected, and the bound of five ends the loop if the chain never finishes.
    // The round is also the zero-based index of the 2510 to read.
    for (size_t round = 0; round < 5 && m_manager.IsReceiveAllActive(); ++round) {
        ASSERT_TRUE(GameServerPeer::PumpUntil(GameNetClient::GetInstance(),
                                              [&] { return m_peer.Count(2510) > round; }));
        GameServerPeer::Packet request;
        ASSERT_TRUE(m_peer.WaitForPacket(2510, &request, round));
        ASSERT_GE(request.bytes.size(), 14u);
        const uint64_t id = GPWire::LoadU64(request.bytes.data() + 6);
        asked.push_back(id);
        // The reward is read before the answer is sent, because handling that answer removes the
        // mail.
        const GPMail* mail = box->FindMail(id);
        ASSERT_NE(mail, nullptr) << id;
        // The answer carries the total so far, not just this gain; the three rewards end at 5 + 6
        // + 7 = 18 in whatever order they are asked for.
        ruby += static_cast<uint32_t>(mail->GetReward0());
        m_peer.Send(AnswerMailReceived(id, static_cast<uint32_t>(mail->GetReward0()), 0, ruby, 0).Bytes());
        ASSERT_TRUE(GameServerPeer::PumpUntil(GameNetClient::GetInstance(),
                                              [&] { return parser.GetQueuedCount() > 0; }));
        m_manager.ProcessReceivedPackets();
    }
    // In the box's order; the mail without a reward is never asked for.
    std::sort(asked.begin(), asked.end());
    // Compared after sorting, so the test fixes which mails are asked for but not their order.
    EXPECT_EQ(asked, (std::vector<uint64_t>{1, 3, 4}));
    EXPECT_FALSE(m_manager.IsReceiveAllActive()) << "the chain ends when no rewarded mail is left";
    EXPECT_EQ(box->GetMailCount(), 1);
    EXPECT_NE(box->FindMail(2), nullptr);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 18u);
    EXPECT_EQ(m_peer.Count(2510), 3u);
}

} // namespace
