// The answers that change the player's things during play (items, heroes, costumes, events), the chat
// line, the client's own play steps and the raid answers, pushed with their source and drained by the game
// manager over master data written to a file.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCCostumeList.h"
#include "Game/data/records/GCHero.h"
#include "Game/data/records/GCHeroPool.h"
#include "Game/data/records/GCItemPool.h"
#include "Game/data/records/GCLocalUser.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/data/records/GPItem.h"
#include "Game/data/units/GCUnitObjectPool.h"
#include "Game/data/units/GPUnitObject.h"
#include "Game/handlers/BattleStateFields.h"
#include "Game/handlers/GCPacketParser.h"
#include "Game/protocol/core/GCActionLog.h"
#include "Game/manager/GameManager.h"
#include "Game/plays/RaidModel.h"
#include "Game/protocol/friends/GPPacket2001.h"
#include "Game/protocol/core/GPUserName.h"
#include "Game/data/records/GCGame.h"
#include "Game/session/GCClientManager.h"
#include "Game/session/GameNetClient.h"
#include "tests/Game/data/MasterDataFixture.h"
#include "tests/Game/handlers/ChatLinesSeen.h"
#include "tests/Game/handlers/PacketBuilder.h"
#include "tests/support/NativeBridgeRecorder.h"

namespace {

// Each test builds an answer byte by byte, queues it at the packet parser and lets the game
// manager drain the queue, then reads the result out of the singletons: the local user, the pools,
// the costume list, the stage state and the raid model. Those singletons are the shared state, so
// the steps within a test build on one another, and a later answer often needs what an earlier one
// left. Heroes and items mostly come in through their own change answers too, so a break in those
// handlers shows up in the costume and raid tests as well. The source given with a packet matters,
// because some handlers refuse the wrong one.
constexpr uint32_t kPlayHeroA = 1001;
constexpr uint32_t kPlayHeroB = 1002;
// The skill preview answer names only the hero. The handler picks this template for the dummy by
// itself, so the number has to stay the one the handler looks up and has to be in the master data.
constexpr uint32_t kPlayDummy = 1101;
constexpr uint32_t kPlayItem = 5001;
constexpr uint32_t kPlayItemB = 5002;
constexpr uint32_t kPlayRaidStage = 9001;

class PlayAnswersTest : public MasterData::MasterDataTest {
protected:
    // The order counts: the master data is written and loaded before the network objects are made,
    // and the user is fetched last. An ASSERT that fails here also keeps the test body from
    // running, so the tests use m_user without checking it again.
    void SetUp() override {
        MasterDataTest::SetUp();
        MasterData::MasterDataWriter writer;
        MasterData::AddHero(writer, kPlayHeroA);
        MasterData::AddHero(writer, kPlayHeroB);
        MasterData::AddHero(writer, kPlayDummy);
        MasterData::AddItem(writer, kPlayItem);
        MasterData::AddItem(writer, kPlayItemB);
        MasterData::AddStage(writer, kPlayRaidStage, 0, 1);
        MasterData::AddStage(writer, 1, 0, 1); // the village
        // Book numbers 3 and 4 sit at zone 2, entries 5 and 6.
        MasterData::AddStageMap(writer, 2, 5, 7001, 3);
        MasterData::AddStageMap(writer, 2, 6, 7002, 4);
        ASSERT_TRUE(Load(writer));
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        m_user = GCClientManager::GetInstance().GetUser();
        ASSERT_NE(m_user, nullptr);
    }

    // Returns only whether the parser took the packet into its queue. A handler that refuses or
    // ignores the packet still gives true, so a refusal has to be checked on the state afterwards.
    // The queue is drained before the return, so the effects can be read on the next line.
    bool Deliver(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        const bool queued =
            GCPacketParser::GetInstance().PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
        m_manager.ProcessReceivedPackets();
        return queued;
    }

