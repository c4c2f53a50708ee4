#include "netkit/Exception.h"
#include "netkit/HostID.h"
#include "netkit/Message.h"
#include "netkit/NetClientSettings.h"
#include "transport/AppendTextOut.h"
#include "transport/DefaultStringEncoder.h"
#include "netkit/NetConfig.h"
#include "transport/Quantizer.h"
#include "transport/RelayDest.h"
#include "transport/SmallStackAllocMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Netkit;

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes BytesOf(const CMessage& message) {
    const unsigned char* data = message.GetData();
    return data == nullptr ? Bytes() : Bytes(data, data + message.GetLength());
}

// A message over a copy of the given bytes, read from the start.
struct WireMessage {
    explicit WireMessage(const Bytes& bytes) {
        message.UseInternalBuffer();
        if (!bytes.empty())
            message.Write(bytes.data(), static_cast<int>(bytes.size()));
    }
    CMessage message;
};

std::wstring Wide(const StringW& text) {
    return std::wstring(text.GetString(), static_cast<size_t>(text.GetLength()));
}

std::string TextOf(const Exception& e) {
    return e.what();
}

#define EXPECT_KIT_THROW(statement, text)                                                                    \
    do {                                                                                                     \
        try {                                                                                                \
            statement;                                                                                       \
            ADD_FAILURE() << "no exception from " #statement;                                                \
        } catch (const Exception& e) {                                                                       \
            EXPECT_EQ(TextOf(e), text);                                                                      \
        }                                                                                                    \
    } while (0)

} // namespace

TEST(CompactScalarTest, WidthsAndBytes) {
    struct Case {
        int64_t value;
        Bytes bytes;
    };
    const Case cases[] = {
        {5, {0x01, 0x05}},
        {-2, {0x01, 0xFE}},
        {127, {0x01, 0x7F}},
        {128, {0x02, 0x80, 0x00}},
        {-129, {0x02, 0x7F, 0xFF}},
        {300, {0x02, 0x2C, 0x01}},
        {100000, {0x04, 0xA0, 0x86, 0x01, 0x00}},
        {2147483648LL, {0x08, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00, 0x00}},
        {INT64_MIN, {0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80}},
    };
    for (const Case& c : cases) {
        CMessage message;
        message.UseInternalBuffer();
        message.WriteScalar(c.value);
        EXPECT_EQ(BytesOf(message), c.bytes) << c.value;
        int64_t back = 0;
        ASSERT_TRUE(message.ReadScalar(back));
        EXPECT_EQ(back, c.value);
        EXPECT_EQ(message.GetReadOffset(), static_cast<int>(c.bytes.size()));
    }
}

TEST(CompactScalarTest, MalformedBlocksFailAndConsumeNothing) {
    const Bytes cases[] = {{0x03, 0x01, 0x02, 0x03}, {0x04, 0x01, 0x02}, {0xFF}, {0x08, 1, 2, 3, 4, 5, 6, 7}};
    for (const Bytes& bytes : cases) {
        WireMessage wire(bytes);
        int64_t value = 77;
        EXPECT_FALSE(wire.message.ReadScalar(value));
        EXPECT_EQ(value, 77);
        EXPECT_EQ(wire.message.GetReadOffset(), 0);
    }
    WireMessage empty(Bytes{});
    int64_t value = 1;
    EXPECT_FALSE(empty.message.ReadScalar(value));
}

