/*
 * Tests the inventory: its amounts and limits, the sorting of items, and adding and removing them.
 * The inventory works with plain item pointers, while the fixture owns the items and must keep
 * them alive as long as they are listed. Sorting puts new items first and orders the rest by sort
 * value and uid, with some modes moving one item type to the end. A second, plainly written sort
 * serves as the reference for re-sorting after changes.
 */
#include "Game/data/records/GPInventory.h"
#include "Game/data/records/GPItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

class GPInventoryTest : public ::testing::Test {
protected:
    // Creates an item that m_items owns and returns a bare pointer to it. The pointer stays valid
    // when the vector grows, since only the unique_ptr moves and not the item.
    GPItem* Make(uint64_t uid, uint32_t sortValue, int16_t type = 3, uint8_t isNew = 0,
                 uint32_t received = 0) {
        m_items.push_back(std::make_unique<GPItem>());
        GPItem* item = m_items.back().get();
        item->SetUID(uid);
        item->SetSortValue(sortValue);
        item->SetItemType(type);
        item->SetNew(isNew);
        item->SetReceivedTime(received);
        return item;
    }
    // Lists the uids in inventory order, so a whole order can be compared at once.
    std::vector<uint64_t> Uids() const {
        std::vector<uint64_t> uids;
        for (int i = 0; i < m_inventory.GetItemCount(); ++i) {
            uids.push_back(m_inventory.GetItem(i)->GetUID());
        }
        return uids;
    }

    GPInventory m_inventory;
    std::vector<std::unique_ptr<GPItem>> m_items;
};

TEST_F(GPInventoryTest, ResetValues) {
    // The limit of 50 is what free space is counted against. The capacity of 1300 is the size of
    // the array itself.
    EXPECT_EQ(m_inventory.GetLimit(), 50);
    EXPECT_EQ(m_inventory.GetCapacity(), 1300);
    EXPECT_EQ(m_inventory.GetSortMode(), 1u);
    EXPECT_EQ(m_inventory.GetSortOrder(), 0);
    // One amount: whole as the grade count, in 32 bits (held at the largest) as the points.
    m_inventory.SetVipPoints((1ULL << 40) + 7);
    m_inventory.SetGold(5);
    m_inventory.SetCurrency(5, 3);
    m_inventory.SetCurrency(6, 3);
    EXPECT_EQ(m_inventory.GetCurrency(5), 3u);
    EXPECT_EQ(m_inventory.GetCurrency(0), 0u);
    // Reset clears gold and currencies but leaves the VIP amount. That amount is 2^40 + 7, too
    // large for 32 bits, so the points read 0xFFFFFFFF while the grade count gives it whole.
    m_inventory.Reset();
    EXPECT_EQ(m_inventory.GetGold(), 0u);
    EXPECT_EQ(m_inventory.GetCurrency(5), 0u);
    EXPECT_EQ(m_inventory.GetVipPoints(), 0xFFFFFFFFu);
    EXPECT_EQ(m_inventory.GetVipGradeCount(), (1ULL << 40) + 7);
}

TEST_F(GPInventoryTest, SortsNewFirstThenBySortValueAndUid) {
    struct Case {
        uint8_t order;
        std::vector<uint64_t> expected;
    };
    // In order 1, uids 4 and 3 share the value 9 and the larger uid goes first, then 2 with the
    // value 5. Order 0 turns these three round, ties included, but the new item 1 stays in front.
    for (const Case& c : {Case{1, {1, 4, 3, 2}}, Case{0, {1, 2, 3, 4}}}) {
        GPInventory inventory;
        // The inventory of the previous round no longer exists, so nothing still points to the
        // items freed here.
        m_items.clear();
        inventory.AddItem(Make(1, 0, 3, 1, 10));
        inventory.AddItem(Make(2, 5));
        inventory.AddItem(Make(3, 9));
        inventory.AddItem(Make(4, 9));
        inventory.SortItems(c.order, 6, false);
        std::vector<uint64_t> uids;
        for (int i = 0; i < inventory.GetItemCount(); ++i) {
            uids.push_back(inventory.GetItem(i)->GetUID());
        }
        EXPECT_EQ(uids, c.expected) << "order " << int(c.order);
        EXPECT_EQ(inventory.GetSortOrder(), c.order);
        EXPECT_EQ(inventory.GetSortMode(), 6u);
    }
}