    // A hero change entry (31 bytes) at `at`.
    static void HeroChange(PacketBuilder& p, size_t at, uint64_t uid, uint32_t templateID, uint32_t kind,
                           uint8_t enchant = 0) {
        // Kind 1 adds the hero, 2 removes it and 3 updates it. The kind is the last field: 27 + 4
        // bytes gives the entry size of 31, which callers use as the step between entries. The 40
        // at +20 comes back as the enchant points.
        p.U64(at, uid)
            .U32(at + 8, templateID)
            .U16(at + 13, 3)
            .U8(at + 19, enchant)
            .U16(at + 20, 40)
            .U32(at + 27, kind);
    }
    // An item change entry (32 bytes) at `at`.
    static void ItemChange(PacketBuilder& p, size_t at, uint64_t uid, uint32_t templateID, uint32_t kind,
                           uint8_t slot = 0) {
        // Kind 1 adds the item and 2 removes it. The byte at +24 becomes the equip slot and the 4
        // at +25 the level. The kind at +28 ends the entry at 32 bytes.
        p.U64(at, uid)
            .U32(at + 16, templateID)
            .U32(at + 20, 77)
            .U8(at + 24, slot)
            .U8(at + 25, 4)
            .U32(at + 28, kind);
    }
    // Brings the hero in through a real one-entry change answer, so it lands in the pool and in
    // the user's hero list together. It uses EXPECT because ASSERT cannot be used in a function
    // that returns a value; callers check the pointer for null themselves.
    GCHero* AddHero(uint64_t uid, uint32_t templateID = kPlayHeroA) {
        PacketBuilder p(250, 10 + 31);
        p.U32(6, 1);
        HeroChange(p, 10, uid, templateID, 1);
        EXPECT_TRUE(Deliver(p));
        return GCHeroPool::GetInstance().Find(uid, true);
    }

    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GCLocalUser* m_user = nullptr;
};

TEST_F(PlayAnswersTest, TheSnapshotMarksTheHeroBookAtZoneAndEntryLessOne) {
    PacketBuilder snapshot(81, 2744);
    // The byte for book number n sits at 982 + n, with bit 0 for the first flag and bit 1 for the
    // second. Number 3 gets 1, so only the first flag; number 4 gets 3, so both. Number 3 was
    // placed at zone 2, entry 5, and is therefore read back at (1, 4).
    snapshot.U8(982 + 3, 1).U8(982 + 4, 3).U8(982 + 9, 3); // number 9 has no place in the book
    ASSERT_TRUE(Deliver(snapshot));
    GCStageTable& book = GCStageTable::GetInstance();
    EXPECT_TRUE(book.IsFlag1Set(1, 4));
    EXPECT_FALSE(book.IsFlag2Set(1, 4)) << "bit 1 not set";
    EXPECT_TRUE(book.IsFlag1Set(1, 5));
    EXPECT_TRUE(book.IsFlag2Set(1, 5));
    EXPECT_EQ(TestSupport::Bridge().CallsNamed("NativeHideScrollNotice").size(), 1u)
        << "with the village in the master data the game leaves the title";
}

TEST_F(PlayAnswersTest, ItemChangesAddRemoveAndSkipWhatCannotBeKept) {
    PacketBuilder gain(240, 28 + 32 * 3);
    // The ruby amount 99 at 16 is sent with a 0 in the byte before it, at 15, so it must not be
    // stored. The 3 at 20 is the number of entries, which start at 28.
    gain.U8(6, 1).U64(7, 1234).U8(15, 0).U32(16, 99).U32(20, 3);
    // The good entry comes first and the two bad ones after it. The answer as a whole is still
    // handled: one item is kept, and neither bad entry undoes it.
    ItemChange(gain, 28, 11, kPlayItem, 1, 2);
    ItemChange(gain, 28 + 32, 12, 4242, 1);       // no template
    ItemChange(gain, 28 + 64, 13, kPlayItemB, 7); // unknown kind
    ASSERT_TRUE(Deliver(gain));
    GPInventory* inventory = m_user->GetInventory();
    EXPECT_EQ(inventory->GetGold(), 1234u);
    EXPECT_EQ(inventory->GetRuby(), 0u) << "the ruby byte is 0";
    ASSERT_EQ(inventory->GetItemCount(), 1);
    const GPItem* item = inventory->FindItem(11);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->IsNew(), 1);
    EXPECT_EQ(item->GetEquipSlot(), 2u);
    EXPECT_EQ(item->GetLevel(), 4);

    // A count beyond the bytes reads only the entries that came.
    PacketBuilder loss(240, 28 + 32);
    loss.U32(20, 1000);
    // Kind 2 names the item by its uid. The item has to go from the inventory and from the pool,
    // and both are checked below.
    ItemChange(loss, 28, 11, kPlayItem, 2);
    ASSERT_TRUE(Deliver(loss));
    EXPECT_EQ(inventory->GetItemCount(), 0);
    EXPECT_EQ(GCItemPool::GetInstance().Find(11, true), nullptr);
}

TEST_F(PlayAnswersTest, HeroChangesAddUpdateAndRemoveWithEquipmentCostumeAndDeckSlots) {
    GCHero* hero = AddHero(601);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->IsNew(), 1);
    EXPECT_EQ(hero->GetHP(), hero->GetMaxHP());
    ASSERT_EQ(m_user->GetHeroCount(), 1);
    // Kept before the enchant answer, because the same hero record is changed in place and the old
    // value could not be read afterwards.
    const int32_t maxHP = hero->GetMaxHP();

    PacketBuilder enchant(250, 10 + 31);
    enchant.U32(6, 1);
    HeroChange(enchant, 10, 601, kPlayHeroA, 3, 6);
    ASSERT_TRUE(Deliver(enchant));
    EXPECT_EQ(hero->GetEnchant(), 6);
    EXPECT_EQ(hero->GetEnchantPoint(), 40);
    EXPECT_EQ(hero->GetMaxHP(), maxHP) << "stats are not recomputed";

    // From here the hero is tied to a costume, a deck slot and a piece of equipment. Each tie is
    // held in a different place, and the removal has to undo all of them or a record would still
    // point to a hero that is gone.
    GCCostumeList::GetInstance().Add(31, 601);
    hero->SetCostumeID(31);
    ASSERT_EQ(m_user->GetDeck(2)->AddHero(3, hero), 1);
    PacketBuilder gain(240, 28 + 32);
    gain.U32(20, 1);
    ItemChange(gain, 28, 21, kPlayItem, 1);
    ASSERT_TRUE(Deliver(gain));
    // The item came in through the inventory and is moved from there onto the hero. When the hero
    // is removed the item is its equipment, and that is the path by which it must leave the pool.
    GPItem* item = m_user->GetInventory()->RemoveItem(21);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(hero->SetEquipItem(1, item));

    PacketBuilder removal(250, 10 + 31);
    removal.U32(6, 1);
    // After this removal the hero pointer is not used again: the checks go by the uids 601 and 21
    // and by costume 31.
    HeroChange(removal, 10, 601, kPlayHeroA, 2);
    ASSERT_TRUE(Deliver(removal));
    EXPECT_EQ(m_user->GetHeroCount(), 0);
    EXPECT_EQ(GCHeroPool::GetInstance().Find(601, true), nullptr);
    EXPECT_EQ(GCItemPool::GetInstance().Find(21, true), nullptr) << "its equipment leaves the pool";
    EXPECT_EQ(GCCostumeList::GetInstance().Find(31)->GetValue(), 0u);
    // Deck slots count from 1 here, so 0 means the uid is in no slot. The hero was put into slot 3
    // above.
    EXPECT_EQ(m_user->GetDeck(2)->GetHeroSlot(601), 0);
}

