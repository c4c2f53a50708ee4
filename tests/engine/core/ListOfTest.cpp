/*
 * Exercises ListOf, a doubly linked list whose nodes live in one pool and are named by index, 0
 * meaning "no node". A node is either on the list chain, on the free chain, or allocated but on
 * neither, and the tests move nodes between these states with Allocate, the link calls, UnLink and
 * FreeItem. Exact indices and capacities are checked because callers may hold on to an index.
 * ExpectChainsConsistent verifies the whole structure after such moves; PointerTo elements reveal
 * through their strong counts whether elements are really released.
 */
#include "engine/core/IndexTo.h"
#include "engine/core/ListOf.h"
#include "engine/core/PointerTo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::ListOf;

template <class T> std::vector<T> Values(const ListOf<T>& list) {
    std::vector<T> values;
    for (const T& value : list) {
        values.push_back(value);
    }
    return values;
}

// Shows which nodes hold the elements, in list order, where Values shows only what they hold.
template <class T> std::vector<int> Indices(const ListOf<T>& list) {
    std::vector<int> indices;
    for (int i = list.head; i != 0; i = list.Next(i)) {
        indices.push_back(i);
    }
    return indices;
}

// Both chains must be consistent in both directions and cover every node once. A link out of the pool or
// back to a node already met stops the walk.
template <class T> void ExpectChainsConsistent(const ListOf<T>& list) {
    // One counter for each pool slot, shared by both walks, so a node found on both chains is
    // caught as well. Slot 0 is never a node and stays at 0.
    std::vector<int> seen(list.capacity, 0);
    int previous = 0;
    uint32_t linked = 0;
    for (int i = list.head; i != 0; i = list.Next(i)) {
        // The range checks must come before the counter is indexed. A failed ASSERT only leaves
        // this helper; the calling test goes on.
        ASSERT_GT(i, 0);
        ASSERT_LT(static_cast<uint32_t>(i), list.capacity);
        ASSERT_EQ(seen[static_cast<size_t>(i)]++, 0) << "node " << i << " met twice";
        EXPECT_FALSE(list.IsFree(i));
        EXPECT_EQ(list.Previous(i), previous);
        ++linked;
        previous = i;
    }
    // After the walk this is the last node met, or 0 for an empty list, which is what tail must
    // hold in both cases.
    EXPECT_EQ(list.tail, previous);
    EXPECT_EQ(list.count, linked);
    previous = 0;
    for (int i = list.freeHead; i != 0; i = list.Next(i)) {
        ASSERT_GT(i, 0);
        ASSERT_LT(static_cast<uint32_t>(i), list.capacity);
        ASSERT_EQ(seen[static_cast<size_t>(i)]++, 0) << "node " << i << " met twice";
        EXPECT_TRUE(list.IsFree(i));
        EXPECT_EQ(list.Previous(i), previous);
        previous = i;
    }
    // A node that is unlinked but not yet freed is on neither chain and fails here, so callers
    // must link or free such nodes first.
    for (uint32_t i = 1; i < list.capacity; ++i) {
        EXPECT_EQ(seen[i], 1) << "node " << i;
    }
}

TEST(ListOf, InsertionsNumberNodesAndReuseTheLastFreed) {
    ListOf<std::string> list;
    EXPECT_EQ(list.InsertTail("a"), 1);
    EXPECT_EQ(list.capacity, 3u);
    EXPECT_EQ(list.InsertTail("b"), 2);
    EXPECT_EQ(list.InsertTail("c"), 3);
    // A capacity of 3 offers only nodes 1 and 2, since slot 0 is set aside; the third insertion
    // has to grow the pool.
    EXPECT_EQ(list.capacity, 7u);
    list.UnLink(2);
    list.FreeItem(2);
    // The freed node comes before the unused nodes 4 to 6.
    EXPECT_EQ(list.InsertTail("d"), 2);
    EXPECT_EQ(Values(list), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(Indices(list), (std::vector<int>{1, 3, 2}));
    ExpectChainsConsistent(list);
}

TEST(ListOf, PoolGrowsThroughThreeSevenFifteen) {
    ListOf<int> list;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 15; ++i) {
        int index = list.InsertTail(i);
        EXPECT_EQ(index, i + 1); // fresh nodes come in increasing order
        if (capacities.empty() || capacities.back() != list.capacity) {
            capacities.push_back(list.capacity);
        }
    }
    // Each growth doubles the capacity and adds one. Capacity 15 holds nodes 1 to 14, so the
    // fifteenth insertion already brings 31.
    EXPECT_EQ(capacities, (std::vector<uint32_t>{3, 7, 15, 31}));
    ExpectChainsConsistent(list);
}

