#include "transport/FastList2.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Netkit::CFastList2;

namespace {
template <typename LIST> std::vector<std::string> Contents(LIST& list) {
    std::vector<std::string> out;
    for (auto pos = list.GetHeadPosition(); pos != nullptr;)
        out.push_back(list.GetNext(pos));
    return out;
}
} // namespace

TEST(FastList2Test, InsertRemoveAndRecycle) {
    CFastList2<std::string> list;
    list.AddTail("b");
    auto head = list.AddHead("a");
    auto tail = list.AddTail("d");
    list.InsertBefore(tail, "c");
    list.InsertBefore(head, "start");
    list.InsertAfter(tail, "end");
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"start", "a", "b", "c", "d", "end"}));
    EXPECT_EQ(list.GetCount(), 6);

    list.RemoveAt(list.Find("c"));
    EXPECT_EQ(list.RemoveHead(), "start");
    EXPECT_EQ(list.RemoveTail(), "end");
    EXPECT_EQ(Contents(list), (std::vector<std::string>{"a", "b", "d"}));
    EXPECT_EQ(list.GetSpareNodeCount(), 3);

    // A queue that fills and drains reuses its nodes.
    list.AddTail("x");
    list.AddTail("y");
    EXPECT_EQ(list.GetSpareNodeCount(), 1);
    list.RemoveAll();
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetSpareNodeCount(), 6);
    list.AddTail("again");
    EXPECT_EQ(list.GetHead(), "again");
    EXPECT_EQ(list.GetTail(), "again");

    CFastList2<std::string> copy(list);
    EXPECT_EQ(Contents(copy), (std::vector<std::string>{"again"}));
}

namespace {
// Counts the live copies, so a node that keeps its element alive (or ends it twice) shows.
struct Counted {
    static int live;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};
int Counted::live = 0;
} // namespace

TEST(FastList2Test, ARemovedElementEndsAtOnceWhileItsNodeIsKept) {
    {
        CFastList2<Counted> list;
        list.AddTail(Counted());
        list.AddTail(Counted());
        list.AddTail(Counted());
        EXPECT_EQ(Counted::live, 3);
        list.RemoveAt(list.GetHeadPosition());
        EXPECT_EQ(Counted::live, 2);
        EXPECT_EQ(list.GetSpareNodeCount(), 1);
        list.RemoveAll();
        EXPECT_EQ(Counted::live, 0);
        list.AddTail(Counted());
        EXPECT_EQ(Counted::live, 1) << "a recycled node holds only its new element";
    }
    EXPECT_EQ(Counted::live, 0);
}

TEST(FastList2DeathTest, BrokenInvariantsStopWithAReport) {
    testing::FLAGS_gtest_death_test_style = "threadsafe";
    CFastList2<int> empty;
    EXPECT_DEATH(empty.RemoveHead(), "FastList2.*RemoveHead.*m_pHead != NULL");
    EXPECT_DEATH(empty.RemoveTail(), "FastList2.*RemoveTail.*m_pTail != NULL");
}
