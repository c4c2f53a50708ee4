// The change lists of the operation answers, the hero-book update and the end of a login session.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "Game/data/records/GCGame.h"
#include "Game/data/records/GCStageTable.h"
#include "Game/protocol/core/GPPacketDataReward.h"
#include "Game/protocol/core/GPWire.h"
#include "Game/session/ChatNetClient.h"
#include "tests/Game/handlers/OperationFixture.h"

namespace {

using namespace Operations;

// Each test feeds hand-built bytes or records to GCPacketParser and then reads the outcome back
// from the item pool, hero pool, stage table and client manager. Those are singletons, so state
// carries over from step to step within a test. That is why the pending list is cleared between
// cases and free counts are compared with a value taken just before the call.
class ChangeListsTest : public OperationTest {};

// Entries lie back to back at 32 bytes each with consecutive uids: a count of 3 from uid 1000
// gives 1000, 1001 and 1002 at offsets 0, 32 and 64. The count must not be negative, since the
// cast to size_t would turn it into a huge size.
std::vector<uint8_t> ChangeItemEntries(int count, uint64_t firstUID, uint32_t templateID) {
    PacketBuilder bytes(0, 32 * static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        ItemChange(bytes, 32 * static_cast<size_t>(i), firstUID + static_cast<uint64_t>(i), templateID, 1);
    }
    return bytes.Bytes();
}

// A hero-book update: obtained id, mastered count and ids, notice count and ids.
GPPacketDataReward ChangeBook(uint32_t obtained, uint32_t masteredCount, std::vector<uint32_t> mastered,
                              uint32_t noticeCount, std::vector<uint32_t> notices) {
    GPPacketDataReward record;
    uint8_t* at = record.GetBytes();
    GPWire::StoreU32(at, obtained);
    // The announced count is stored as given and is independent of how many ids the vector holds,
    // so a test can announce 7 ids while filling only five slots.
    GPWire::StoreU32(at + 4, masteredCount);
    // The limit of five protects the next field: a sixth id would land at 8 + 4 * 5 = 28, on top
    // of the notice count.
    for (size_t i = 0; i < mastered.size() && i < 5; ++i) {
        GPWire::StoreU32(at + 8 + 4 * i, mastered[i]);
    }
    GPWire::StoreU32(at + 28, noticeCount);
    for (size_t i = 0; i < notices.size() && i < 5; ++i) {
        GPWire::StoreU32(at + 32 + 4 * i, notices[i]);
    }
    return record;
}

// Copies the list in queue order, so comparisons check the sequence as well as the contents.
std::vector<uint32_t> ChangePending() {
    const GCClientManager& clients = GCClientManager::GetInstance();
    std::vector<uint32_t> ids;
    for (int i = 0; i < clients.GetPendingQuestClearCount(); ++i) {
        ids.push_back(clients.GetPendingQuestClear(i));
    }
    return ids;
}

TEST_F(ChangeListsTest, ItemListKeepsPoolAndInventoryTogether) {
    GCItemPool& pool = GCItemPool::GetInstance();
    GPItem* held = AddItem(11, kItemA);
    ASSERT_NE(held, nullptr);

    // A uid already pooled keeps its record; the fresh one goes back.
    const int32_t freeBefore = pool.GetFreeCount();
    // The entry reuses uid 11 but carries another template, so overwriting the held record would
    // show up in the template check below.
    const std::vector<uint8_t> duplicate = ChangeItemEntries(1, 11, kItemB);
    EXPECT_FALSE(GCPacketParser::ApplyItemChanges(1, duplicate));
    EXPECT_EQ(pool.Find(11, true), held);
    EXPECT_EQ(held->GetTemplateID(), kItemA);
    EXPECT_EQ(m_user->GetInventory()->GetItemCount(), 1);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);

    // A full inventory sends the new record back to the pool.
    GPInventory* inventory = m_user->GetInventory();
    // One item is already held, so the filling list is sized to the remaining room and ends
    // exactly at capacity.
    const int room = inventory->GetCapacity() - inventory->GetItemCount();
    const std::vector<uint8_t> filling = ChangeItemEntries(room, 1000, kItemA);
    GCPacketParser::ApplyItemChanges(room, filling);
    ASSERT_EQ(inventory->GetItemCount(), inventory->GetCapacity());
    const int32_t freeWhenFull = pool.GetFreeCount();
    const int32_t madeWhenFull = pool.GetAllocatedCount();
    const std::vector<uint8_t> extra = ChangeItemEntries(1, 99999, kItemA);
    GCPacketParser::ApplyItemChanges(1, extra);
    EXPECT_EQ(pool.Find(99999, true), nullptr);
    // The pool may grow while serving the extra entry, which raises both counts, so their
    // difference is compared. Growing by 64 from 0 free of 64 made gives 64 - 128 = -64, the same
    // as before; a lost record would give -65.
    EXPECT_EQ(pool.GetFreeCount() - pool.GetAllocatedCount(), freeWhenFull - madeWhenFull)
        << "the refused record is free again";
}