TEST(ListOf, LinkOperationsPlaceNodes) {
    ListOf<int> list;
    int two = list.InsertTail(2);
    list.InsertHead(0);
    int four = list.InsertTail(4);
    list.InsertAfter(two, 3);
    // Allocate hands out a node that is on no chain; its value is set first and its place is
    // chosen by the link call.
    int one = list.Allocate();
    list.Item(one) = 1;
    list.LinkBefore(two, one);
    int five = list.Allocate();
    list.Item(five) = 5;
    // Node four is the tail here, so linking behind it must move the tail as well.
    list.LinkAfter(four, five);
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(list.tail, five);
    ExpectChainsConsistent(list);
}

TEST(ListOf, UnLinkOfTheOnlyElement) {
    ListOf<std::string> list;
    int index = list.InsertTail("only");
    list.UnLink(index);
    EXPECT_EQ(list.head, 0);
    EXPECT_EQ(list.tail, 0);
    EXPECT_EQ(list.count, 0u);
    // UnLink takes the node out of the order only. The element keeps its value and the node cannot
    // be handed out again until FreeItem.
    EXPECT_FALSE(list.IsFree(index));
    EXPECT_EQ(list.Item(index), "only");
    list.FreeItem(index);
    EXPECT_TRUE(list.IsFree(index));
    EXPECT_EQ(list.freeHead, index);
}

TEST(ListOf, RemoveFoundRemovesEveryOccurrence) {
    Engine::PointerTo<int> stored;
    stored.Create();
    Engine::PointerTo<int> other;
    other.Create();
    ListOf<Engine::PointerTo<int>> list;
    list.InsertTail(stored);
    list.InsertTail(other);
    list.InsertTail(stored);
    list.InsertTail(stored);
    // The local pointer and three copies in the list.
    EXPECT_EQ(stored.GetHeader()->strongCount, 4u);

    Engine::PointerTo<int> absent;
    absent.Create();
    EXPECT_FALSE(list.RemoveFound(absent));
    EXPECT_EQ(list.count, 4u);

    EXPECT_TRUE(list.RemoveFound(stored));
    EXPECT_EQ(list.count, 1u);
    EXPECT_EQ(list.Item(list.head), other);
    // Only the local pointer is left, so the removed nodes gave up their references at once and
    // not at their next use.
    EXPECT_EQ(stored.GetHeader()->strongCount, 1u);
    ExpectChainsConsistent(list);

    // The element to look for may be the list's own.
    EXPECT_TRUE(list.RemoveFound(list.Item(list.head)));
    EXPECT_EQ(list.count, 0u);
    // The argument above referred to the very element being removed; its reference is released all
    // the same.
    EXPECT_EQ(other.GetHeader()->strongCount, 1u);
}

TEST(ListOf, RemoveFoundComparesIndexToByBlock) {
    Engine::PointerTo<int> node;
    node.Create();
    ListOf<Engine::IndexTo<int>> list;
    list.InsertTail(Engine::IndexTo<int>(node, 3));
    // The indices 3 and 8 differ, but both refer to the same block, and that alone decides
    // equality.
    EXPECT_TRUE(list.RemoveFound(Engine::IndexTo<int>(node, 8)));
}