TEST_F(PlayAnswersTest, CostumeListAndChangesMoveTheWearer) {
    GCHero* a = AddHero(701);
    GCHero* b = AddHero(702, kPlayHeroB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Seven bytes of header with the count at 6, then 12 bytes for each costume: the wearer's uid
    // and the costume's number. The second entry starts at 7 + 12 = 19 and has uid 0, so costume
    // 42 has no wearer.
    PacketBuilder list(3151, 7 + 12 * 2);
    list.U8(6, 2).U64(7, 701).U32(15, 41).U64(19, 0).U32(27, 42);
    // Who wears what is kept on both sides, in the hero's costume ID and in the costume's value.
    // The hero's side is set here to match the list, so that the change below starts from a
    // consistent pair.
    a->SetCostumeID(41);
    ASSERT_TRUE(Deliver(list));
    GCCostumeList& costumes = GCCostumeList::GetInstance();
    ASSERT_EQ(costumes.GetCount(), 2);

    // Costume 42 onto hero a, which wore 41; then 42 off hero a again.
    ASSERT_TRUE(Deliver(PacketBuilder(3154, 26).U32(6, 42).U64(10, 701)));
    EXPECT_EQ(a->GetCostumeID(), 42u);
    EXPECT_EQ(costumes.Find(42)->GetValue(), 701u);
    EXPECT_EQ(costumes.Find(41)->GetValue(), 0u) << "the costume worn before loses its wearer";
    // The uid at 10 is the hero who puts the costume on, the uid at 18 the one who takes it off.
    // With only the second filled in, the hero ends with costume 0 and the costume with wearer 0.
    ASSERT_TRUE(Deliver(PacketBuilder(3154, 26).U32(6, 42).U64(18, 701)));
    EXPECT_EQ(a->GetCostumeID(), 0u);
    EXPECT_EQ(costumes.Find(42)->GetValue(), 0u);

    // A costume the list does not hold changes nothing.
    ASSERT_TRUE(Deliver(PacketBuilder(3154, 26).U32(6, 99).U64(10, 702)));
    // Hero b has worn nothing so far, so an ID of 99 here would mean that the handler dressed the
    // hero before looking the costume up.
    EXPECT_EQ(b->GetCostumeID(), 0u);
}

TEST_F(PlayAnswersTest, EventFlagsAndNotices) {
    PacketBuilder days(2808, 16);
    // One byte for each of the ten flags, from 6 to 15. Odd positions are set, so flag 0 is off
    // and flag 9, the last one, is on.
    for (int i = 0; i < 10; ++i) {
        days.U8(6 + i, static_cast<uint8_t>(i % 2));
    }
    ASSERT_TRUE(Deliver(days));
    EXPECT_FALSE(GCClientManager::GetInstance().GetEventFlag(0));
    EXPECT_TRUE(GCClientManager::GetInstance().GetEventFlag(9));

    struct Case {
        int16_t kind;
        int shownKind;
    };
    // Kinds 2010 and 2044 give an offer ID of 0, while 2031 is kept as it came. The tier at offset
    // 12 is stored in all three cases, so it says nothing about whether an offer is shown.
    for (const Case& c : {Case{2010, 0}, Case{2044, 0}, Case{2031, 2031}}) {
        ASSERT_TRUE(
            Deliver(PacketBuilder(3433, 14).U16(6, static_cast<uint16_t>(c.kind)).U32(8, 5).U16(12, 9)));
        EXPECT_EQ(m_manager.GetPackageOfferId(), c.shownKind) << c.kind;
        EXPECT_EQ(m_manager.GetPackageTier(), 9u) << "kept whatever the kind";
    }

    // Set beforehand, so that the false read after the answer can only come from the handler
    // clearing it.
    m_manager.SetRubyConsumePopupPending(true);
    // The event ID is at 6, and the seven reward bytes run from 10 to 16. Setting the first and
    // the last checks both ends: byte 10 is flag 0 and byte 16 is flag 6.
    ASSERT_TRUE(Deliver(PacketBuilder(3537, 17).U32(6, 321).U8(10, 1).U8(16, 1)));
    EXPECT_EQ(m_manager.GetRubyConsumeEventId(), 321);
    EXPECT_EQ(m_manager.GetRubyConsumeRewardFlag(0), 1);
    EXPECT_EQ(m_manager.GetRubyConsumeRewardFlag(6), 1);
    EXPECT_FALSE(m_manager.IsRubyConsumePopupPending()) << "the popup opens once";
    // A reached step marks new mail; a step past 6 is refused.
    m_user->GetMailBox()->SetNewMail(0);
    // Step 7 is the first value beyond the flags 0 to 6. It is sent while the mail mark is still
    // 0, so the unchanged mark shows that the refused step had no effect; step 3 then sets both
    // its flag and the mark.
    ASSERT_TRUE(Deliver(PacketBuilder(3540, 7).U8(6, 7)));
    EXPECT_EQ(m_user->GetMailBox()->HasNewMail(), 0);
    ASSERT_TRUE(Deliver(PacketBuilder(3540, 7).U8(6, 3)));
    EXPECT_EQ(m_manager.GetRubyConsumeRewardFlag(3), 1);
    EXPECT_EQ(m_user->GetMailBox()->HasNewMail(), 1);

    ASSERT_TRUE(Deliver(PacketBuilder(3546, 8).U8(7, 16)));
    EXPECT_EQ(m_user->GetPeltaVipType(), 16);
}

TEST_F(PlayAnswersTest, ChatLinesFromTheChatServerAndTheClientReachTheChatList) {
    const GPUserName sender("Mira", 0);
    GPPacket2001 line;
    // The 5 is the length of the text, shorter than the text itself, so that only "hello" of
    // "hello there" may reach the list.
    line.Set(3, &sender, 5, "hello there", 0);
    PacketBuilder fromChat(2001, line.GetSize());
    // The finished line is copied over the builder's bytes from offset 0, header included. The
    // string is made with an explicit size, since a plain C string would end at the first zero
    // byte in the packet.
    fromChat.Text(0, std::string(reinterpret_cast<const char*>(line.GetBytes()), line.GetSize()));
    ASSERT_TRUE(Deliver(fromChat, GCPacketSource::Chat));
    GPPacket2001 own;
    own.Set(5, &sender, 0, "own line", 0); // the client's own lines carry no length
    // Deliver takes a PacketBuilder and this line is already a finished packet, so it is pushed
    // directly and has to be drained by the separate call that follows.
    ASSERT_TRUE(
        GCPacketParser::GetInstance().PushPacket(own.GetBytes(), own.GetSize(), GCPacketSource::Local));
    m_manager.ProcessReceivedPackets();
    // The push succeeds all the same, because the source is judged only when the queue is drained.
    // The proof of the refusal is the count of exactly two lines below.
    ASSERT_TRUE(Deliver(fromChat, GCPacketSource::GameServer)) << "refused from the game server";

    const std::vector<TestSupport::ChatLineSeen> lines = TestSupport::ChatLinesOf(m_manager);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].type, 3);
    EXPECT_EQ(lines[0].name, "Mira");
    EXPECT_EQ(lines[0].text, "hello") << "cut at its length";
    EXPECT_EQ(lines[1].text, "own line");

    GPPacket2001 notice;
    // Type 6 with a last argument of 2 goes to the operator notices. The chat list must stay at
    // the two lines from before.
    notice.Set(6, &sender, 6, "notice", 2);
    ASSERT_TRUE(
        GCPacketParser::GetInstance().PushPacket(notice.GetBytes(), notice.GetSize(), GCPacketSource::Chat));
    m_manager.ProcessReceivedPackets();
    EXPECT_EQ(m_manager.GetGmopNotices().size(), 1u);
    EXPECT_EQ(TestSupport::ChatLinesOf(m_manager).size(), 2u) << "an operator notice is no chat line";
}