TEST(MessageStorageTest, StatesAndTheirTexts) {
    CMessage message;
    EXPECT_TRUE(message.IsNull());
    EXPECT_KIT_THROW(message.Write("x", 1), "error: ArrayPtr is null!");
    EXPECT_KIT_THROW(message.GetLength(), "error: ArrayPtr is null!");
    message.Write("x", 0); // nothing to write, nothing raised

    unsigned char lent[16];
    // The capacity test comes first, whatever the state.
    message.UseInternalBuffer();
    EXPECT_KIT_THROW(message.UseExternalBuffer(lent, CNetConfig::MessageMaxLength.load() + 1),
                     "UseExternalBuffer failed due to too large capacity");
    EXPECT_KIT_THROW(
        message.UseExternalBuffer(lent, 16),
        "Cannot use external buffer because the other typed buffer already exists. Consider using "
        "UninitBuffer().");
    EXPECT_EQ(message.GetBufferPtr().GetInternal().GetGrowPolicy(), GrowPolicy_Eager);
    EXPECT_GE(message.GetBufferPtr().GetInternal().GetMinCapacity(), 128);

    message.UninitBuffer();
    message.UseExternalBuffer(nullptr, 16);
    EXPECT_TRUE(message.IsNull());
    message.UseExternalBuffer(lent, 0);
    EXPECT_TRUE(message.IsNull());
    message.UseExternalBuffer(lent, 16);
    EXPECT_TRUE(message.HasExternalBuffer());
    EXPECT_EQ(message.GetLength(), 0);
    const char* internalText =
        "Cannot use internal buffer because the other typed buffer already exists. Consider "
        "using UninitBuffer().";
    EXPECT_KIT_THROW(message.UseExternalBuffer(lent, 16), internalText);
    EXPECT_KIT_THROW(message.UseInternalBuffer(), internalText);

    message.Write("0123456789abcdef", 16);
    EXPECT_EQ(message.GetData(), lent);
    EXPECT_KIT_THROW(message.Write("!", 1), "An invalid argument is detected!");
    EXPECT_EQ(message.GetLength(), 16);
}

TEST(MessageStorageTest, CopiesShareTheStorage) {
    CMessage original;
    original.UseInternalBuffer();
    original.Write("abc", 3);
    original.SetReadOffset(1);
    {
        CMessage copy(original);
        EXPECT_EQ(copy.GetData(), original.GetData());
        EXPECT_EQ(copy.GetReadOffset(), 1);
        EXPECT_EQ(original.GetBufferPtr().GetTombstone()->m_refCount.load(), 2);
    }
    EXPECT_EQ(original.GetBufferPtr().GetTombstone()->m_refCount.load(), 1);

    unsigned char lent[8] = {1, 2, 3};
    CMessage external;
    external.UseExternalBuffer(lent, 8);
    external.SetLength(3);
    CMessage assigned;
    assigned.UseInternalBuffer();
    assigned = external;
    EXPECT_FALSE(assigned.HasInternalBuffer());
    EXPECT_EQ(assigned.GetData(), lent);
    EXPECT_EQ(assigned.GetLength(), 3);
    assigned = original;
    EXPECT_FALSE(assigned.HasExternalBuffer());
    EXPECT_EQ(assigned.GetData(), original.GetData());

    CMessage viewer;
    viewer.UseExternalBuffer(lent, 8);
    viewer.ShareBuffer(original.GetBufferPtr());
    EXPECT_TRUE(viewer.HasInternalBuffer());
    EXPECT_FALSE(viewer.HasExternalBuffer());
    EXPECT_EQ(viewer.GetReadOffset(), 0);
    EXPECT_EQ(BytesOf(viewer), (Bytes{'a', 'b', 'c'}));
}

TEST(MessageStorageTest, LengthAndReadPositionRules) {
    CMessage message;
    message.SetLength(0); // an empty message takes 0 silently
    EXPECT_KIT_THROW(message.SetLength(1), "error: ArrayPtr is null!");
    message.UseInternalBuffer();
    message.Write("abcdef", 6);
    message.SetReadOffset(6);
    message.SetLength(4);
    EXPECT_EQ(message.GetReadOffset(), 4);
    EXPECT_KIT_THROW(message.SetLength(-1), "An invalid argument is detected!");
    EXPECT_KIT_THROW(
        message.SetReadOffset(5),
        "Tried to Catch Read Pointer by Extremely Large Offset. Length of Buffer =4, Offset to Catch=5");
    EXPECT_EQ(message.GetReadOffset(), 4);

    unsigned char lent[4];
    CMessage external;
    external.UseExternalBuffer(lent, 4);
    EXPECT_KIT_THROW(external.SetLength(5), "An invalid argument is detected!");

    ByteArrayPtr small;
    unsigned char tiny[2];
    small.UseExternalBuffer(tiny, 2);
    EXPECT_KIT_THROW(message.CopyToT(small), "An invalid argument is detected!");
    ByteArrayPtr pooled;
    pooled.TakeFromPool();
    message.CopyToT(pooled);
    ASSERT_EQ(pooled.GetCount(), 4);
    EXPECT_EQ(pooled.GetData()[3], 'd');
}