TEST_F(ChangeListsTest, EmptyAndNegativeCountsStillSort) {
    GPItem* first = AddItem(21);
    GPItem* second = AddItem(22);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    GPInventory* inventory = m_user->GetInventory();
    for (int count : {0, -3}) {
        // New items sort first: flip which one is new and let an empty list sort.
        GPItem* newer = inventory->GetItem(0) == first ? second : first;
        GPItem* older = newer == first ? second : first;
        newer->SetNew(1);
        older->SetNew(0);
        GCPacketParser::ApplyItemChanges(count, {});
        EXPECT_EQ(inventory->GetItem(0), newer) << "count " << count;
        EXPECT_EQ(inventory->GetItemCount(), 2);
    }
}

TEST_F(ChangeListsTest, HeroListKeepsAHeldUidAndReadsOnlyWhatCame) {
    GCHero* hero = AddHero(301, kHeroA);
    ASSERT_NE(hero, nullptr);
    GCHeroPool& pool = GCHeroPool::GetInstance();
    const int32_t freeBefore = pool.GetFreeCount();
    PacketBuilder entries(0, 31 * 2);
    HeroChange(entries, 0, 301, kHeroB, 1);
    HeroChange(entries, 31, 302, kHeroB, 1);
    // Three announced, one and a half delivered: only the first is read.
    GCPacketParser::ApplyHeroChanges(3, std::span<const uint8_t>(entries.Data(), 31 + 15));
    EXPECT_EQ(pool.Find(301, true), hero);
    EXPECT_EQ(hero->GetTemplateID(), kHeroA);
    // Uid 302 sits in the entry cut off after 15 of its 31 bytes. Its absence shows that the bytes
    // delivered limit the reading, not the announced count of 3.
    EXPECT_EQ(pool.Find(302, true), nullptr);
    EXPECT_EQ(m_user->GetHeroCount(), 1);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore);
}

TEST_F(ChangeListsTest, HeroBookUpdateMarksPlacesAndFeedsThePendingList) {
    GCStageTable& book = GCStageTable::GetInstance();
    EXPECT_FALSE(GCPacketParser::ApplyHeroBookUpdate(nullptr));

    const GPPacketDataReward obtained = ChangeBook(kBookHeroA, 0, {}, 0, {});
    EXPECT_TRUE(GCPacketParser::ApplyHeroBookUpdate(&obtained));
    EXPECT_TRUE(book.IsFlag1Set(2, 6));
    EXPECT_TRUE(book.IsThirdFlagSet(2, 6)) << "obtained heroes are new in the book";
    // Obtaining a hero touches neither the mastered flag nor the pending list; only mastered ids
    // and notices are queued.
    EXPECT_FALSE(book.IsFlag2Set(2, 6));
    EXPECT_TRUE(ChangePending().empty());

    // Seven mastered ids announced: the two past the fifth read as 0 and are skipped; an id without a
    // book place still reaches the pending list.
    const GPPacketDataReward mastered = ChangeBook(0, 7, {kBookHeroB, 0, 4242, 0, 0}, 0, {});
    EXPECT_TRUE(GCPacketParser::ApplyHeroBookUpdate(&mastered));
    EXPECT_TRUE(book.IsFlag2Set(3, 0));
    EXPECT_FALSE(book.IsFlag1Set(3, 0)) << "mastering alone does not mark obtained";
    EXPECT_EQ(ChangePending(), (std::vector<uint32_t>{kBookHeroB, 4242}));

    // Notices: every one is queued, those past the fifth as 0.
    GCClientManager::GetInstance().ClearPendingQuestClears();
    const GPPacketDataReward notices = ChangeBook(0, 0, {}, 7, {5, 6, 0, 8, 9});
    EXPECT_TRUE(GCPacketParser::ApplyHeroBookUpdate(&notices));
    // A zero among the notices is queued, unlike a zero among the mastered ids, so the result
    // keeps all seven entries in order.
    EXPECT_EQ(ChangePending(), (std::vector<uint32_t>{5, 6, 0, 8, 9, 0, 0}));

    // A count of 0xFFFFFFFF fills the list to its capacity and stops.
    GCClientManager::GetInstance().ClearPendingQuestClears();
    const GPPacketDataReward flood = ChangeBook(0, 0xFFFFFFFFu, {kBookHeroA}, 0xFFFFFFFFu, {1});
    EXPECT_TRUE(GCPacketParser::ApplyHeroBookUpdate(&flood));
    const std::vector<uint32_t> pending = ChangePending();
    // This has to be an assertion that stops the test, because the lines below index the list
    // directly.
    ASSERT_EQ(pending.size(), static_cast<size_t>(GCClientManager::kPendingQuestClearCapacity));
    // Mastered ids are queued before notices. Here kBookHeroA goes in first, the zeros after it
    // are skipped, then notice 1 follows and zero notices take up the remaining places.
    EXPECT_EQ(pending[0], kBookHeroA);
    EXPECT_EQ(pending[1], 1u);
    EXPECT_EQ(pending[2], 0u);
    EXPECT_TRUE(book.IsFlag2Set(2, 6));
}

