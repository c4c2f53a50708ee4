#include "netkit/Exception.h"
#include "transport/FastSocket.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/StreamQueue.h"
#include "transport/TcpLayer_Common.h"
#include "transport/TcpPacketQueue.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Netkit;

namespace TcpFramingTests {

namespace {

typedef std::vector<unsigned char> Bytes;

Bytes Pattern(int n, int seed = 1) {
    Bytes bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(seed + i * 3 + 1);
    return bytes;
}

Bytes Frame(const Bytes& payload, bool fixed) {
    CSendFragRefs body;
    body.Add(payload.data(), static_cast<int>(payload.size()));
    CSendFragRefs frame;
    CSmallStackAllocMessage header;
    CTcpLayer_Common::AddSplitterHeader(body, frame, header, fixed);
    EXPECT_EQ(2, frame.GetFragmentCount());
    if (!payload.empty()) {
        EXPECT_EQ(payload.data(), frame.GetFragment(1).m_data) << "the payload is referenced, not copied";
    }
    Bytes out(static_cast<size_t>(frame.GetTotalLength()));
    frame.CopyBytesTo(out.data());
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct ExtractResult {
    int32_t result;
    uint32_t error;
    int32_t consumed;
    std::vector<Bytes> messages;
};

ExtractResult RunExtract(const Bytes& data, bool fixed = false, int32_t maxLength = 65536) {
    CReceivedMessageList output;
    ExtractContext context;
    context.m_data = data.data();
    context.m_dataLength = static_cast<int32_t>(data.size());
    context.m_output = &output;
    context.m_sender = 1;
    context.m_messageMaxLength = maxLength;
    ExtractResult r;
    r.error = 999;
    r.result = CTcpLayer_Common::Extract(context, r.error, fixed);
    r.consumed = context.m_consumed;
    for (int64_t i = 0; i < output.GetCount(); ++i) {
        CMessage& message = output[i].m_unsafeMessage;
        EXPECT_EQ(0, message.GetReadOffset());
        EXPECT_EQ(1u, output[i].m_remoteHostID);
        EXPECT_EQ(AddrPort::NotSet, output[i].m_remoteUdpAddr);
        EXPECT_FALSE(output[i].m_relayed);
        const unsigned char* bytes = message.GetLength() > 0 ? message.GetData() : nullptr;
        r.messages.emplace_back(bytes, bytes + message.GetLength());
    }
    return r;
}

} // namespace

TEST(TcpFraming, HeadersOfBothForms) {
    struct Case {
        int length;
        bool fixed;
        Bytes header;
    } cases[] = {
        {0, false, {0x13, 0x57, 0x01, 0x00}},
        {127, false, {0x13, 0x57, 0x01, 0x7F}},
        {128, false, {0x13, 0x57, 0x02, 0x80, 0x00}},
        {32768, false, {0x13, 0x57, 0x04, 0x00, 0x80, 0x00, 0x00}},
        {5, true, {0x09, 0x09, 0x05, 0x00, 0x00, 0x00}},
        {0, true, {0x09, 0x09, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        Bytes payload = Pattern(c.length);
        Bytes frame = Frame(payload, c.fixed);
        ASSERT_GE(frame.size(), c.header.size());
        EXPECT_EQ(c.header, Bytes(frame.begin(), frame.begin() + static_cast<long>(c.header.size())));
        EXPECT_EQ(c.header.size() + payload.size(), frame.size());
        ExtractResult r = RunExtract(frame, c.fixed);
        EXPECT_EQ(1, r.result);
        EXPECT_EQ(0u, r.error);
        EXPECT_EQ(static_cast<int32_t>(frame.size()), r.consumed);
        ASSERT_EQ(1u, r.messages.size());
        EXPECT_EQ(payload, r.messages[0]);
    }
}

TEST(TcpFraming, ExtractTable) {
    Bytes a = Frame(Pattern(10, 1), false), b = Frame(Pattern(300, 2), false);
    Bytes half(b.begin(), b.begin() + static_cast<long>(b.size() / 2));
    Bytes text = {'G', 'E', 'T', ' ', '/', 0};
    Bytes maxFrame = Frame(Pattern(100), false), overFrame = Frame(Pattern(101), false);
    struct Case {
        const char* name;
        Bytes data;
        bool fixed;
        int32_t maxLength;
        int32_t result;
        uint32_t error;
        int32_t consumed;
    } cases[] = {
        {"empty", {}, false, 100, 0, 0, 0},
        {"one and a half", Concat({a, half}), false, 1000, 1, 0, static_cast<int32_t>(a.size())},
        {"splitter alone", {0x13, 0x57}, false, 100, 0, 0, 0},
        {"splitter and part of the length", {0x13, 0x57, 0x02, 0x05}, false, 100, 0, 0, 0},
        {"width 3", Concat({a, Bytes{0x13, 0x57, 0x03, 1, 0, 0, 9}}), false, 100, -1, 32,
         static_cast<int32_t>(a.size() + 7)},
        {"width 0 alone", {0x13, 0x57, 0x00}, false, 100, -1, 32, 3},
        {"maximum", maxFrame, false, 100, 1, 0, static_cast<int32_t>(maxFrame.size())},
        {"maximum + 1", Concat({a, overFrame}), false, 100, -1, 33,
         static_cast<int32_t>(a.size() + overFrame.size())},
        {"negative", {0x13, 0x57, 0x01, 0xFF, 7, 7}, false, 100, -1, 32, 6},
        {"fixed 0x80000000", {0x09, 0x09, 0x00, 0x00, 0x00, 0x80, 1}, true, 100, -1, 32, 7},
        {"width 8 keeps the low 32 bits",
         {0x13, 0x57, 0x08, 2, 0, 0, 0, 5, 0, 0, 0, 0xAA, 0xBB},
         false,
         100,
         1,
         0,
         13},
        {"text, zero byte, frame", Concat({text, a}), false, 100, 1, 0,
         static_cast<int32_t>(text.size() + a.size())},
        {"text without a zero byte", {'a', 'b', 'c'}, false, 100, 0, 0, 0},
        {"the maximum of text without a zero byte", Concat({a, Bytes(100, 'x')}), false, 100, 1, 0,
         static_cast<int32_t>(a.size())},
        {"more text without a zero byte than the maximum", Concat({a, Bytes(101, 'x')}), false, 100, -1, 32,
         static_cast<int32_t>(a.size() + 101)},
        {"compact frame in fixed mode", Concat({a, Bytes{0}}), true, 100, 0, 0,
         static_cast<int32_t>(a.size() + 1)},
        {"no maximum", a, false, 0, -1, 33, static_cast<int32_t>(a.size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExtractResult r = RunExtract(c.data, c.fixed, c.maxLength);
        EXPECT_EQ(c.result, r.result);
        EXPECT_EQ(c.error, r.error);
        EXPECT_EQ(c.consumed, r.consumed);
    }
    ExtractResult empty = RunExtract(Frame(Bytes(), false), false, 0);
    EXPECT_EQ(1, empty.result) << "an empty frame is never longer than the maximum";
}

TEST(TcpFraming, StreamQueueKeepsTheHalfFrameUntilTheRestArrives) {
    Bytes a = Frame(Pattern(10, 1), false), b = Frame(Pattern(3000, 2), false);
    Bytes stream = Concat({a, b});
    CStreamQueue queue(1024);
    CReceivedMessageList output;
    uint32_t error = 9;
    size_t split = a.size() + 1000;
    queue.PushBack(stream.data(), static_cast<int32_t>(split));
    EXPECT_EQ(1, CTcpLayer_Common::ExtractFromStreamQueue(queue, output, 1, 65536, error, false));
    EXPECT_EQ(1000, queue.GetLength());
    queue.PushBack(stream.data() + split, static_cast<int32_t>(stream.size() - split));
    EXPECT_EQ(1, CTcpLayer_Common::ExtractFromStreamQueue(queue, output, 1, 65536, error, false));
    EXPECT_EQ(0, queue.GetLength());
    ASSERT_EQ(2, output.GetCount());
    EXPECT_EQ(3000, output[1].m_unsafeMessage.GetLength());

    queue.PushBack(stream.data(), 20);
    EXPECT_EQ(-1, CTcpLayer_Common::ExtractFromStreamQueue(queue, output, 1, 5, error, false));
    EXPECT_EQ(33u, error);
    EXPECT_EQ(0, queue.GetLength()) << "a fault drops everything";
}

TEST(TcpPacketQueue, PartialPopsAndFlattening) {
    CTcpPacketQueue queue;
    SendParams params;
    params.m_queueKey = 0x1234;
    Bytes first = Pattern(10, 1), second = Pattern(20, 2);
    for (const Bytes* bytes : {&first, &second}) {
        CSendFragRefs frame;
        frame.Add(bytes->data(), static_cast<int>(bytes->size()));
        queue.PushBack(frame, params);
    }
    EXPECT_EQ(30, queue.GetTotal());
    queue.PopFront(0);
    EXPECT_EQ(30, queue.GetTotal());
    EXPECT_THROW(queue.PopFront(-1), Exception);
    queue.PopFront(15);
    EXPECT_EQ(15, queue.GetTotal());
    ASSERT_NE(nullptr, queue.GetCurrent());
    EXPECT_EQ(5, queue.GetCurrentOffset());
    EXPECT_EQ(0x1234, queue.GetCurrent()->m_queueKey);
    CSendFragBuffer buffer;
    queue.PeekSendBuf(buffer);
    EXPECT_EQ(15, buffer.m_length);
    EXPECT_EQ(Bytes(second.begin() + 5, second.end()), Bytes(buffer.m_bytes.begin(), buffer.m_bytes.end()));
    queue.PeekSendBuf(buffer, 4);
    EXPECT_EQ(4, buffer.m_length);
    queue.PopFront(15);
    EXPECT_EQ(0, queue.GetTotal());
    EXPECT_EQ(nullptr, queue.GetCurrent());
    EXPECT_EQ(2, queue.GetPool().GetFreeCount());
    queue.PeekSendBuf(buffer);
    EXPECT_EQ(0, buffer.m_length);

    CSendFragRefs empty;
    queue.PushBack(empty, params);
    EXPECT_EQ(0, queue.GetPendingCount()) << "an empty frame queues nothing";
}

} // namespace TcpFramingTests
