#include "netkit/FastMap.h"
#include "netkit/RefCount.h"
#include "transport/FastHeapImpl.h"
#include "transport/FastMap2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <set>

using namespace Netkit;

namespace {

typedef CFastMap2<int, int> IntMap;

// Every key must be reachable, and iteration must yield each entry exactly once.
template <typename MAP> void ExpectEntries(MAP& map, int firstKey, int count) {
    ASSERT_EQ(map.GetCount(), count);
    std::set<int> seen;
    for (auto& node : map) {
        EXPECT_TRUE(seen.insert(node.m_key).second) << "key " << node.m_key << " seen twice";
        EXPECT_EQ(node.m_value, node.m_key * 10);
    }
    EXPECT_EQ(static_cast<int>(seen.size()), count);
    for (int key = firstKey; key < firstKey + count; ++key) {
        int value = 0;
        EXPECT_TRUE(map.Lookup(key, value)) << key;
        EXPECT_EQ(value, key * 10);
    }
    map.AssertConsist();
}

bool IsPrime(uint64_t n) {
    if (n < 2)
        return false;
    for (uint64_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

} // namespace

TEST(FastMapTest, PrimeTable) {
    const uint32_t* primes = FastMapPrimes();
    for (int i = 0; i < 60; ++i) {
        uint64_t candidate = static_cast<uint64_t>(std::floor(std::pow(2.0, 4.0 + i / 3.0))) + 1;
        while (!IsPrime(candidate))
            ++candidate;
        EXPECT_EQ(primes[i], candidate) << i;
    }
    EXPECT_EQ(primes[60], 4294967295u);
    EXPECT_EQ(FastMapPickBinCount(0, 0.75f), 17u);
    EXPECT_EQ(FastMapPickBinCount(39, 0.75f), 53u);
    // Beyond the last prime the estimate itself is used.
    EXPECT_EQ(FastMapPickBinCount(12000000, 0.75f), 16000000u);
}

TEST(FastMapTest, EmptyMap) {
    IntMap map;
    EXPECT_FALSE(map.HasTable());
    EXPECT_EQ(map.GetBinCount(), 17u);
    EXPECT_EQ(map.GetHighRehashCount(), 38);
    EXPECT_EQ(map.GetLowRehashCount(), 0);
    int value = 5;
    EXPECT_FALSE(map.Lookup(3, value));
    EXPECT_EQ(value, 5);
    EXPECT_TRUE(map.begin() == map.end());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_FALSE(map.RemoveKey(3));
    EXPECT_TRUE(map.find(3) == map.end());
}

TEST(FastMapTest, WorkedSizes) {
    IntMap map;
    map.m_checkConsistency = true;
    struct Step {
        int count;
        uint32_t bins;
        int high;
        int low;
    } steps[] = {{38, 17, 38, 0},         {39, 53, 119, 0},         {119, 53, 119, 0},
                 {120, 163, 366, 40},     {366, 163, 366, 40},      {367, 521, 1172, 130},
                 {1173, 1627, 3660, 406}, {3661, 5167, 11625, 1291}};
    int inserted = 0;
    for (const Step& step : steps) {
        while (inserted < step.count) {
            ++inserted;
            map[inserted] = inserted * 10;
        }
        EXPECT_EQ(map.GetBinCount(), step.bins) << step.count;
        EXPECT_EQ(map.GetHighRehashCount(), step.high) << step.count;
        EXPECT_EQ(map.GetLowRehashCount(), step.low) << step.count;
        ExpectEntries(map, 1, step.count);
    }
}

TEST(FastMapTest, ShrinkingOnlyWithRehash) {
    IntMap map;
    for (int key = 1; key <= 120; ++key)
        map[key] = key * 10;
    ASSERT_EQ(map.GetBinCount(), 163u);

    // Removal without rehash never shrinks.
    IntMap other;
    for (int key = 1; key <= 120; ++key)
        other[key] = key;
    for (int key = 1; key <= 120; ++key)
        other.RemoveKey(key, false);
    EXPECT_EQ(other.GetBinCount(), 163u);

    int key = 120;
    while (map.GetCount() > 40)
        EXPECT_TRUE(map.RemoveKey(key--, true));
    EXPECT_EQ(map.GetBinCount(), 163u);
    EXPECT_TRUE(map.RemoveKey(key--, true));
    EXPECT_EQ(map.GetCount(), 39);
    EXPECT_EQ(map.GetBinCount(), 53u);
    ExpectEntries(map, 1, 39);

    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(map.HasTable());
    EXPECT_EQ(map.GetBinCount(), 53u);
    map[7] = 70;
    EXPECT_TRUE(map.HasTable());
    EXPECT_EQ(map.GetBinCount(), 53u);
}

TEST(FastMapTest, RemovingTheLastNodeOfAMiddleBin) {
    IntMap map;
    map.m_checkConsistency = true;
    // With 17 bins, 2 and 19 share bin 2; the list runs 3, [19, 2], 1.
    for (int key : {1, 2, 19, 3})
        map[key] = key * 10;
    std::vector<int> order;
    for (auto& node : map)
        order.push_back(node.m_key);
    EXPECT_EQ(order, (std::vector<int>{3, 19, 2, 1}));

    EXPECT_TRUE(map.RemoveKey(2));
    for (int key : {1, 19, 3}) {
        int value = 0;
        EXPECT_TRUE(map.Lookup(key, value));
        EXPECT_EQ(value, key * 10);
    }
    EXPECT_TRUE(map.RemoveKey(19));
    EXPECT_TRUE(map.ContainsKey(1));
    EXPECT_TRUE(map.ContainsKey(3));
    map[36] = 360; // bin 2 again, now empty: goes to the front
    EXPECT_EQ(map.begin()->m_key, 36);
}

TEST(FastMapTest, OwnerLevelsAndTableSize) {
    CFastMap2<int, int> reassembly(17, 0.1f, 0.0000001f, 2.1f);
    EXPECT_EQ(reassembly.GetHighRehashCount(), 35);
    CFastMap2<int, int> perSender(17, 0.3f, 0.05f, 8.0f);
    EXPECT_EQ(perSender.GetHighRehashCount(), 136);
    CFastMap2<int, int> sendQueues(17, 0.1f, 0.0f, 2.0f);
    EXPECT_EQ(sendQueues.GetHighRehashCount(), 34);
    EXPECT_TRUE(sendQueues.InitHashTable(3, true));
    EXPECT_EQ(sendQueues.GetBinCount(), 3u);
    EXPECT_EQ(sendQueues.GetHighRehashCount(), 6);
    for (int key = 0; key < 7; ++key)
        sendQueues[key] = key * 10;
    // 7 entries pass the high count 6: 7 / 0.1 = 70 entries' worth of bins, the prime 83.
    EXPECT_EQ(sendQueues.GetBinCount(), 83u);
}

TEST(FastMapTest, EraseAndRecycledNodes) {
    IntMap map, other;
    for (int key = 0; key < 10; ++key)
        map[key] = key * 10;
    other[1] = 1;
    EXPECT_THROW(map.erase(other.find(1)), Exception);
    EXPECT_THROW(map.erase(map.end()), Exception);
    EXPECT_EQ(map.GetCount(), 10);

    int erased = 0;
    for (auto it = map.begin(); it != map.end();) {
        if (it->m_key % 2 == 0) {
            it = map.erase(it);
            ++erased;
        } else {
            ++it;
        }
    }
    EXPECT_EQ(erased, 5);
    EXPECT_EQ(map.GetCount(), 5);
    EXPECT_EQ(map.GetSpareNodeCount(), 5);
    for (int key = 100; key < 103; ++key)
        map[key] = key;
    EXPECT_EQ(map.GetSpareNodeCount(), 2);

    IntMap::Position pos = map.GetStartPosition();
    int visited = 0;
    while (pos != nullptr) {
        int key, value;
        map.GetNextAssoc(pos, key, value);
        ++visited;
    }
    EXPECT_EQ(visited, 8);
}

TEST(FastMapTest, RefCountValuesAreSharedAndReleased) {
    struct Peer {
        int id;
    };
    CFastMap2<int, RefCount<Peer>> peers;
    peers[1] = RefCount<Peer>(new Peer{1});
    RefCount<Peer> held;
    EXPECT_TRUE(peers.Lookup(1, held));
    EXPECT_EQ(held.GetRefCount(), 2);
    EXPECT_TRUE(peers.RemoveKey(1));
    EXPECT_EQ(held.GetRefCount(), 1);
    peers[2] = RefCount<Peer>(new Peer{2}); // released by the map's destructor
}

TEST(FastMapTest, RandomRunAgainstStdMap) {
    IntMap map;
    map.m_checkConsistency = true;
    std::map<int, int> reference;
    std::mt19937 random(12345);
    for (int round = 0; round < 20000; ++round) {
        int key = static_cast<int>(random() % 1500);
        switch (random() % 4) {
        case 0:
        case 1:
            map[key] = round;
            reference[key] = round;
            break;
        case 2:
            EXPECT_EQ(map.RemoveKey(key, random() % 2 == 0), reference.erase(key) == 1);
            break;
        default: {
            int value = -1;
            auto found = reference.find(key);
            EXPECT_EQ(map.Lookup(key, value), found != reference.end());
            if (found != reference.end()) {
                EXPECT_EQ(value, found->second);
            }
        }
        }
        if (round == 15000) {
            map.RemoveAll();
            reference.clear();
        }
    }
    ASSERT_EQ(map.GetCount(), static_cast<int>(reference.size()));
    std::map<int, int> contents;
    for (auto& node : map)
        EXPECT_TRUE(contents.emplace(node.m_key, node.m_value).second);
    EXPECT_EQ(contents, reference);
}

TEST(FastMapTest, OlderMapWithItsHeap) {
    std::unique_ptr<CFastHeap> heap(CFastHeap::New(2048, CFastHeapSettings{nullptr, 0, nullptr}));
    CFastMap<unsigned short, char> set(heap.get());
    set.m_checkConsistency = true;
    for (unsigned short id = 0; id < 200; ++id)
        set[id] = 1;
    EXPECT_EQ(set.GetCount(), 200);
    EXPECT_EQ(set.GetBinCount(), 163u);
    for (unsigned short id = 0; id < 200; id += 2)
        EXPECT_TRUE(set.RemoveKey(id, true));
    EXPECT_EQ(set.GetCount(), 100);
    char flag = 0;
    EXPECT_TRUE(set.Lookup(101, flag));
    EXPECT_FALSE(set.Lookup(100, flag));

    CFastMap<int, char> plain;
    plain[-5] = 'x';
    EXPECT_TRUE(plain.ContainsKey(-5));
}

namespace {
// Breaks the map's bookkeeping on purpose, to see the invariant reports.
class BrokenMap : public IntMap {
public:
    void MiscountEntries() { ++m_nElements; }
    void RepairCount() { --m_nElements; }
    void CutList() { m_pHeadBinHead->m_pNext->m_pPrev = nullptr; }
};
} // namespace

TEST(FastMapDeathTest, BrokenInvariantsStopWithAReport) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    BrokenMap miscounted;
    for (int key = 0; key < 5; ++key)
        miscounted[key] = key;
    miscounted.MiscountEntries();
    EXPECT_DEATH(miscounted.Rehash(53), "FastMap2.*Rehash.*reAddCount == m_nElements");

    BrokenMap cut;
    for (int key = 0; key < 5; ++key)
        cut[key] = key;
    cut.CutList();
    EXPECT_DEATH(cut.AssertConsist(), "FastMap2.*AssertConsist.*0");

    IntMap unlocked;
    EXPECT_DEATH(unlocked.EnableAutoRehash(), "FastMap2.*EnableAutoRehash.*m_nLockCount > 0");
    EXPECT_DEATH(unlocked.RemoveAtPos(nullptr), "FastMap2.*RemoveAtPos.*pos != NULL");
    // Repair before the destructor runs.
    miscounted.RepairCount();
}