TEST_F(PlayAnswersTest, TheSkillPreviewBuildsItsHeroAndDummyAndTheEndReleasesTheHero) {
    // Number 4242 has no template in the written master data. The play mode must stay 0 as well,
    // so nothing of the preview may be set up before the template is found.
    ASSERT_TRUE(Deliver(PacketBuilder(3559, 10).U32(6, 4242), GCPacketSource::Local));
    EXPECT_EQ(m_user->GetGuestHero(), nullptr) << "an unknown template builds nothing";
    EXPECT_EQ(m_user->GetPlayMode(), 0u);

    ASSERT_TRUE(Deliver(PacketBuilder(3559, 10).U32(6, kPlayHeroB), GCPacketSource::Local));
    GCHero* hero = m_user->GetGuestHero();
    ASSERT_NE(hero, nullptr);
    // The preview hero always gets this fixed uid, so the test can look it up in the pool without
    // being told it. It is still positive when read as a signed 64-bit number.
    EXPECT_EQ(hero->GetUID(), 0x7FFFFFFFFFFFFF01ull);
    EXPECT_EQ(hero->GetTemplateID(), kPlayHeroB);
    EXPECT_EQ(hero->GetMaxLevel(), 40);
    EXPECT_FLOAT_EQ(hero->GetPositionX(), 18.5f);
    GPMoveObject* dummy = m_user->GetGuestUnit();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetTemplateID(), kPlayDummy);
    EXPECT_FLOAT_EQ(dummy->GetPositionX(), 24.5f);
    EXPECT_EQ(m_user->GetPlayMode(), 5u);
    EXPECT_EQ(GCHeroPool::GetInstance().Find(0x7FFFFFFFFFFFFF01ull, true), hero);

    ASSERT_TRUE(Deliver(PacketBuilder(3560, 6), GCPacketSource::Local));
    EXPECT_EQ(m_user->GetGuestHero(), nullptr);
    EXPECT_EQ(m_user->GetGuestUnit(), nullptr);
    EXPECT_EQ(GCHeroPool::GetInstance().Find(0x7FFFFFFFFFFFFF01ull, true), nullptr);
    // The pointer taken before the end is still good because the unit stays in its pool; the user
    // merely lets go of it. Code that ends the preview must not count on the dummy being released.
    EXPECT_EQ(GCUnitObjectPool::GetInstance().Find(dummy->GetUID(), true), dummy) << "the dummy stays";

    // From the game server the preview is refused.
    ASSERT_TRUE(Deliver(PacketBuilder(3559, 10).U32(6, kPlayHeroB)));
    EXPECT_EQ(m_user->GetGuestHero(), nullptr);
}

