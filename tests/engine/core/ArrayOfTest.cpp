/*
 * Pins down how `ArrayOf` grows, indexes, removes and copies, mostly through its public `count`,
 * `capacity` and `elements`. Growth is checked to the exact number: capacity doubles below 1 MiB
 * of elements, is multiplied by 1.2 from there on, and is at least the needed index plus one.
 * Arrays of `PointerTo` show through their reference counts when elements are shared or released.
 * A last test fixes the map aliases to the standard containers.
 */
#include "engine/core/ArrayOf.h"
#include "engine/core/HashMap.h"
#include "engine/core/Map.h"
#include "engine/core/PointerTo.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

using Engine::ArrayOf;

// One element is 1 KiB, so 1024 of them reach the 1 MiB threshold.
struct Big {
    unsigned char bytes[1024] = {};
};

TEST(ArrayOf, PushBackGrowsByDoubling) {
    ArrayOf<int> array;
    std::vector<uint32_t> capacities;
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(array.PushBack(i * 10), static_cast<uint32_t>(i));
        capacities.push_back(array.capacity);
    }
    EXPECT_EQ(capacities, (std::vector<uint32_t>{1, 2, 4, 4, 8, 8, 8, 8, 16}));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(array[i], i * 10);
    }
}

TEST(ArrayOf, OnOverflowSwitchesToOnePointTwoAtOneMebibyte) {
    struct Case {
        uint32_t capacity;
        uint32_t needed;
        uint32_t expected;
    };
    // 4-byte elements: 262,144 of them fill 1 MiB.
    const Case cases[] = {
        {0, 0, 1},                // empty: at least needed + 1
        {1, 1, 2},                //
        {262143, 262143, 524286}, // just under 1 MiB still doubles
        {262144, 262144, 314572}, // 1 MiB: x1.2 in single precision, truncated
        {8, 20, 21},              // an index beyond the doubled capacity
    };
    for (const Case& c : cases) {
        ArrayOf<int> array;
        // `Reserve` sets the starting capacity without adding elements, so the growth rule is
        // tested by itself.
        array.Reserve(c.capacity);
        array.OnOverflow(c.needed);
        EXPECT_EQ(array.capacity, c.expected) << "capacity " << c.capacity << ", needed " << c.needed;
    }
    // The threshold counts bytes, not elements.
    ArrayOf<Big> big;
    big.Reserve(1024);
    big.OnOverflow(1024);
    // 1024 * 1.2 = 1228.8, truncated. A threshold counted in elements would have doubled this to
    // 2048.
    EXPECT_EQ(big.capacity, 1228u);
}

TEST(ArrayOf, GrowingIndexCoversTheIndex) {
    ArrayOf<int> array;
    array[5] = 9;
    EXPECT_EQ(array.count, 6u);
    // 8 is where the doubling sequence 1, 2, 4, 8 first covers index 5; a single jump to the index
    // plus one would give 6.
    EXPECT_EQ(array.capacity, 8u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(array[i], 0);
    }
    EXPECT_EQ(array[5], 9);
    array[2] = 4; // inside: no growth
    EXPECT_EQ(array.count, 6u);

    ArrayOf<std::string> strings;
    strings[3] = "d";
    EXPECT_EQ(strings.count, 4u);
    EXPECT_EQ(strings[0], "");
}

TEST(ArrayOf, TailItemOfAnEmptyArrayAppendsOneDefaultElement) {
    ArrayOf<int> array;
    array.TailItem() = 3;
    EXPECT_EQ(array.count, 1u);
    EXPECT_EQ(array[0], 3);
    array.PushBack(4);
    EXPECT_EQ(array.TailItem(), 4);
    EXPECT_EQ(array.count, 2u);
}

TEST(ArrayOf, RemoveKeepsTheOrderAndIgnoresIndicesOutside) {
    ArrayOf<std::string> array;
    for (const char* s : {"a", "b", "c", "d"}) {
        array.PushBack(s);
    }
    // With four elements, 4 is the first index past the end.
    for (int outside : {-1, 4, 100}) {
        array.Remove(outside);
    }
    ASSERT_EQ(array.count, 4u);
    array.Remove(1);
    ASSERT_EQ(array.count, 3u);
    EXPECT_EQ(array[0], "a");
    EXPECT_EQ(array[1], "c");
    EXPECT_EQ(array[2], "d");
    array.Remove(2);
    array.Remove(0);
    ASSERT_EQ(array.count, 1u);
    EXPECT_EQ(array[0], "c");
}

TEST(ArrayOf, CopiesFitExactlyAndShareReferences) {
    ArrayOf<Engine::PointerTo<int>> array;
    for (int i = 0; i < 3; ++i) {
        *array[array.PushBack()].Create() = i;
    }
    EXPECT_EQ(array.capacity, 4u);

    ArrayOf<Engine::PointerTo<int>> copy;
    copy.PushBack();
    copy = array;
    // The copy takes the source's count of 3 as its capacity, not the source's capacity of 4.
    EXPECT_EQ(copy.capacity, 3u);
    EXPECT_EQ(copy.count, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(copy[i], array[i]);
        EXPECT_EQ(array[i].GetHeader()->strongCount, 2u);
    }

    ArrayOf<Engine::PointerTo<int>> empty;
    // Copying an empty array over `copy` frees its storage and drops its references, so the strong
    // count falls from 2 back to 1.
    copy.CopyConstruct(empty);
    EXPECT_EQ(copy.capacity, 0u);
    EXPECT_EQ(copy.elements, nullptr);
    EXPECT_EQ(array[0].GetHeader()->strongCount, 1u);

    // `Clean` removes the elements but keeps the storage, while `ClearIntern` gives up both.
    array.Clean();
    EXPECT_EQ(array.count, 0u);
    EXPECT_EQ(array.capacity, 4u);
    array.PushBack();
    array.ClearIntern();
    EXPECT_EQ(array.capacity, 0u);
    EXPECT_EQ(array.elements, nullptr);
}

TEST(ArrayOf, PushBackOfOwnElementSurvivesGrowth) {
    ArrayOf<std::string> array;
    array.PushBack(std::string(64, 'a'));
    array.PushBack(array[0]); // grows from 1 to 2 while copying slot 0
    // This push grows the array from 2 to 4, again while its argument refers to a slot in the old
    // storage.
    array.PushBack(array[1]);
    ASSERT_EQ(array.count, 3u);
    EXPECT_EQ(array[2], std::string(64, 'a'));
}

TEST(Maps, AreTheStandardMaps) {
    // Checked at compile time, so a different container behind either alias stops the build.
    static_assert(std::is_same_v<Engine::Map<int, std::string>, std::map<int, std::string>>);
    static_assert(std::is_same_v<Engine::HashMap<std::string, int>, std::unordered_map<std::string, int>>);
    Engine::HashMap<std::string, int> map;
    map["a"] = 1;
    EXPECT_EQ(map.at("a"), 1);
}

} // namespace