TEST_F(GPInventoryTest, ModeMovesMagicOrAttackItemsLastUnlessKept) {
    m_inventory.AddItem(Make(1, 1, 2));          // magic
    m_inventory.AddItem(Make(2, 2, 1));          // attack
    m_inventory.AddItem(Make(3, 3, 3));          // defence
    m_inventory.AddItem(Make(4, 0, 3, 1, 5));    // new, older
    m_inventory.AddItem(Make(5, 0, 2, 1, 50));   // new, newer
    m_inventory.AddItem(Make(6, 0xFFFFFFFF, 3)); // sort value -1: smallest
    m_inventory.SortItems(1, 1, false);
    // By value the rest would be 3, 2, 1, 6. Mode 1 then moves the magic item 1 behind the others.
    // Item 5 is magic too, but being new it keeps its place in front.
    EXPECT_EQ(Uids(), (std::vector<uint64_t>{5, 4, 3, 2, 6, 1}));
    m_inventory.SortItems(1, 2, false);
    EXPECT_EQ(Uids(), (std::vector<uint64_t>{5, 4, 3, 1, 6, 2}));
    m_inventory.SortItems(0, 2, false);
    // Order 0 reverses the values to 6, 1, 2, 3, but the attack item 2 still goes last: the move
    // to the end doesn't turn round with the order.
    EXPECT_EQ(Uids(), (std::vector<uint64_t>{5, 4, 6, 1, 3, 2}));
    // The last argument keeps the types in place, leaving the plain order by value.
    m_inventory.SortItems(1, 1, true);
    EXPECT_EQ(Uids(), (std::vector<uint64_t>{5, 4, 3, 2, 1, 6}));
    // Sorting by mode alone reuses the order of the previous sort, here 1, so the result equals
    // that of the call with order 1 and mode 2.
    m_inventory.SortItemsByMode(2);
    EXPECT_EQ(m_inventory.GetSortOrder(), 1);
    EXPECT_EQ(Uids(), (std::vector<uint64_t>{5, 4, 3, 1, 6, 2}));
}

// The order a full sort gives, written out: new items by received time then uid (both larger first), the
// rest by signed sort value then uid (larger first), reversed in order 0.
std::vector<uint64_t> ExpectedInventoryOrder(const GPInventory& inventory, uint8_t order) {
    std::vector<const GPItem*> fresh;
    std::vector<const GPItem*> rest;
    for (int i = 0; i < inventory.GetItemCount(); ++i) {
        const GPItem* item = inventory.GetItem(i);
        (item->IsNew() != 0 ? fresh : rest).push_back(item);
    }
    // Breaking ties by uid leaves no two items equal as long as uids are unique. The result then
    // doesn't depend on the order in which the inventory held them, so it can be worked out after
    // sorting.
    std::sort(fresh.begin(), fresh.end(), [](const GPItem* a, const GPItem* b) {
        return a->GetReceivedTime() != b->GetReceivedTime() ? a->GetReceivedTime() > b->GetReceivedTime()
                                                            : a->GetUID() > b->GetUID();
    });
    std::sort(rest.begin(), rest.end(), [](const GPItem* a, const GPItem* b) {
        // The sort value is stored unsigned but compared signed, so 0xFFFFFFFF counts as -1 and
        // ranks below 0.
        const int32_t va = static_cast<int32_t>(a->GetSortValue());
        const int32_t vb = static_cast<int32_t>(b->GetSortValue());
        return va != vb ? va > vb : a->GetUID() > b->GetUID();
    });
    // Just the older items are reversed. New ones keep the latest first in both orders.
    if (order == 0) {
        std::reverse(rest.begin(), rest.end());
    }
    std::vector<uint64_t> uids;
    for (const GPItem* item : fresh) {
        uids.push_back(item->GetUID());
    }
    for (const GPItem* item : rest) {
        uids.push_back(item->GetUID());
    }
    return uids;
}