TEST_F(PlayAnswersTest, ALeavingUnitLeavesTheEnemyDeckAndItsPool) {
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    GCUnitObject* unit = units.Acquire(true);
    ASSERT_NE(unit, nullptr);
    // The uid is set before the unit goes into the pool, since the pool is searched by uid later
    // on.
    unit->SetUID(4711);
    ASSERT_TRUE(units.Add(unit, true));
    ASSERT_EQ(m_user->GetEnemyDeck()->AddHero(2, unit), 1);

    // A uid one off from the real one is tried first, to show that the handler matches the uid and
    // does not simply clear the slot.
    ASSERT_TRUE(Deliver(PacketBuilder(230, 14).U64(6, 4712), GCPacketSource::Local));
    EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroSlot(4711), 2) << "another uid changes nothing";
    ASSERT_TRUE(Deliver(PacketBuilder(230, 14).U64(6, 4711), GCPacketSource::Local));
    EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroSlot(4711), 0);
    EXPECT_EQ(units.Find(4711, true), nullptr);
}

PacketBuilder RaidList(uint8_t mode, uint8_t clear, const std::vector<std::pair<uint32_t, uint32_t>>& raids) {
    // Ten bytes of header and 75 for each raid, so the second raid starts at 85. The builder is
    // returned by value, which lets callers overwrite fields afterwards, such as a false count at
    // 8.
    PacketBuilder p(3401, 10 + 75 * raids.size());
    p.U8(6, mode).U8(7, clear).U16(8, static_cast<uint16_t>(raids.size()));
    for (size_t i = 0; i < raids.size(); ++i) {
        // Each raid has its index at +0, the kind that marks it rare at +62 (2 is rare, 1 is not)
        // and the boss's hit points at +66.
        p.U32(10 + 75 * i, raids[i].first).U32(10 + 75 * i + 62, raids[i].second).U32(10 + 75 * i + 66, 5000);
    }
    return p;
}

// The raid list, the raid result and the ranking each leave their action log, built from the answer.
TEST_F(PlayAnswersTest, RaidAnswersBuildTheirActionLogs) {
    // This is a reference to the one log object, which is filled anew by each answer. The body
    // therefore has to be read before the next Deliver.
    const GCActionLog& log = GCActionLog::GetInstance();
    m_user->SetLevel(23);
    // The entry mixes two sources: the level 23 comes from the local user, the index 9 from the
    // answer. The raid's kind 2 is written as type U.
    ASSERT_TRUE(Deliver(RaidList(1, 0, {{9, 2}}).U32(10 + 48, kPlayRaidStage).U32(10 + 56, 12)));
    EXPECT_EQ(log.GetLogID(), 103u);
    const std::string entry = log.GetBody();
    for (const char* part : {"\"Level\":23,", "\"RaidIndex\":9,", "\"RaidLevel\":3,", "\"RaidType\":U}"}) {
        EXPECT_NE(entry.find(part), std::string::npos) << part << " in " << entry;
    }

    PacketBuilder result(3412, 34);
    // The fields are checked by their distinct numbers: 555 at 6 is the raid's unique ID, 900 at
    // 18 the score and 300 at 22 the player's own score. Swapped offsets would show in the log
    // text.
    result.U32(6, 555).U32(18, 900).U32(22, 300).U32(26, 10).U32(30, kPlayRaidStage);
    ASSERT_TRUE(Deliver(result));
    EXPECT_EQ(log.GetLogID(), 3u);
    const std::string play = log.GetBody();
    for (const char* part : {"\"PlayMode\":\"R\"", "\"Score\":900,", "\"MyScore\":300,",
                             "\"RaidUniqueID\":555,", "\"Result\":\"W\""}) {
        EXPECT_NE(play.find(part), std::string::npos) << part << " in " << play;
    }

    struct Case {
        uint32_t code;
        const char* ranking;
    };
    // In these cases the ranking is the code less 119: 122 gives 3, 119 gives 0 and 124 gives 5.
    for (const Case& c :
         {Case{122, "\"Ranking\":3,"}, Case{119, "\"Ranking\":0,"}, Case{124, "\"Ranking\":5,"}}) {
        ASSERT_TRUE(Deliver(PacketBuilder(3420, 14).U32(6, c.code).U32(10, 77)));
        EXPECT_EQ(log.GetLogID(), 9u);
        const std::string ranking = log.GetBody();
        EXPECT_NE(ranking.find(c.ranking), std::string::npos) << ranking;
        EXPECT_NE(ranking.find("\"RaidUniqueID\":77,"), std::string::npos) << ranking;
    }
}