TEST(ListOf, CopyKeepsNodeIndices) {
    ListOf<std::string> list;
    for (const char* s : {"a", "b", "c", "d", "e"}) {
        list.InsertTail(s);
    }
    // Node 2 is freed first and node 4 second, so the free chain becomes 4, 2, 6. A copy that
    // packed its elements would lose this order and the indices held by callers.
    list.UnLink(2);
    list.FreeItem(2);
    list.UnLink(4);
    list.FreeItem(4);

    ListOf<std::string> copy(list);
    EXPECT_EQ(copy.capacity, list.capacity);
    EXPECT_EQ(copy.freeHead, list.freeHead);
    EXPECT_EQ(Indices(copy), Indices(list));
    EXPECT_EQ(copy.Item(5), "e");
    EXPECT_TRUE(copy.IsValidIndex(3));
    EXPECT_FALSE(copy.IsValidIndex(2));
    ExpectChainsConsistent(copy);
    // Both reuse the same nodes next.
    EXPECT_EQ(copy.InsertTail("x"), list.InsertTail("x"));

    ListOf<std::string> assigned;
    assigned.InsertTail("gone");
    // The target already has an element, which the assignment must replace and not append to.
    assigned = list;
    EXPECT_EQ(Values(assigned), Values(list));
}

TEST(ListOf, IsValidIndex) {
    ListOf<int> list;
    int a = list.InsertTail(1);
    int b = list.InsertTail(2);
    int c = list.InsertTail(3); // capacity 7: nodes 4..6 free
    list.UnLink(c);
    list.FreeItem(c);
    int loose = list.Allocate(); // reuses c; allocated, never linked
    struct Case {
        int index;
        bool valid;
    };
    // Only a linked node is valid. Index 7 equals the capacity and is the first one outside the
    // pool; 4 is inside but free; the loose node becomes valid once it is linked.
    const Case cases[] = {{0, false},     {-1, false}, {a, true},  {b, true},
                          {loose, false}, {4, false},  {7, false}, {1000, false}};
    for (const Case& k : cases) {
        EXPECT_EQ(list.IsValidIndex(k.index), k.valid) << "index " << k.index;
    }
    list.LinkTail(loose);
    EXPECT_TRUE(list.IsValidIndex(loose));
}

TEST(ListOf, ReserveAppendsNewNodesBehindTheFreeChain) {
    ListOf<int> list;
    list.InsertTail(1);
    list.InsertTail(2); // capacity 3, no free node
    list.InsertTail(3); // grows to 7: nodes 4..6 free
    list.UnLink(1);
    list.FreeItem(1); // free chain 1, 4, 5, 6
    list.Reserve(10);
    // Ten usable nodes and slot 0.
    EXPECT_EQ(list.capacity, 11u);
    std::vector<int> freeOrder;
    for (int i = list.freeHead; i != 0; i = list.Next(i)) {
        freeOrder.push_back(i);
    }
    EXPECT_EQ(freeOrder, (std::vector<int>{1, 4, 5, 6, 7, 8, 9, 10}));
    ExpectChainsConsistent(list);
    list.Reserve(5); // already large enough
    EXPECT_EQ(list.capacity, 11u);
}

TEST(ListOf, GrowthKeepsAnUnlinkedElement) {
    ListOf<std::string> list;
    // Forty characters are more than common string implementations store inside the object, so a
    // careless move of the pool would likely show.
    int kept = list.InsertTail(std::string(40, 'k'));
    list.InsertTail("b");
    list.UnLink(kept);    // unlinked, not yet freed
    list.InsertTail("c"); // grows the pool
    // Node 1 was neither linked nor free when the pool grew, so growth must carry over every slot
    // and not just those found along the list.
    EXPECT_EQ(list.Item(kept), std::string(40, 'k'));
    list.FreeItem(kept);
    ExpectChainsConsistent(list);
}

TEST(ListOf, ResetReleasesEveryElement) {
    Engine::PointerTo<int> shared;
    shared.Create();
    ListOf<Engine::PointerTo<int>> list;
    list.InsertTail(shared);
    list.InsertTail(shared);
    int loose = list.Allocate();
    list.Item(loose) = shared;
    // The local pointer, two linked elements and one allocated node that was never linked.
    EXPECT_EQ(shared.GetHeader()->strongCount, 4u);
    list.ResetIntern();
    // The loose node's reference is gone too, which a release that followed only the list chain
    // would have missed.
    EXPECT_EQ(shared.GetHeader()->strongCount, 1u);
    EXPECT_EQ(list.capacity, 0u);
    EXPECT_EQ(list.nodes, nullptr);
    EXPECT_EQ(list.count + list.head + list.tail + list.freeHead, 0u);
}

} // namespace
