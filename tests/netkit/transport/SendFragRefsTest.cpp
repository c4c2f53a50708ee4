#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "transport/SendFragRefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Netkit;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes Sequence(int length, unsigned char start) {
    Bytes bytes(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(start + i);
    return bytes;
}

} // namespace

TEST(SendFragRefsTest, HeaderAndBodyCopyOutInOrder) {
    Bytes header = Sequence(4, 0xA0);
    Bytes body = Sequence(100, 0);
    CSendFragRefs list;
    list.Add(header.data(), 4);
    list.Add(body.data(), 100);
    EXPECT_EQ(list.GetTotalLength(), 104);

    Bytes expected = header;
    expected.insert(expected.end(), body.begin(), body.end());

    ByteArray array;
    CSendFragRefs_ToByteArrayT(list, array);
    EXPECT_EQ(Bytes(array.begin(), array.end()), expected);

    ByteArrayPtr shared;
    shared.TakeFromPool();
    CSendFragRefs_ToByteArrayT(list, shared);
    ASSERT_EQ(shared.GetCount(), 104);
    EXPECT_EQ(Bytes(shared.GetData(), shared.GetData() + 104), expected);

    CMessage assembled;
    unsigned char lent[8];
    assembled.UseExternalBuffer(lent, 8);
    list.ToAssembledMessage(assembled);
    EXPECT_TRUE(assembled.HasInternalBuffer());
    EXPECT_EQ(Bytes(assembled.GetData(), assembled.GetData() + assembled.GetLength()), expected);

    CMessage appended;
    appended.UseInternalBuffer();
    appended.Write(list);
    EXPECT_EQ(Bytes(appended.GetData(), appended.GetData() + appended.GetLength()), expected);
}

TEST(SendFragRefsTest, ZeroLengthFragmentsCopyNothing) {
    Bytes a = Sequence(3, 1);
    Bytes b = Sequence(2, 9);
    CSendFragRefs list;
    list.Add(a.data(), 3);
    list.Add(nullptr, 0);
    list.Add(b.data(), 2);
    EXPECT_EQ(list.GetFragmentCount(), 3);
    ByteArray array;
    CSendFragRefs_ToByteArrayT(list, array);
    EXPECT_EQ(Bytes(array.begin(), array.end()), (Bytes{1, 2, 3, 9, 10}));
}

TEST(SendFragRefsTest, ListsNeverGrowPast200Entries) {
    Bytes byte{7};
    CSendFragRefs sixty;
    for (int i = 0; i < 60; ++i)
        sixty.Add(byte.data(), 1);
    CSendFragRefs big;
    for (int i = 0; i < 150; ++i)
        big.Add(byte.data(), 1);
    try {
        sixty.Add(big);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "An invalid argument is detected!");
    }
    EXPECT_EQ(sixty.GetFragmentCount(), 60);

    CSendFragRefs full;
    for (int i = 0; i < CSendFragRefs::InlineCapacity; ++i)
        full.Add(byte.data(), 1);
    EXPECT_THROW(full.Add(byte.data(), 1), Exception);
    CSendFragRefs copy(full);
    EXPECT_EQ(copy.GetFragmentCount(), 200);
    EXPECT_EQ(copy.GetTotalLength(), 200);
}

TEST(SendFragRefsTest, SharedArrayTargets) {
    CSendFragRefs empty;
    ByteArrayPtr none;
    CSendFragRefs_ToByteArrayT(empty, none);
    EXPECT_TRUE(none.IsNull());

    Bytes body = Sequence(10, 0);
    CSendFragRefs list;
    list.Add(body.data(), 10);
    try {
        CSendFragRefs_ToByteArrayT(list, none);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "error: ArrayPtr is null!");
    }

    unsigned char lent[10];
    ByteArrayPtr view;
    view.UseExternalBuffer(lent, 10);
    CSendFragRefs_ToByteArrayT(list, view);
    EXPECT_EQ(view.GetCount(), 10);
    EXPECT_EQ(lent[9], 9);
    list.Add(body.data(), 1);
    EXPECT_THROW(CSendFragRefs_ToByteArrayT(list, view), Exception);
    EXPECT_EQ(view.GetCount(), 10);
}

TEST(SendFragRefsTest, MessageFragments) {
    CMessage empty;
    try {
        CSendFragRefs refs(empty);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "error: ArrayPtr is null!");
    }
    CMessage message;
    message.UseInternalBuffer();
    message.Write("body", 4);
    CSendFragRefs refs(message);
    ASSERT_EQ(refs.GetFragmentCount(), 1);
    EXPECT_EQ(refs.GetFragment(0).m_data, message.GetData());
    EXPECT_EQ(refs.GetFragment(0).m_length, 4);
}
