#include "netkit/ByteArray.h"
#include "netkit/ExternalBufferArray.h"
#include "netkit/HostIDArray.h"
#include "transport/ArrayAlgorithms.h"
#include "transport/FastHeapImpl.h"
#include "transport/LowFragMemArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>
#include <functional>
#include <memory>
#include <string>

using namespace Netkit;

namespace {

std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// A heap that can be told to refuse every request.
class SwitchableHeap : public CFastHeap {
public:
    bool failing = false;
    int requests = 0;
    void* Alloc(size_t size) override {
        ++requests;
        return failing ? nullptr : std::malloc(size);
    }
    void* Realloc(void* block, size_t size) override {
        ++requests;
        return failing ? nullptr : std::realloc(block, size);
    }
    void Free(void* block) override { std::free(block); }
    int CheckConsistency() override { return -2; }
};

} // namespace

TEST(FastArrayTest, GrowthPolicies) {
    struct Case {
        int policy;
        int minCapacity;
        int startLength;
        int newLength;
        int capacity;
    } cases[] = {
        {GrowPolicy_Proportional, 0, 0, 1, 5},
        {GrowPolicy_Proportional, 0, 100, 101, 113},
        {GrowPolicy_Proportional, 0, 10000, 10001, 11025},
        {GrowPolicy_Exact, 0, 0, 7, 7},
        {GrowPolicy_Exact, 10, 0, 7, 10},
        {GrowPolicy_Eager, 128, 0, 112, 128},
        {GrowPolicy_Eager, 0, 200, 201, 226},
    };
    for (const Case& c : cases) {
        CFastArray<int, true, int> array;
        // Start with length and capacity both at startLength.
        array.SetGrowPolicy(GrowPolicy_Exact);
        array.SetCount(c.startLength);
        array.SetGrowPolicy(c.policy);
        array.SetMinCapacity(c.minCapacity);
        array.SetCount(c.newLength);
        EXPECT_EQ(array.GetCapacity(), c.capacity) << c.policy << " " << c.startLength << "->" << c.newLength;
        EXPECT_EQ(array.GetCount(), c.newLength);
    }
    CFastArray<int, true, int> bad;
    bad.SetGrowPolicy(7);
    EXPECT_EQ(MessageOf([&] { bad.SetCount(1); }), "An invalid argument is detected!");
    EXPECT_EQ(MessageOf([&] { bad.SetCount(-1); }), "An invalid argument is detected!");
}

TEST(FastArrayTest, ShrinkingKeepsTheBuffer) {
    SwitchableHeap heap;
    ByteArray bytes;
    bytes.UseHeap(&heap);
    bytes.SetCount(40);
    const unsigned char* buffer = bytes.GetData();
    int capacity = bytes.GetCapacity();
    int requests = heap.requests;
    bytes.SetCount(0);
    EXPECT_EQ(bytes.GetData(), nullptr);
    EXPECT_EQ(bytes.GetCapacity(), capacity);
    bytes.SetCount(capacity);
    EXPECT_EQ(bytes.GetData(), buffer);
    EXPECT_EQ(heap.requests, requests);
}

TEST(FastArrayTest, FailingHeapLeavesTheArrayAsItWas) {
    SwitchableHeap heap;
    CFastArray<int, true, int> raw;
    raw.UseHeap(&heap);
    for (int i = 0; i < 5; ++i)
        raw.Add(i * 10);
    CFastArray<std::string, false, long> byValue;
    byValue.UseHeap(&heap);
    byValue.Add("kept");

    heap.failing = true;
    const int* data = raw.GetData();
    EXPECT_EQ(MessageOf([&] { raw.SetCount(1000); }), "Memory allocation failure!");
    EXPECT_EQ(raw.GetCount(), 5);
    EXPECT_EQ(raw.GetCapacity(), 5);
    EXPECT_EQ(raw.GetData(), data);
    EXPECT_EQ(raw[4], 40);
    EXPECT_EQ(MessageOf([&] { byValue.SetCount(100); }), "Memory allocation failure!");
    EXPECT_EQ(byValue.GetCount(), 1);
    EXPECT_EQ(byValue[0], "kept");
    heap.failing = false;
}