TEST_F(PlayAnswersTest, RaidListsLoadRareRaidsFirstAndAfterARewardWhateverTheMode) {
    Game::RaidModel& model = m_manager.GetRaidModel();
    ASSERT_TRUE(Deliver(RaidList(0, 1, {{1, 1}, {2, 2}, {3, 1}, {4, 2}})));
    ASSERT_EQ(model.GetRaidCount(), 4);
    // Raids 2 and 4 are the rare ones. Within each group the order of arrival is kept, which gives
    // 2, 4 and then 1, 3.
    const uint32_t order[4] = {2, 4, 1, 3};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(model.GetRaidAt(i)->GetRaidIndex(), order[i]) << i;
    }

    // Mode 1 names a current raid, which is also kept as the found raid. The four raids loaded
    // before are gone even though the clear byte is 0.
    ASSERT_TRUE(Deliver(RaidList(1, 0, {{9, 1}})));
    EXPECT_TRUE(model.IsNewRaidFound());
    EXPECT_EQ(model.GetFoundRaid().GetRaidIndex(), 9u);
    EXPECT_EQ(model.GetRaidCount(), 1) << "the current raid's list is loaded with clearing";

    // A reward answer leaves a pending mark in the parser, and the next raid list uses it up.
    // While it is set, the list's mode byte no longer decides how the list is loaded.
    ASSERT_TRUE(Deliver(PacketBuilder(3420, 14).U32(6, 2)));
    EXPECT_TRUE(GCPacketParser::GetInstance().IsRaidListRefreshPending());
    EXPECT_EQ(model.GetLastRewardCode(), 2);
    ASSERT_TRUE(Deliver(RaidList(1, 1, {{5, 1}, {6, 1}})));
    EXPECT_FALSE(GCPacketParser::GetInstance().IsRaidListRefreshPending());
    EXPECT_TRUE(model.IsRefreshInPlace());
    EXPECT_EQ(model.GetRaidCount(), 2) << "loaded as a list although the mode names a current raid";

    // Participants, highest damage first.
    PacketBuilder participants(3404, 12 + 55 * 3);
    // Twelve bytes of header and 55 for each participant, with the damage at +40. The damages 10,
    // 30 and 20 are read from offsets 52, 107 and 162 and must come out as 30, 20, 10.
    participants.U16(10, 3).U32(12 + 40, 10).U32(12 + 55 + 40, 30).U32(12 + 110 + 40, 20);
    ASSERT_TRUE(Deliver(participants));
    ASSERT_EQ(model.GetParticipantCount(), 3);
    EXPECT_EQ(model.GetParticipantAt(0)->GetDamage(), 30u);
    EXPECT_EQ(model.GetParticipantAt(2)->GetDamage(), 10u);

    // A list claiming more raids than it carries loads what came.
    ASSERT_TRUE(Deliver(RaidList(0, 1, {{7, 1}}).U16(8, 0x7FFF)));
    EXPECT_EQ(model.GetRaidCount(), 1);
}

TEST_F(PlayAnswersTest, TheBossSharesItsHitPointsWithTheOtherParticipants) {
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    GCUnitObject* boss = units.Acquire(true);
    GCUnitObject* shadow = units.Acquire(true);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(shadow, nullptr);
    boss->InitStatsFromTemplate(GPMDBManager::GetInstance().FindHeroTemplate(kPlayHeroA), 1.0f);
    // The maximum of 90000 lies above the shared 80000, so a cap at the maximum cannot hide a
    // wrong result.
    boss->SetBaseMaxHP(90000);
    boss->SetHP(1);
    shadow->SetHP(77); // max HP 0: left alone
    boss->SetUID(61);
    shadow->SetUID(62);
    ASSERT_TRUE(units.Add(boss, true));
    ASSERT_TRUE(units.Add(shadow, true));
    m_user->GetEnemyDeck()->AddHero(1, boss);
    m_user->GetEnemyDeck()->AddHero(3, shadow);
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // Damage dealt in this battle but not contained in the answer. The handler works out 80000 -
    // 20000 - 500 = 59500; without the last term the boss would regain hit points the player has
    // already taken.
    game->AddRaidDamage(500);
    game->SetReportFlag(0);
    game->SetRaidDamageChanged(false);
    ASSERT_TRUE(Deliver(PacketBuilder(3415, 26).U32(18, 80000).U32(22, 20000)));
    EXPECT_EQ(boss->GetHP(), 80000 - 20000 - 500) << "the damage this battle dealt comes off too";
    EXPECT_EQ(shadow->GetHP(), 77);
    // The others' damage is kept in the report and marks it updated; the raid play's counter follows.
    EXPECT_EQ(game->GetReportSum(4), 20000u);
    EXPECT_EQ(game->GetReportFlag(), 1);
    EXPECT_TRUE(game->IsRaidDamageChanged());
}

