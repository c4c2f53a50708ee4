/*
 * Checks three keyed maps that store pointers owned by the caller, plus the text conversion of
 * integers. A key keeps the first pointer inserted for it, and a second insert is refused until
 * the key is gone. The flag on an operation asks for the lock, whose depth must be back at 0
 * afterwards.
 */
#include "Game/data/containers/GPLockedMap.h"
#include "Game/data/containers/GPLockedStringMap.h"
#include "Game/data/containers/GPLockedUIDMap.h"
#include "Game/data/containers/ToString.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

TEST(GPLockedMap, FirstInsertOfAKeyWinsAndLocksBalance) {
    GPLockedMap<int> map;
    int p = 1, q = 2;
    EXPECT_TRUE(map.Insert(7, &p, true));
    EXPECT_FALSE(map.Insert(7, &q, true));
    EXPECT_EQ(map.Find(7, true), &p);
    EXPECT_EQ(map.Find(8, false), nullptr);
    EXPECT_TRUE(map.Insert(-3, &q, false));
    EXPECT_EQ(map.GetMap().begin()->first, -3);
    EXPECT_TRUE(map.Erase(7, true));
    EXPECT_FALSE(map.Erase(7, true));
    // The repeated insert and the repeated erase had nothing to do, yet they must release the lock
    // too.
    EXPECT_EQ(map.GetLockDepth(), 0);
    map.Clear();
    EXPECT_TRUE(map.GetMap().empty());
    EXPECT_EQ(p + q, 3); // the map never owned them
}

TEST(GPLockedUIDMap, KeysAreSixtyFourBit) {
    GPLockedUIDMap<int> map;
    int a = 0, b = 0;
    // Cut to 32 bits, 0x100000001 would be 1 and the second insert would fail.
    EXPECT_TRUE(map.Insert(0x100000001LL, &a, true));
    EXPECT_TRUE(map.Insert(1, &b, true));
    EXPECT_EQ(map.Find(0x100000001LL, false), &a);
    EXPECT_EQ(map.GetCount(true), 2);
    EXPECT_EQ(map.GetLockDepth(), 0);
}

TEST(GPLockedStringMap, WalksTheDecimalTextOrder) {
    GPLockedStringMap<int> map;
    int values[4] = {};
    EXPECT_TRUE(map.Insert(99, &values[0], true));
    EXPECT_TRUE(map.Insert(100, &values[1], true));
    EXPECT_TRUE(map.Insert(-5, &values[2], true));
    EXPECT_TRUE(map.Insert(1000, &values[3], true));
    EXPECT_FALSE(map.Insert(100, &values[0], true));
    std::vector<std::string> keys;
    for (const auto& entry : map.GetMap()) {
        keys.push_back(entry.first);
    }
    // Keys compare as text: '-' sorts before the digits, 100 is a prefix of 1000, and both precede
    // 99 because '1' is below '9'.
    EXPECT_EQ(keys, (std::vector<std::string>{"-5", "100", "1000", "99"}));
    EXPECT_EQ(map.Find(100, true), &values[1]);
    EXPECT_EQ(map.Find(-5, false), &values[2]);
    EXPECT_EQ(map.Find(101, false), nullptr);
    EXPECT_EQ(map.GetLockDepth(), 0);
    map.Clear();
    EXPECT_EQ(map.Find(100, false), nullptr);
    EXPECT_TRUE(map.Insert(100, &values[0], false));
}

TEST(ToStringInt, WritesAsAStream) {
    EXPECT_EQ(ToString<int>(0), "0");
    EXPECT_EQ(ToString<int>(-42), "-42");
    EXPECT_EQ(ToString<int>(INT_MIN), "-2147483648");
    EXPECT_EQ(ToString<int>(1000000), "1000000");
}

} // namespace