TEST(FastArrayTest, InsertRangeAndCopyRange) {
    ByteArray bytes;
    const unsigned char abc[] = {'a', 'b', 'c'};
    bytes.InsertRange(0, abc, 3);
    bytes.InsertRange(bytes.GetCount(), abc, 2); // at the length: appends
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abcab");
    bytes.InsertRange(1, abc + 2, 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "acbcab");
    EXPECT_EQ(MessageOf([&] { bytes.InsertRange(bytes.GetCount() + 1, abc, 1); }),
              "An invalid argument is detected!");
    EXPECT_EQ(MessageOf([&] { bytes.InsertRange(0, abc, -1); }), "An invalid argument is detected!");
    // Inserting the array's own bytes, which growing may move.
    bytes.InsertRange(0, bytes.GetData(), bytes.GetCount());
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "acbcabacbcab");

    ByteArray empty, dest;
    dest.Add('x');
    empty.CopyRangeTo(dest, 0, 0);
    EXPECT_EQ(dest.GetCount(), 0);
    bytes.CopyRangeTo(dest, 2, 3);
    EXPECT_EQ(std::string(dest.begin(), dest.end()), "bca");
    EXPECT_EQ(MessageOf([&] { bytes.CopyRangeTo(dest, 10, 3); }), "An invalid argument is detected!");
    EXPECT_EQ(MessageOf([&] { bytes.CopyRangeTo(dest, -1, 1); }), "An invalid argument is detected!");
    bytes.CopyRangeTo(bytes, 6, 3);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "acb");

    bytes.RemoveRange(1, 1);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ab");
    EXPECT_EQ(MessageOf([&] { (void)bytes[2]; }), "Array index out of range!");
    EXPECT_EQ(MessageOf([&] { (void)bytes[-1]; }), "Array index out of range!");
}

TEST(FastArrayTest, CopiesAndByValueElements) {
    std::unique_ptr<CFastHeap> heap(CFastHeap::New(2048));
    ByteArray source;
    source.UseHeap(heap.get());
    source.SetGrowPolicy(GrowPolicy_Eager);
    source.SetMinCapacity(128);
    for (int i = 0; i < 3000; ++i)
        source.Add(static_cast<unsigned char>(i));
    ByteArray copy(source);
    EXPECT_EQ(copy.GetHeap(), heap.get());
    EXPECT_EQ(copy.GetGrowPolicy(), GrowPolicy_Eager);
    EXPECT_EQ(copy.GetMinCapacity(), 0);
    EXPECT_TRUE(copy.Equals(source));
    EXPECT_NE(copy.GetData(), source.GetData());

    // By-value elements are constructed, copied and destroyed (the sanitizers see any slip).
    CFastArray<std::string, false, long> strings;
    for (int i = 0; i < 50; ++i)
        strings.Add(std::string(40, static_cast<char>('a' + i % 26)));
    strings.Insert(0, strings[49]);
    EXPECT_EQ(strings[0], std::string(40, 'a' + 49 % 26));
    strings.RemoveRange(1, 10);
    EXPECT_EQ(strings.GetCount(), 41);
    EXPECT_EQ(strings[1], std::string(40, 'k'));
    strings.SetCount(60);
    EXPECT_TRUE(strings[59].empty());
    strings.SetCount(2);
    CFastArray<std::string, false, long> stringCopy(strings);
    EXPECT_TRUE(stringCopy.Equals(strings));
}

TEST(LowFragMemArrayTest, InlineThenHeapStorage) {
    CLowFragMemArray<100, int, int, true, int> array;
    EXPECT_TRUE(array.UsesInternalStorage());
    array.SetSize(101);
    EXPECT_EQ(array.GetCapacity(), 104);
    EXPECT_FALSE(array.UsesInternalStorage());
    ASSERT_EQ(array.GetSize(), 101);
    EXPECT_EQ(array[100], 0);
    array.SetSize(50);
    EXPECT_EQ(array.GetCapacity(), 104);
    array.SetSize(0);
    EXPECT_EQ(array.GetCapacity(), 100);
    EXPECT_TRUE(array.UsesInternalStorage());

    for (int i = 0; i < 100; ++i)
        array.Add(i);
    EXPECT_TRUE(array.UsesInternalStorage());
    array.SetAtGrow(150, 7);
    ASSERT_EQ(array.GetSize(), 151);
    EXPECT_EQ(array[99], 99);
    EXPECT_EQ(array[120], 0);
    EXPECT_EQ(array[150], 7);

    CLowFragMemArray<100, int, int, true, int> stepped;
    stepped.SetSize(10, 50);
    stepped.SetSize(120);
    EXPECT_EQ(stepped.GetCapacity(), 150);
}

TEST(ExternalBufferArrayTest, LentBuffer) {
    CArrayWithExternalBuffer<unsigned char, true, int> view;
    const unsigned char data[] = {1, 2, 3, 4, 5};
    view.AddRange(data, 0);
    EXPECT_EQ(MessageOf([&] { view.AddRange(data, 1); }), "ArrayWithExternalBuffer is uninitialized yet");
    unsigned char buffer[4];
    view.InitBuffer(buffer, 4);
    view.AddRange(data, 3);
    EXPECT_EQ(MessageOf([&] { view.AddRange(data, 2); }), "An invalid argument is detected!");
    EXPECT_EQ(view.GetCount(), 3);
    view.AddRange(data + 3, 1);
    EXPECT_EQ(buffer[3], 4);
    EXPECT_EQ(MessageOf([&] { view.AddRange(data, -1); }), "An invalid argument is detected!");
    view.SetCount(0);
    EXPECT_EQ(MessageOf([&] { view.SetCount(5); }), "An invalid argument is detected!");
}