TEST_F(PlayAnswersTest, RaidCraftingChangesCurrenciesOnlyOfTheFiveKinds) {
    GPInventory* inventory = m_user->GetInventory();
    struct Case {
        uint32_t kindB;
        bool changesB;
    };
    for (const Case& c : {Case{0, false}, Case{6, false}, Case{5, true}}) {
        // All five kinds are put back to 1 before each case, so 40 and 50 can be told apart from a
        // currency that was left alone.
        for (int k = 1; k <= 5; ++k) {
            inventory->SetCurrency(k, 1);
        }
        // Two pairs of kind and new amount, at 6 and 18. The second pair is tried with 0 and 6,
        // just outside the kinds 1 to 5. The crafting value 12 and the end time 999 are stored
        // even when that pair is ignored.
        ASSERT_TRUE(Deliver(PacketBuilder(3427, 38)
                                .U32(6, 2)
                                .U32(10, 40)
                                .U32(18, c.kindB)
                                .U32(22, 50)
                                .U32(30, 12)
                                .U32(34, 999)));
        EXPECT_EQ(inventory->GetCurrency(2), 40u);
        // Kinds 0 and 6 are not asked for, as they lie outside the five kinds; those cases only
        // check that the rest of the answer still takes effect.
        if (c.kindB >= 1 && c.kindB <= 5) {
            EXPECT_EQ(inventory->GetCurrency(static_cast<int>(c.kindB)), c.changesB ? 50u : 1u);
        }
        EXPECT_EQ(m_user->GetItemMakingEndTime(), 999u);
        EXPECT_EQ(m_user->GetItemMakingValue(), 12u);
    }

    // Made: the raid byte of (item mod 7) is set, the crafting ends, the entry's item comes in.
    PacketBuilder made(3423, 88);
    made.U32(6, 2).U32(42, 77);
    // The entry at 46 has the layout of an item change entry: uid, template at +16 and kind at
    // +28, with kind 1 adding the item.
    made.U64(46, 31).U32(46 + 16, kPlayItem).U32(46 + 28, 1);
    ASSERT_TRUE(Deliver(made));
    // The 12 is the crafting value left by the loop above, so 12 % 7 = 5 is the byte to be set.
    // The handler has to use the value before it resets it to 0.
    EXPECT_EQ(m_user->GetItemMakingSlots()[12 % 7], 1);
    EXPECT_EQ(m_user->GetItemMakingEndTime(), 0u);
    EXPECT_EQ(m_user->GetItemMakingValue(), 0u);
    EXPECT_NE(inventory->FindItem(31), nullptr);

    // Made with topaz: only the flag together with a count of at least 1 stores it.
    struct TopazCase {
        uint8_t flag;
        int32_t count;
        uint32_t expected;
    } topazCases[] = {{1, 0, 5}, {0, 3, 5}, {1, -1, 5}, {1, 2, 64}};
    // The stored count is replaced, not added to: 5 becomes 64, not 69. The count of -1 travels as
    // an unsigned field, and the handler must read it as signed, or it would pass as a very large
    // number.
    for (const TopazCase& c : topazCases) {
        inventory->SetTopazCount(5);
        PacketBuilder topaz(3423, 88);
        topaz.U32(6, 2).U32(34, 64).U32(38, static_cast<uint32_t>(c.count)).U8(87, c.flag);
        ASSERT_TRUE(Deliver(topaz));
        EXPECT_EQ(inventory->GetTopazCount(), c.expected) << "flag " << int{c.flag} << " count " << c.count;
    }

    // Two pairs of kind and amount again, this time at 6 and 14. The amounts are new totals:
    // currency 1 stood at 1 and becomes 7, not 8.
    ASSERT_TRUE(Deliver(PacketBuilder(3430, 26).U32(6, 1).U32(10, 7).U32(14, 3).U32(18, 8)));
    EXPECT_EQ(inventory->GetCurrency(1), 7u);
    EXPECT_EQ(inventory->GetCurrency(3), 8u);
}

// A raid battle start with one boss entry in wave 0.
PacketBuilder RaidStart(uint32_t stage, int16_t stamina, uint32_t bossTemplate, uint32_t raidID) {
    PacketBuilder p(3407, 1019);
    // The stamina is at 15, the ruby at 995 and the raid ID at 999. That ID is what later ties the
    // battle to its entry in the raid list.
    p.U32(6, stage)
        .U16(15, static_cast<uint16_t>(stamina))
        .U16(17, 30)
        .U32(995, 321)
        .U32(999, raidID)
        .U64(1011, 88);
    // Wave 0 has its unit count at 19 and its first unit at 23. With a template of 0 both are left
    // out, and the wave carries no unit.
    if (bossTemplate != 0) {
        p.U32(19, 1).U32(23, bossTemplate).U16(23 + 5, 12);
    }
    return p;
}