TEST(MessageReadTest, EmptyMessageReads) {
    CMessage message;
    char byte = 0;
    EXPECT_TRUE(message.Read(&byte, 0));
    EXPECT_KIT_THROW(message.Read(&byte, 1), "Cannot read from Null pointer message!");
    EXPECT_TRUE(message.CanRead(0));
    EXPECT_KIT_THROW(message.CanRead(1), "Cannot read from Null pointer message!");
    EXPECT_KIT_THROW(message.SkipRead(1), "Tried to Read the Data from Null Messages");
}

TEST(MessageReadTest, ShortReadsFailAndKeepTheDestination) {
    WireMessage wire(Bytes{1, 2, 3});
    CMessage& message = wire.message;
    int32_t value = 42;
    EXPECT_FALSE(message.Read(value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(message.CanRead(3));
    EXPECT_FALSE(message.CanRead(4));
    EXPECT_FALSE(message.SkipRead(4));
    uint16_t word = 0;
    ASSERT_TRUE(message.Read(word));
    EXPECT_EQ(word, 0x0201);
    uint32_t widened = 9;
    EXPECT_FALSE(message.ReadWordAsUInt32(widened));
    EXPECT_EQ(widened, 0u);
    EXPECT_TRUE(message.ReadByteAsUInt32(widened));
    EXPECT_EQ(widened, 3u);
}

TEST(MessageReadTest, AFailedHostIDReadLeavesZero) {
    struct Case {
        const char* name;
        Bytes bytes;
        int skip;
        bool ok;
        HostID expected;
    };
    const Case cases[] = {
        {"one byte short", {1, 2, 3}, 0, false, HostID_None},
        {"nothing left", {1, 2, 3, 4}, 4, false, HostID_None},
        {"a whole id", {0x78, 0x56, 0x34, 0x12}, 0, true, 0x12345678u},
        {"an id with the top bit set", {0xFF, 0xFF, 0xFF, 0xFF}, 0, true, 0xFFFFFFFFu},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WireMessage wire(c.bytes);
        ASSERT_TRUE(wire.message.SkipRead(c.skip));
        HostID id = 77;
        EXPECT_EQ(c.ok, wire.message.Read(id));
        EXPECT_EQ(c.expected, id);
        EXPECT_EQ(c.ok ? c.skip + 4 : c.skip, wire.message.GetReadOffset());
    }
}

TEST(MessageReadTest, BitOffsetRoundsUpBeforeAByteRead) {
    WireMessage wire(Bytes{1, 2, 3});
    wire.message.SetReadBitOffset(3);
    unsigned char byte = 0;
    ASSERT_TRUE(wire.message.Read(&byte, 1));
    EXPECT_EQ(byte, 2);
    EXPECT_EQ(wire.message.GetReadBitOffset(), 16);
    // A failing read keeps its rounding.
    wire.message.SetReadBitOffset(17);
    EXPECT_FALSE(wire.message.Read(&byte, 1));
    EXPECT_EQ(wire.message.GetReadBitOffset(), 24);
}

TEST(MessageReadTest, ViewOfTheRemainingBytes) {
    WireMessage wire(Bytes{9, 8, 7, 6});
    wire.message.SkipRead(1);
    CMessage view;
    EXPECT_FALSE(wire.message.ReadAsView(view, 4));
    ASSERT_TRUE(wire.message.ReadAsView(view, 3));
    EXPECT_EQ(BytesOf(view), (Bytes{8, 7, 6}));
    EXPECT_EQ(view.GetData(), wire.message.GetData() + 1);
    EXPECT_EQ(wire.message.GetRemainingLength(), 0);
}

TEST(MessageValueTest, FixedWidthValuesAreLittleEndian) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(true);
    message.Write(static_cast<int16_t>(-2));
    message.Write(static_cast<uint32_t>(0x01020304));
    message.Write(static_cast<int64_t>(0x1122334455667788LL));
    Guid guid{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
    message.Write(guid);
    Bytes expected{1, 0xFE, 0xFF, 4, 3, 2, 1, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 4,
                   3, 2,    1,    6, 5, 8, 7, 9,    10,   11,   12,   13,   14,   15,   16};
    EXPECT_EQ(BytesOf(message), expected);

    bool flag = false;
    int16_t shortValue = 0;
    uint32_t word = 0;
    int64_t wide = 0;
    Guid back{};
    ASSERT_TRUE(message.Read(flag) && message.Read(shortValue) && message.Read(word) && message.Read(wide) &&
                message.Read(back));
    EXPECT_TRUE(flag);
    EXPECT_EQ(shortValue, -2);
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(wide, 0x1122334455667788LL);
    EXPECT_EQ(back, guid);

    // Any non-zero byte reads as true.
    WireMessage odd(Bytes{2});
    flag = false;
    ASSERT_TRUE(odd.message.Read(flag));
    EXPECT_TRUE(flag);
}

TEST(MessageValueTest, AddressesAndNamedAddresses) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(AddrPort::FromText("10.0.0.1", 5000));
    EXPECT_EQ(BytesOf(message), (Bytes{10, 0, 0, 1, 0x88, 0x13}));
    message.Write(HostNamePort("host", 80));
    AddrPort address;
    HostNamePort name;
    ASSERT_TRUE(message.Read(address));
    EXPECT_EQ(address, AddrPort::FromText("10.0.0.1", 5000));
    message >> name;
    EXPECT_STREQ(name.m_hostName.GetString(), "host");
    EXPECT_EQ(name.m_port, 80);

    WireMessage cut(Bytes{10, 0, 0, 1, 0x88});
    address = AddrPort::FromText("1.2.3.4", 9);
    EXPECT_FALSE(cut.message.Read(address));
    EXPECT_EQ(address, AddrPort::NotSet);
    EXPECT_EQ(cut.message.GetReadOffset(), 0);

    // The name reads but the port is missing: the read stops there.
    WireMessage noPort(Bytes{0x01, 0x01, 'h', 0x00, 0x50});
    HostNamePort partial("old", 7);
    EXPECT_FALSE(noPort.message.Read(partial));
    EXPECT_STREQ(partial.m_hostName.GetString(), "h");
    EXPECT_EQ(partial.m_port, 7);
}

TEST(MessageValueTest, ByteArraysAndRelayLists) {
    CMessage message;
    message.UseInternalBuffer();
    const unsigned char raw[] = {5, 6, 7};
    message.Write(ByteArray(raw, 3));
    RelayDestList relays;
    relays.Add(RelayDest{0x11, 0x22});
    message.Write(relays);
    EXPECT_EQ(BytesOf(message), (Bytes{1, 3, 5, 6, 7, 1, 1, 0x11, 0, 0, 0, 0x22, 0, 0, 0}));
    ByteArray back;
    ASSERT_TRUE(message.Read(back));
    EXPECT_EQ(Bytes(back.begin(), back.end()), (Bytes{5, 6, 7}));

    // Counts beyond the bytes present or the message maximum fail without touching the array.
    const Bytes refused[] = {
        {0x01, 0x04, 1, 2, 3},
        {0x04, 0x01, 0x00, 0x00, 0x01},
        {0x01, 0xFF},
        {0x08, 0x05, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 1, 2, 3, 4, 5},
    };
    for (const Bytes& bytes : refused) {
        WireMessage wire(bytes);
        ByteArray keep(raw, 3);
        EXPECT_FALSE(wire.message.Read(keep));
        EXPECT_EQ(keep.GetCount(), 3);
        EXPECT_EQ(wire.message.GetReadOffset(), 0);
    }
}

TEST(MessageStringTest, WireFormIsUtf16WithUnitCount) {
    struct Case {
        std::wstring text;
        Bytes bytes;
    };
    const Case cases[] = {
        {L"abc", {0x01, 0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}},
        {L"", {0x01, 0x00}},
        {L"\u00E9\u4E2D", {0x01, 0x02, 0xE9, 0x00, 0x2D, 0x4E}},
        {std::wstring(1, static_cast<wchar_t>(0x1F600)), {0x01, 0x02, 0x3D, 0xD8, 0x00, 0xDE}},
    };
    for (const Case& c : cases) {
        CMessage message;
        message.UseInternalBuffer();
        message.Write(StringW(c.text.c_str(), static_cast<int>(c.text.size())));
        EXPECT_EQ(BytesOf(message), c.bytes);
        StringW back(L"stale");
        ASSERT_TRUE(message.ReadString(back));
        EXPECT_EQ(Wide(back), c.text);
        EXPECT_EQ(message.GetRemainingLength(), 0);
    }
    CMessage narrow;
    narrow.UseInternalBuffer();
    narrow.Write(StringA("h\xC3\xA9"));
    StringA back;
    ASSERT_TRUE(narrow.Read(back));
    EXPECT_STREQ(back.GetString(), "h\xC3\xA9");
}

TEST(MessageStringTest, ClaimedLengthsAreCheckedBeforeAllocation) {
    WireMessage tooLong(Bytes{0x04, 0x01, 0x00, 0x10, 0x00, 0x61, 0x00});
    StringW value(L"keep");
    EXPECT_FALSE(tooLong.message.ReadString(value));
    EXPECT_EQ(Wide(value), L"keep");
    EXPECT_EQ(tooLong.message.GetReadOffset(), 0);

    WireMessage atLimitButShort(Bytes{0x04, 0x00, 0x00, 0x10, 0x00, 0x61, 0x00});
    EXPECT_FALSE(atLimitButShort.message.ReadString(value));
    WireMessage negative(Bytes{0x01, 0xFF});
    EXPECT_FALSE(negative.message.ReadString(value));
    EXPECT_EQ(Wide(value), L"keep");

    std::wstring huge(CMessage::StringLengthLimit + 1, L'a');
    CMessage message;
    message.UseInternalBuffer();
    EXPECT_KIT_THROW(message.WriteString(huge.c_str(), static_cast<int>(huge.size())),
                     "CMessage.WriteString failed! length=1048577");
    EXPECT_EQ(message.GetLength(), 0);
}

TEST(MessageStringTest, ZeroUnitEndsTheTextAndBadUnitsRaise) {
    WireMessage zero(Bytes{0x01, 0x03, 0x61, 0x00, 0x00, 0x00, 0x62, 0x00});
    StringW value;
    ASSERT_TRUE(zero.message.ReadString(value));
    EXPECT_EQ(Wide(value), L"a");
    EXPECT_EQ(zero.message.GetRemainingLength(), 0);

    WireMessage lone(Bytes{0x01, 0x01, 0x00, 0xD8});
    EXPECT_KIT_THROW(lone.message.ReadString(value), "iconv convert error");
    EXPECT_EQ(lone.message.GetReadOffset(), 0);
}

TEST(SmallStackAllocMessageTest, HoldsExactly128Bytes) {
    CSmallStackAllocMessage message;
    EXPECT_TRUE(message.HasExternalBuffer());
    unsigned char bytes[128] = {};
    message.Write(bytes, 128);
    EXPECT_KIT_THROW(message.Write(static_cast<uint8_t>(1)), "An invalid argument is detected!");
    EXPECT_EQ(message.GetLength(), 128);
    // A string that does not fit is not half written either.
    CSmallStackAllocMessage other;
    other.Write(bytes, 120);
    EXPECT_KIT_THROW(other.Write(StringW(L"0123456789")), "An invalid argument is detected!");
    EXPECT_EQ(other.GetLength(), 120);
}

namespace {

Bytes FullSettingsRecord() {
    return Bytes{
        1,                      // 1: fallback method
        0x00, 0x00, 0x02, 0x00, // 2: 131072
        0x00, 0x00, 0x03, 0x00, // 3: 196608
        0x30, 0x75, 0x00, 0x00, // 4: 30000
        3,                      // 5
        0x00, 0x10, 0x00, 0x00, // 6: 4096
        0,                      // 7
        0x00, 0x01, 0x00, 0x00, // 8: 256
        0x80, 0x00, 0x00, 0x00, // 9: 128
        1,    0,    0,    1,    // 10-13
        0,    1,    1,          // 14-16
        0x02, 0x00, 0x00, 0x00, // 17: log level 2
    };
}

} // namespace

TEST(ServerSettingsTest, DefaultsAndAWholeRecord) {
    CNetClientSettings defaults;
    EXPECT_EQ(defaults.m_fallbackMethod, 0u);
    EXPECT_EQ(defaults.m_messageMaxLengthA, 65536u);
    EXPECT_EQ(defaults.m_messageMaxLengthB, 65536u);
    EXPECT_EQ(defaults.m_defaultTimeoutTimeMs, 60000u);
    EXPECT_EQ(defaults.m_directP2PStartCondition, 0u);
    EXPECT_EQ(defaults.m_overSendSuspectingThresholdInBytes, 15360u);
    EXPECT_TRUE(defaults.m_flag7);
    EXPECT_EQ(defaults.m_sessionKeyBits, 128u);
    EXPECT_EQ(defaults.m_streamKeyBits, 0u);
    EXPECT_FALSE(defaults.m_flag10);
    EXPECT_TRUE(defaults.m_flag11);
    EXPECT_TRUE(defaults.m_flag12);
    EXPECT_FALSE(defaults.m_flag13);
    EXPECT_EQ(defaults.m_logLevel, 0);
    EXPECT_TRUE(defaults.m_flag14);
    EXPECT_FALSE(defaults.m_peerPingReportOn);
    EXPECT_FALSE(defaults.m_flag16);

    Bytes record = FullSettingsRecord();
    ASSERT_EQ(record.size(), 38u);
    WireMessage wire(record);
    CNetClientSettings settings;
    ASSERT_TRUE(wire.message.Read(settings));
    EXPECT_EQ(wire.message.GetRemainingLength(), 0);
    EXPECT_EQ(settings.m_fallbackMethod, 1u);
    EXPECT_EQ(settings.m_messageMaxLengthA, 131072u);
    EXPECT_EQ(settings.m_messageMaxLengthB, 196608u);
    EXPECT_EQ(settings.m_defaultTimeoutTimeMs, 30000u);
    EXPECT_EQ(settings.m_directP2PStartCondition, 3u);
    EXPECT_EQ(settings.m_overSendSuspectingThresholdInBytes, 4096u);
    EXPECT_FALSE(settings.m_flag7);
    EXPECT_EQ(settings.m_sessionKeyBits, 256u);
    EXPECT_EQ(settings.m_streamKeyBits, 128u);
    EXPECT_TRUE(settings.m_flag10);
    EXPECT_FALSE(settings.m_flag11);
    EXPECT_FALSE(settings.m_flag12);
    EXPECT_TRUE(settings.m_flag13);
    EXPECT_FALSE(settings.m_flag14);
    EXPECT_TRUE(settings.m_peerPingReportOn);
    EXPECT_TRUE(settings.m_flag16);
    EXPECT_EQ(settings.m_logLevel, 2);
}

TEST(ServerSettingsTest, ReadingStopsAtTheFirstCutField) {
    // Wire end offset of each field, in wire order.
    const int fieldEnds[17] = {1, 5, 9, 13, 14, 18, 19, 23, 27, 28, 29, 30, 31, 32, 33, 34, 38};
    Bytes record = FullSettingsRecord();
    for (int cut = 0; cut < 38; ++cut) {
        WireMessage wire(Bytes(record.begin(), record.begin() + cut));
        CNetClientSettings settings;
        settings.m_fallbackMethod = 9;
        settings.m_directP2PStartCondition = 9;
        EXPECT_FALSE(wire.message.Read(settings)) << cut;
        int failing = 0;
        while (fieldEnds[failing] <= cut)
            ++failing;
        // Field 1 is preset to 0 and field 5 to 2 before they are read.
        uint32_t expectedFirst = failing == 0 ? 0u : 1u;
        EXPECT_EQ(settings.m_fallbackMethod, expectedFirst) << cut;
        uint32_t expectedFifth = failing < 4 ? 9u : (failing == 4 ? 2u : 3u);
        EXPECT_EQ(settings.m_directP2PStartCondition, expectedFifth) << cut;
        EXPECT_EQ(settings.m_messageMaxLengthA, failing > 1 ? 131072u : 65536u) << cut;
        EXPECT_EQ(settings.m_sessionKeyBits, failing > 7 ? 256u : 128u) << cut;
        EXPECT_EQ(settings.m_flag14, failing > 13 ? false : true) << cut;
        EXPECT_EQ(settings.m_logLevel, 0) << cut;
        EXPECT_EQ(wire.message.GetReadOffset(), 0) << cut;
    }
}

TEST(AppendTextOutTest, TextForms) {
    StringW out;
    AppendTextOut(out, true);
    AppendTextOut(out, false);
    AppendTextOut(out, static_cast<int32_t>(-12));
    AppendTextOut(out, static_cast<int64_t>(1099511627776LL));
    AppendTextOut(out, 1.5);
    AppendTextOut(out, ByteArray());
    AppendTextOut(out, Guid{7, 8, 9, {}});
    EXPECT_EQ(Wide(out), L"truefalse-1210995116277761.500000<ByteArray><UUID 7, 8, 9>");
}