TEST(ArrayAlgorithmsTest, UnionDuplicatesAndSearch) {
    const int values[] = {5, 3, 5, 1, 3};
    CFastArray<int, true, int> fast(values, 5);
    UnionDuplicates(fast);
    ASSERT_EQ(fast.GetCount(), 3);
    EXPECT_EQ(fast[0], 1);
    EXPECT_EQ(fast[1], 3);
    EXPECT_EQ(fast[2], 5);

    CLowFragMemArray<100, int, int, true, int> low;
    for (int v : values)
        low.Add(v);
    UnionDuplicates(low);
    ASSERT_EQ(low.GetCount(), 3);
    EXPECT_EQ(low[2], 5);

    CFastArray<int, true, int> empty;
    UnionDuplicates(empty);
    EXPECT_EQ(empty.GetCount(), 0);

    const int sorted[] = {-4, 2, 9, 15};
    EXPECT_TRUE(BinarySearch(sorted, 4, -4));
    EXPECT_TRUE(BinarySearch(sorted, 4, 15));
    EXPECT_TRUE(BinarySearch(sorted, 4, 9));
    EXPECT_FALSE(BinarySearch(sorted, 4, 3));
    EXPECT_FALSE(BinarySearch(sorted, 4, 99));
    EXPECT_FALSE(BinarySearch(sorted, 0, -4));

    // Random values with many repeats, and already sorted input (the first-pivot worst case).
    CFastArray<int, true, int> mixed;
    std::vector<int> expected;
    unsigned seed = 7;
    for (int i = 0; i < 3000; ++i) {
        seed = seed * 1103515245u + 12345u;
        int v = static_cast<int>(seed >> 16) % 200 - 100;
        mixed.Add(v);
        expected.push_back(v);
    }
    QuickSort(mixed.GetData(), mixed.GetCount(), 0);
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mixed.begin()));
    QuickSort(mixed.GetData(), mixed.GetCount(), 0);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), mixed.begin()));
    // Only the tail from `low` on is sorted.
    int partial[] = {9, 8, 3, 1, 2};
    QuickSort(partial, 5, 2);
    EXPECT_EQ(partial[0], 9);
    EXPECT_EQ(partial[2], 1);
    EXPECT_EQ(partial[4], 3);

    // Pointers order by unsigned address.
    int cells[3];
    int* pointers[] = {&cells[2], &cells[0], &cells[1]};
    QuickSort(pointers, 3, 0);
    EXPECT_EQ(pointers[0], &cells[0]);
    EXPECT_EQ(pointers[2], &cells[2]);
}

TEST(ArrayAlgorithmsTest, HostIDsSortAsSignedValues) {
    const HostID minusOne = 0xFFFFFFFFu;
    const HostID lowest = 0x80000000u;
    const HostID highest = 0x7FFFFFFFu;
    struct Case {
        const char* name;
        std::vector<HostID> input;
        std::vector<HostID> expected;
    };
    const Case cases[] = {
        {"-1 goes before 0", {1, minusOne, 0, 1}, {minusOne, 0, 1}},
        {"the most negative id first, the most positive last",
         {highest, 2, lowest, minusOne},
         {lowest, minusOne, 2, highest}},
        {"repeats of a negative id fold into one", {minusOne, 5, minusOne, minusOne}, {minusOne, 5}},
        {"only non-negative ids keep their plain order", {9, 1, 0, 9}, {0, 1, 9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostIDArray hostArray;
        CLowFragMemArray<100, HostID> lowArray;
        for (HostID id : c.input) {
            hostArray.Add(id);
            lowArray.Add(id);
        }
        UnionDuplicates(hostArray);
        UnionDuplicates(lowArray);
        EXPECT_EQ(c.expected,
                  std::vector<HostID>(hostArray.GetData(), hostArray.GetData() + hostArray.GetCount()));
        EXPECT_EQ(c.expected,
                  std::vector<HostID>(lowArray.GetData(), lowArray.GetData() + lowArray.GetCount()));

        std::vector<HostID> sorted = c.input;
        QuickSort(sorted.data(), static_cast<int>(sorted.size()), 0);
        EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), HostIDLess));
        // The search walks the same order, so it finds every id, the negative ones included.
        for (HostID id : c.expected)
            EXPECT_TRUE(BinarySearch(hostArray.GetData(), hostArray.GetCount(), id)) << id;
        EXPECT_FALSE(BinarySearch(hostArray.GetData(), hostArray.GetCount(), HostID(0x12345)));
    }
}

TEST(ContainersDeathTest, BrokenInvariantsStopWithAReport) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    CLowFragMemArray<100, int, int, true, int> array;
    array.SetSize(3);
    EXPECT_DEATH(array.SetAt(3, 1), "LowFragMemArray.*SetAt.*nIndex >= 0 && nIndex < m_nSize");
    EXPECT_DEATH(array.SetSize(-1), "LowFragMemArray.*SetSize.*nNewSize >= 0");
    StringW text(L"abc");
    EXPECT_DEATH(text.Truncate(4), "KitString.*Truncate.*nNewLength <= GetLength\\(\\)");
}