TEST_F(PlayAnswersTest, TheRaidBattleStartsWithTheRaidDeckThenTheBossAndTheSecondPhase) {
    GCClientManager::GetInstance().SetTimeMs(1000);
    // Battle timing runs on the game clock, which a faster battle speed takes away from the frame clock.
    GCClientManager::GetInstance().SetGameTimeMs(400);
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    GCHero* hero = AddHero(901);
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(m_user->GetDeck(4)->AddHero(1, hero), 1);
    // Brought down to 1 so that the later comparison with the maximum proves the raid start healed
    // the deck.
    hero->SetHP(1);

    // Stage 4242 has no template. The handler has already switched to the raid deck, 4, when it
    // finds this out, and then stops before the ruby is stored.
    ASSERT_TRUE(Deliver(RaidStart(4242, 3, kPlayHeroB, 55)));
    EXPECT_EQ(m_user->GetCurrentDeckIndex(), 4);
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 0u) << "without a stage template nothing more";

    struct Case {
        int16_t stamina;
        uint8_t charging;
        uint64_t chargeTime;
    };
    // With stamina 3 a charge runs until 1000 + 30000 = 31000 on the frame clock. With 7 nothing
    // is charging and the charge time goes back to 0, which also shows that the first case's time
    // is cleared.
    for (const Case& c : {Case{3, 1, 1000 + 30000}, Case{7, 0, 0}}) {
        game->AddRaidDamage(700);
        game->Reset();
        EXPECT_EQ(game->GetRaidDamage(), 700u) << "the result screen still shows the last battle's points";
        ASSERT_TRUE(Deliver(RaidStart(kPlayRaidStage, c.stamina, kPlayHeroB, 55)));
        EXPECT_EQ(game->GetRaidDamage(), 0u) << "each raid battle starts from none";
        EXPECT_EQ(m_user->GetStamina(), c.stamina);
        EXPECT_EQ(m_user->IsStaminaCharging(), c.charging) << c.stamina;
        EXPECT_EQ(m_user->GetStaminaChargeTime(), c.chargeTime) << c.stamina;
    }
    EXPECT_EQ(m_user->GetInventory()->GetRuby(), 321u);
    EXPECT_EQ(m_user->GetPlayMode(), 9u);
    EXPECT_EQ(GCClientManager::GetInstance().GetStageId(), kPlayRaidStage);
    EXPECT_EQ(hero->GetHP(), hero->GetMaxHP()) << "the raid deck starts at full health";
    // The parser keeps the raid ID of the accepted start. The boss step that follows carries no ID
    // of its own and relies on this one.
    EXPECT_EQ(GCPacketParser::GetInstance().GetRaidBattle().raidID, 55u);
    // Wave 0 is kept as the first hero spawn list: its one unit.
    const GCHeroSpawnList* wave = game->GetSlotDetail(0);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->GetCount(), 1u);
    ASSERT_NE(wave->GetEntry(0), nullptr);
    EXPECT_EQ(wave->GetEntry(0)->GetTemplateId(), kPlayHeroB);
    // The index just past the last unit and a negative one both give null, so callers can ask
    // without checking the count first.
    EXPECT_EQ(wave->GetEntry(1), nullptr);
    EXPECT_EQ(wave->GetEntry(-1), nullptr);
    // The first party fights first, and the battle waits in phase 2 until the raid play has loaded.
    EXPECT_TRUE(game->IsFirstRaidParty());
    EXPECT_EQ(game->GetGameType(), 2u);

    // The boss needs its raid in the list; without it the enemy deck is only cleared.
    GCUnitObjectPool& units = GCUnitObjectPool::GetInstance();
    // The raid list does not hold raid 55 yet. The same packet is sent again once the list has
    // arrived, so the list is what makes the difference.
    ASSERT_TRUE(Deliver(PacketBuilder(3409, 6), GCPacketSource::Local));
    EXPECT_EQ(m_user->GetEnemyDeck()->GetHeroCount(), 0);
    ASSERT_TRUE(Deliver(RaidList(0, 1, {{55, 1}})));
    ASSERT_TRUE(Deliver(PacketBuilder(3409, 6), GCPacketSource::Local));
    GPMoveObject* boss = m_user->GetEnemyDeck()->GetHero(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->GetTemplateID(), kPlayHeroB);
    EXPECT_EQ(boss->GetHP(), 5000) << "the raid's shared hit points";
    EXPECT_EQ(units.Find(boss->GetUID(), true), boss);
    // Ready at 400 + 1000 = 1400 on the game clock. The frame clock would have given 2000, which
    // is why the two clocks were set apart at the start.
    EXPECT_EQ(static_cast<GPUnitObject*>(boss)->GetReadyTime(), 400u + 1000u) << "a second after it enters";

    // The second phase starts the fight's records afresh.
    game->SetTurnTime(9);
    // The records are given values before the second phase, since a zero afterwards would prove
    // little if they had never been filled. The boss serves as every unit that is needed here.
    game->AddShownEffect();
    game->SetCountByKind(3, 4);
    ASSERT_TRUE(game->SetSideSlot(1, 2, 77, 1));
    game->SetThirdUnit(boss);
    game->SetActorPair(boss, boss);
    ASSERT_TRUE(Deliver(PacketBuilder(3410, 6), GCPacketSource::Local));
    const struct {
        const char* record;
        bool cleared;
    } records[] = {{"turn time", game->GetTurnTime() == 0},
                   {"shown effects", game->GetShownEffectCount() == 0},
                   {"kind counter", game->GetCountByKind(3) == 0},
                   {"side slot", game->GetSideSlot(1, 2)->value == 0 && game->GetSideSlot(1, 2)->flag == 0},
                   {"pending extra attack", !game->HasThirdUnit()},
                   {"pending counterattack", !game->HasActorPair()},
                   {"skill entries", game->GetSkillEffectCount() == 0}};
    for (const auto& r : records) {
        EXPECT_TRUE(r.cleared) << r.record;
    }
    EXPECT_EQ(m_user->GetCurrentDeckIndex(), 5);
    EXPECT_EQ(game->GetGameType(), 42u);
    EXPECT_TRUE(BattleState::IsCoolTimeArmPending(game))
        << "the second party's skills start their cool-times";

    // A raid start from the client itself is refused.
    ASSERT_TRUE(Deliver(RaidStart(kPlayRaidStage, 1, kPlayHeroB, 77), GCPacketSource::Local));
    // The ID would have become 77 if the start had been taken.
    EXPECT_EQ(GCPacketParser::GetInstance().GetRaidBattle().raidID, 55u);
}

} // namespace