TEST_F(ChangeListsTest, ClearSessionDataFreesEveryRecordAndClosesChat) {
    GCHero* a = AddHero(401, kHeroA);
    GCHero* b = AddHero(402, kHeroB);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EquipNew(a, 51, 0);
    EquipNew(a, 52, 6);
    EquipNew(b, 53, 3);
    ASSERT_NE(AddItem(54), nullptr);
    ASSERT_NE(AddItem(55, kItemB), nullptr);
    // Confirms that records are in use beforehand; otherwise the check after the clear could pass
    // without anything having been freed.
    ASSERT_FALSE(PoolsAllFree());
    GCPacketParser::MarkHeroBookObtained(kBookHeroA, false);
    GCPacketParser::MarkHeroBookMastered(kBookHeroB, true);
    GCClientManager::GetInstance().AddPendingQuestClear(kBookHeroB);
    RetainRequest(2100, 67);
    ChatNetClient& chat = ChatNetClient::GetInstance();
    chat.SetChatEnabled(true);

    GCPacketParser::ClearSessionData();

    EXPECT_TRUE(PoolsAllFree()) << "heroes, listed items and equipped items are all free";
    // Every uid is looked up in both pools, so no hero or item may remain findable by its old uid.
    for (uint64_t uid : {401, 402, 51, 52, 53, 54, 55}) {
        EXPECT_EQ(GCItemPool::GetInstance().Find(uid, true), nullptr) << uid;
        EXPECT_EQ(GCHeroPool::GetInstance().Find(uid, true), nullptr) << uid;
    }
    GCStageTable& book = GCStageTable::GetInstance();
    EXPECT_FALSE(book.IsFlag1Set(2, 6));
    EXPECT_FALSE(book.IsThirdFlagSet(2, 6));
    EXPECT_FALSE(book.IsFlag2Set(3, 0));
    EXPECT_EQ(SavedLength(), 0u);
    EXPECT_FALSE(chat.IsChatEnabled());
    // The user is fetched again from the manager instead of relying on the pointer held from
    // before the clear.
    GCLocalUser* user = GCClientManager::GetInstance().GetUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(user->GetHeroCount(), 0);
    EXPECT_EQ(user->GetInventory()->GetItemCount(), 0);

    // The next session starts from the server's data, reusing the freed records.
    const int32_t made = GCHeroPool::GetInstance().GetAllocatedCount();
    m_user = user;
    // Uid 401 returns with a different template, which shows that the old session's record no
    // longer occupies that uid.
    ASSERT_NE(AddHero(401, kHeroB), nullptr);
    // An unchanged allocated count means the hero came from a freed record and not from a newly
    // made one.
    EXPECT_EQ(GCHeroPool::GetInstance().GetAllocatedCount(), made);
    EXPECT_EQ(user->GetHeroCount(), 1);
}

TEST_F(ChangeListsTest, PlayModeHooksAnswerTrueAndChangeNothing) {
    ASSERT_NE(AddItem(61), nullptr);
    GCGame* game = GCClientManager::GetInstance().GetStageState();
    // The village has a stage template; 999 has none.
    for (uint32_t stage : {1u, 999u}) {
        game->SetStageID(stage);
        EXPECT_TRUE(GCPacketParser::PlayModeHook2()) << stage;
        EXPECT_TRUE(GCPacketParser::PlayModeHook7()) << stage;
        EXPECT_TRUE(GCPacketParser::PlayModeHook3And8()) << stage;
        EXPECT_EQ(m_user->GetInventory()->GetItemCount(), 1) << stage;
        // The stage id is read back to show that the hooks leave it alone, with or without a
        // template behind it.
        EXPECT_EQ(game->GetStageID(), stage);
    }
}

} // namespace