TEST_F(GPInventoryTest, ResortAfterSmallAndLargeChangesMatchesAFullSort) {
    // Forty items share at most 23 different values, so ties are certain and the uid rule is
    // tested too. Uid 1, for example, gets 7919 % 23 = 7.
    for (uint64_t uid = 1; uid <= 40; ++uid) {
        m_inventory.AddItem(Make(uid, static_cast<uint32_t>((uid * 7919) % 23)));
    }
    struct Step {
        const char* name;
        uint8_t order;
        std::function<void()> change;
    };
    uint64_t next = 100;
    // The steps build on each other: each change meets the inventory as the previous step sorted
    // it. Moving or removing a step changes what the later ones test.
    const Step steps[] = {
        {"first sort", 1, [] {}},
        {"one item added at the end", 1, [&] { m_inventory.AddItem(Make(next++, 11)); }},
        {"one item removed", 1, [&] { m_inventory.RemoveItem(m_inventory.GetItem(5)->GetUID()); }},
        {"a few values changed", 1,
         [&] {
             // These are positions in the current order. The new values 0, 4 and 0 leave the items
             // where they are until the next sort, and two of them tie.
             for (int i : {0, 9, 30}) {
                 m_inventory.GetItem(i)->SetSortValue(static_cast<uint32_t>(i % 5));
             }
         }},
        {"many values changed", 1,
         [&] {
             // Changes every third position, 14 of the 40 items at this point, so much of the
             // earlier order no longer holds.
             for (int i = 0; i < m_inventory.GetItemCount(); i += 3) {
                 m_inventory.GetItem(i)->SetSortValue(static_cast<uint32_t>(40 - i));
             }
         }},
        {"the order switched", 0, [] {}},
        {"one item added in order 0", 0, [&] { m_inventory.AddItem(Make(next++, 3)); }},
        {"a negative sort value", 0, [&] { m_inventory.AddItem(Make(next++, 0xFFFFFFF0)); }},
        {"new items arriving", 0,
         [&] {
             m_inventory.AddItem(Make(next++, 0, 3, 1, 7));
             m_inventory.AddItem(Make(next++, 0, 3, 1, 9));
         }},
        {"back to order 1", 1, [] {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        m_inventory.SortItems(step.order, 6, false);
        // The expected order is built from the same items after the sort, so it includes whatever
        // the step has just changed.
        EXPECT_EQ(Uids(), ExpectedInventoryOrder(m_inventory, step.order));
    }
}

TEST_F(GPInventoryTest, AddRemoveAndCounts) {
    EXPECT_EQ(m_inventory.AddItem(nullptr), GPInventory::kAddNullItem);
    GPItem* a = Make(1, 0);
    GPItem* b = Make(2, 0);
    GPItem* c = Make(3, 0);
    EXPECT_EQ(m_inventory.AddItem(a), GPInventory::kAddDone);
    EXPECT_EQ(m_inventory.AddItem(b), GPInventory::kAddDone);
    EXPECT_EQ(m_inventory.AddItem(c), GPInventory::kAddDone);
    EXPECT_EQ(c->GetInventoryIndex(), 2);
    // An equipped item takes no space: two of three items count, and 50 - 2 leaves 48.
    b->SetEquipSlot(2);
    EXPECT_EQ(m_inventory.CountUnequipped(), 2);
    EXPECT_EQ(m_inventory.GetFreeSpace(), 48);
    EXPECT_TRUE(m_inventory.HasFreeSpace(48));
    EXPECT_FALSE(m_inventory.HasFreeSpace(49));
    EXPECT_EQ(m_inventory.FindItem(2), b);
    EXPECT_EQ(m_inventory.FindItem(9), nullptr);

    // Removal hands back the pointer and closes the gap, so item 3 moves to position 1. The item
    // itself isn't freed.
    EXPECT_EQ(m_inventory.RemoveItem(2), b);
    EXPECT_EQ(m_inventory.GetItemCount(), 2);
    EXPECT_EQ(m_inventory.GetItem(1), c);
    EXPECT_EQ(m_inventory.GetItem(2), nullptr);
    EXPECT_EQ(c->GetInventoryIndex(), 2); // not rewritten
    EXPECT_EQ(m_inventory.RemoveItem(2), nullptr);
    EXPECT_EQ(m_inventory.GetItem(-1), nullptr);
    EXPECT_EQ(m_inventory.GetItem(1300), nullptr);

    EXPECT_FALSE(m_inventory.HasNewItem());
    c->SetNew(1);
    c->SetReceivedTime(77);
    EXPECT_TRUE(m_inventory.HasNewItem());
    // Clearing the new flags also sets the received time to 0, so the order of arrival is lost
    // with them.
    m_inventory.ClearNewFlags();
    EXPECT_FALSE(m_inventory.HasNewItem());
    EXPECT_EQ(c->GetReceivedTime(), 0u);
}

TEST_F(GPInventoryTest, FullArrayRefusesTheNextItem) {
    GPItem item;
    // One item is added 1300 times, which works because AddItem doesn't look for duplicates. It
    // doesn't stop at the limit of 50 either: a caller who wants that limit kept has to ask
    // HasFreeSpace first.
    for (int i = 0; i < GPInventory::kCapacity; ++i) {
        ASSERT_EQ(m_inventory.AddItem(&item), GPInventory::kAddDone);
    }
    EXPECT_EQ(m_inventory.AddItem(&item), GPInventory::kAddFull);
    EXPECT_EQ(m_inventory.GetItemCount(), 1300);
}

} // namespace
