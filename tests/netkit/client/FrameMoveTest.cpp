// FrameMove: delivery of events, user messages and remote calls to the application, with the hold and
// postpone flags and the counts.

#include <gtest/gtest.h>

#include <stdexcept>

#include "netkit/RmiStub.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "tests/netkit/client/TestAppProtocol.h"
#include "transport/GlobalTimerThread.h"

using namespace Netkit;
using namespace KitClientTest;

namespace FrameMoveTests {

namespace {

// A sink that can hold or postpone user messages by their first payload byte.
class FlagSink : public RecordingSink {
public:
    // The base class records the message first, so a message that is then held, postponed or
    // thrown on still shows up in Delivered.
    void OnReceiveMessage(HostID sender, SendContext& context, const unsigned char* data,
                          int length) override {
        RecordingSink::OnReceiveMessage(sender, context, data, length);
        int key = length > 0 ? data[0] : -1;
        if (key == holdOn)
            m_holdFurtherCalls = true;
        // The counter bounds the postponing. Without it a matching message would be put back each
        // time it was delivered.
        if (key == postponeOn && postponesLeft > 0) {
            --postponesLeft;
            m_postponeThisCall = true;
        }
        // Comes last, so the recording and both flags are already done when the exception leaves.
        if (key == throwOn)
            throw std::runtime_error("sink failed");
    }
    int holdOn = -1;
    int postponeOn = -1;
    int postponesLeft = 0;
    int throwOn = -1;
};

// Accepts every call, whatever its id.
class CatchAllStub : public IRmiStub {
public:
    const int32_t* RmiIdTable() override { return &m_id; }
    int RmiIdCount() override { return 1; }
    // Reads the id itself, which moves the message's read position. Other stubs can handle the
    // same message only if each one starts again at the id.
    bool DispatchMessage(CReceivedMessage& message, void*) override {
        uint16_t id = 0;
        message.m_unsafeMessage.Read(id);
        seen.push_back(id);
        return true;
    }
    int32_t m_id = 3000;
    std::vector<uint16_t> seen;
};

// Puts the byte 2 in front and sends the message through Receive. The application sees the payload
// without it: {4, 5, 6} is delivered as {4, 5, 6}.
void QueueUserMessage(OfflineClient& client, const Bytes& payload, HostID sender = 1) {
    Bytes message = payload;
    message.insert(message.begin(), 2);
    client.Receive(message, sender);
}

// Places a remote call straight in the queue, past Receive, with the client's lock held for the
// post. The body begins with the two-byte id, low byte first: {0xD1, 0x07} is 0x07D1, or 2001.
void QueueRmi(OfflineClient& client, const Bytes& body, HostID sender = 1) {
    CriticalSectionLock lock(client.GetCriticalSection());
    CFinalUserWorkItem item;
    item.m_type = FinalUserWorkItemType_Rmi;
    item.m_receivedMessage.m_unsafeMessage.UseInternalBuffer();
    if (!body.empty())
        item.m_receivedMessage.m_unsafeMessage.Write(body.data(), static_cast<int>(body.size()));
    item.m_receivedMessage.m_remoteHostID = sender;
    client.PostUserWorkItem(item);
}

// Fills the same ids, member count and custom byte for every type, so the tests can compare what
// reaches the sink with these constants.
void QueueEvent(OfflineClient& client, LocalEventType type,
                RefCount<ErrorInfo> info = RefCount<ErrorInfo>()) {
    LocalEvent event;
    event.m_type = type;
    event.m_errorInfo = info;
    event.m_remoteHostID = 7;
    event.m_memberHostID = 7;
    event.m_groupHostID = 100;
    event.m_memberCount = 3;
    event.m_customField.Add(0xCC);
    client.EnqueLocalEvent(event);
}

// Keeps the order of delivery and skips every other kind of event.
std::vector<Bytes> Delivered(const RecordingSink& sink) {
    std::vector<Bytes> out;
    for (const Event& e : sink.events)
        if (e.kind == Event::UserMessage)
            out.push_back(e.bytes);
    return out;
}

} // namespace

TEST(FrameMove, AnEmptyQueueOnlyStampsTheTimeAndMinusOneStays) {
    OfflineClient client;
    // An old but valid time, so the check below proves that the frame has written a new one.
    client.m_lastFrameMoveTime = 1;
    client.FrameMove(nullptr);
    EXPECT_GE(client.m_lastFrameMoveTime, KitCurrentTimeMs() - 1000);
    // With -1 in place the frame leaves the field alone, although it otherwise runs as usual.
    client.m_lastFrameMoveTime = -1;
    FrameMoveCounts counts;
    // Nonzero start values show that the counts are set anew by each call and not added to.
    counts.m_messageCount = counts.m_eventCount = 9;
    client.FrameMove(&counts);
    EXPECT_EQ(-1, client.m_lastFrameMoveTime);
    EXPECT_EQ(0, counts.m_messageCount);
    EXPECT_EQ(0, counts.m_eventCount);
}

TEST(FrameMove, HoldDeliversOneMessagePerFrame) {
    OfflineClient client;
    FlagSink sink;
    client.SetSinkOffline(&sink);
    // Both messages carry the held byte, so each frame stops after one. The second frame delivers
    // again, which shows that a hold lasts for its own frame only.
    sink.holdOn = 'a';
    QueueUserMessage(client, {'a', 1});
    QueueUserMessage(client, {'a', 2});
    FrameMoveCounts counts;
    client.FrameMove(&counts);
    EXPECT_EQ(1, counts.m_messageCount);
    EXPECT_EQ(0, counts.m_eventCount);
    client.FrameMove(&counts);
    EXPECT_EQ(1, counts.m_messageCount);
    EXPECT_EQ((std::vector<Bytes>{{'a', 1}, {'a', 2}}), Delivered(sink));
}

TEST(FrameMove, APostponedMessageComesBackBehindTheOthersWithTheSameBytes) {
    OfflineClient client;
    FlagSink sink;
    client.SetSinkOffline(&sink);
    sink.postponeOn = 'f';
    sink.postponesLeft = 1;
    QueueUserMessage(client, {'f', 1});
    QueueUserMessage(client, {'s', 2});
    QueueUserMessage(client, {'t', 3});
    client.FrameMove();
    client.FrameMove();
    // The postponed message appears twice, because the sink records it before asking for the
    // postponement. Its second delivery comes after the third message and starts again at its
    // first byte.
    EXPECT_EQ((std::vector<Bytes>{{'f', 1}, {'s', 2}, {'t', 3}, {'f', 1}}), Delivered(sink));
}

TEST(FrameMove, RemoteCallsGoToEveryStubAndCountOnlyTheApplications) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    TestApp::RecordingStub stub;
    CatchAllStub catchAll;
    client.AttachStub(&stub);
    client.AttachStub(&catchAll);

    // Handled by both application stubs.
    QueueRmi(client, {0xD1, 0x07});
    FrameMoveCounts counts;
    client.FrameMove(&counts);
    // One call counts once for each application stub that handled it, so this single message gives
    // 2.
    EXPECT_EQ(2, counts.m_messageCount);
    EXPECT_EQ(1u, stub.calls.size());
    EXPECT_EQ(1u, catchAll.seen.size());

    // A kit call offered again here is handled by an internal stub: not counted for it.
    client.DetachStub(&catchAll);
    // The id is 0xF629, or 63017, which lies inside the internal stub's range of 63001 to 63019.
    QueueRmi(client, {0x29, 0xF6, 1});
    client.FrameMove(&counts);
    EXPECT_EQ(0, counts.m_messageCount);
    EXPECT_EQ(0, counts.m_eventCount);

    // A body too short for an id: OnUnprocessedRmi with 0.
    QueueRmi(client, {0xD1});
    client.FrameMove(&counts);
    EXPECT_EQ(1, counts.m_eventCount);
    ASSERT_EQ(1u, sink.Count(Event::UnprocessedRmi));
    EXPECT_EQ(0, sink.First(Event::UnprocessedRmi)->errorType);

    // An id nobody handles.
    QueueRmi(client, {0x10, 0x27});
    client.FrameMove(&counts);
    EXPECT_EQ(2u, sink.Count(Event::UnprocessedRmi));
    EXPECT_EQ(10000, sink.Last(Event::UnprocessedRmi).errorType);
    // The stub is destroyed before the client, as it was declared later, so it is detached while
    // both still exist.
    client.DetachStub(&stub);
}

TEST(FrameMove, APostponedCallIsReadAgainFromItsId) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    TestApp::RecordingStub stub;
    client.AttachStub(&stub);
    stub.postpone = true;
    CMessage body;
    body.UseInternalBuffer();
    // The id is followed by one 64-bit argument. If the second dispatch went on where the first
    // one stopped, it would find neither an id nor the value 77.
    body.Write(static_cast<uint16_t>(2002));
    body.Write(static_cast<int64_t>(77));
    QueueRmi(client, Bytes(body.GetData(), body.GetData() + body.GetLength()));
    client.FrameMove();
    stub.postpone = false;
    client.FrameMove();
    ASSERT_EQ(2u, stub.calls.size());
    EXPECT_EQ(77, stub.calls[0].value);
    EXPECT_EQ(77, stub.calls[1].value);
    // A further frame delivers nothing, so the call left the queue once the stub no longer
    // postponed it.
    client.FrameMove();
    EXPECT_EQ(2u, stub.calls.size());
    client.DetachStub(&stub);
}

TEST(FrameMove, AThrowingStubReachesOnExceptionAndLaterStubsStillRun) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    TestApp::RecordingStub stub;
    CatchAllStub catchAll;
    client.AttachStub(&stub);
    client.AttachStub(&catchAll);
    stub.throwStd = true;
    // The body must hold complete arguments for call 2000, so that the handler is reached and the
    // exception comes from there and not from reading.
    CMessage body;
    body.UseInternalBuffer();
    body.Write(static_cast<uint16_t>(2000));
    body.Write(static_cast<int32_t>(1));
    body.Write(StringW(L"x"));
    body.Write(ByteArray());
    QueueRmi(client, Bytes(body.GetData(), body.GetData() + body.GetLength()), 1);
    FrameMoveCounts counts;
    client.FrameMove(&counts);
    ASSERT_EQ(1u, sink.Count(Event::Exception));
    EXPECT_EQ("handler failed", sink.First(Event::Exception)->comment);
    // The sink may keep what it was given: the stub's own exception outlives the kit's handler.
    ASSERT_TRUE(sink.First(Event::Exception)->source);
    // Rethrowing shows that the stored exception still has its own type and text after the frame
    // has ended.
    try {
        std::rethrow_exception(sink.First(Event::Exception)->source);
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("handler failed", e.what());
    }
    EXPECT_EQ(1u, catchAll.seen.size());
    // Just the catch-all stub is counted; the stub that threw adds nothing.
    EXPECT_EQ(1, counts.m_messageCount);
    client.DetachStub(&stub);
    client.DetachStub(&catchAll);
}

TEST(FrameMove, EveryEventTypeToItsSinkCall) {
    // Each row names the sink call expected for one event type and the error code it should carry.
    struct Case {
        LocalEventType type;
        int kind; // -1: dropped uncounted
        int errorType;
    } cases[] = {
        {LocalEventType_ConnectSuccess, Event::ConnectComplete, 0},
        {LocalEventType_ConnectFailure, Event::ConnectComplete, 9},
        {LocalEventType_ServerDisconnected, Event::ServerDisconnected, 11},
        {LocalEventType_P2PMemberJoined, Event::MemberJoined, 0},
        {LocalEventType_P2PMemberLeft, Event::MemberLeft, 0},
        {LocalEventType_P2PDirect, Event::RelayState, 0},
        {LocalEventType_P2PRelayed, Event::RelayState, 26},
        {LocalEventType_ServerUdpChanged, Event::ServerUdpState, 28},
        {LocalEventType_ServerTimeSynced, Event::TimeSynced, 0},
        {LocalEventType_Error, Event::Error, 32},
        {LocalEventType_Warning, Event::Warning, 39},
        {LocalEventType_Exception, Event::Exception, 0},
        {static_cast<LocalEventType>(4), -1, 0},
        {static_cast<LocalEventType>(12), -1, 0},
        {static_cast<LocalEventType>(15), -1, 0},
        {static_cast<LocalEventType>(19), -1, 0},
    };
    for (const Case& c : cases) {
        // Adds the numeric type to any failure message, since all rows share the same checks.
        SCOPED_TRACE(static_cast<int>(c.type));
        OfflineClient client;
        RecordingSink sink;
        client.SetSinkOffline(&sink);
        RefCount<ErrorInfo> info = ErrorInfo::From(static_cast<ErrorCode>(c.errorType), 7, StringW(L"note"));
        // A disconnect also reports a detail code, so its record is built with the overload that
        // takes two codes.
        if (c.type == LocalEventType_ServerDisconnected)
            info = ErrorInfo::From(ErrorCode_RemoteDisconnected, ErrorCode_TcpConnectFailure, 1);
        QueueEvent(client, c.type, info);
        FrameMoveCounts counts;
        client.FrameMove(&counts);
        // These types have no sink call. The event is used up without being counted.
        if (c.kind < 0) {
            EXPECT_TRUE(sink.events.empty());
            EXPECT_EQ(0, counts.m_eventCount);
            continue;
        }
        ASSERT_EQ(1u, sink.events.size());
        EXPECT_EQ(1, counts.m_eventCount);
        const Event& e = sink.events[0];
        EXPECT_EQ(c.kind, e.kind);
        // The error code is not compared for time synchronisation or for exceptions.
        if (c.kind != Event::TimeSynced && c.kind != Event::Exception) {
            EXPECT_EQ(c.errorType, e.errorType);
        }
        // The values come from QueueEvent: member 7, group 100, three members and the custom byte
        // 0xCC.
        if (c.kind == Event::MemberJoined) {
            EXPECT_EQ(7u, e.remote);
            EXPECT_EQ(100u, e.group);
            EXPECT_EQ(3, e.memberCount);
            EXPECT_EQ((Bytes{0xCC}), e.bytes);
        }
        if (c.kind == Event::Error || c.kind == Event::Warning) {
            EXPECT_EQ("note", e.comment);
            EXPECT_EQ(7u, e.remote);
        }
        if (c.type == LocalEventType_ServerDisconnected) {
            EXPECT_EQ(ErrorCode_TcpConnectFailure, e.detailType);
        }
    }
}

TEST(FrameMove, WithoutASinkNothingIsDeliveredOrCountedButStubsStillRun) {
    OfflineClient client;
    TestApp::RecordingStub stub;
    client.AttachStub(&stub);
    QueueEvent(client, LocalEventType_Error, ErrorInfo::From(ErrorCode_InvalidPacketFormat, 1));
    QueueUserMessage(client, {1, 2});
    QueueRmi(client, {0xD1, 0x07});
    QueueRmi(client, {0x10, 0x27});
    FrameMoveCounts counts;
    client.FrameMove(&counts);
    // Of the four queued items only call 2001 counts, through the attached stub. The event, the
    // user message and the call nobody handles are dropped.
    EXPECT_EQ(1, counts.m_messageCount);
    EXPECT_EQ(0, counts.m_eventCount);
    EXPECT_EQ(1u, stub.calls.size());
    // The items were taken out and not kept for a sink that might be set later.
    EXPECT_TRUE(client.TakeItems().empty());
    client.DetachStub(&stub);
}

TEST(FrameMove, AMemberLeftEventGivesBackThePeersCountAfterDelivery) {
    OfflineClient client;
    RecordingSink sink;
    client.SetSinkOffline(&sink);
    RefCount<CRemotePeer_C> peer = client.AddPeer(7, false);
    // Starts at 2 so that one delivered event must leave 1; this tells a decrement from a reset to
    // zero. The queued event names the same peer, 7.
    peer->m_undeliveredLeaveEventCount = 2;
    QueueEvent(client, LocalEventType_P2PMemberLeft);
    client.FrameMove();
    EXPECT_EQ(1u, peer->m_undeliveredLeaveEventCount);
    EXPECT_EQ(1u, sink.Count(Event::MemberLeft));
}

TEST(FrameMove, ASinkExceptionLeavesTheRestQueued) {
    OfflineClient client;
    FlagSink sink;
    client.SetSinkOffline(&sink);
    sink.throwOn = 'x';
    QueueUserMessage(client, {'x'});
    QueueUserMessage(client, {'y'});
    // An exception from the sink's message handler leaves FrameMove itself, unlike one from a
    // stub, which is reported through the sink.
    EXPECT_THROW(client.FrameMove(), std::runtime_error);
    client.FrameMove();
    // The message that threw was already removed, so the second frame delivers the other one and
    // does not repeat the first.
    EXPECT_EQ((std::vector<Bytes>{{'x'}, {'y'}}), Delivered(sink));
}

TEST(FrameMove, UserMessagesCarryTheSendersContext) {
    OfflineClient client;
    struct ContextSink : RecordingSink {
        void OnReceiveMessage(HostID sender, SendContext& context, const unsigned char* data,
                              int length) override {
            RecordingSink::OnReceiveMessage(sender, context, data, length);
            tag = context.m_tag;
            relayed = context.m_receivedViaRelay;
            senderInContext = context.m_senderHostID;
        }
        void* tag = nullptr;
        bool relayed = false;
        HostID senderInContext = 0;
    } sink;
    client.SetSinkOffline(&sink);
    int marker = 0;
    // The pointer is stored per host, so the message below must come from the server for the tag
    // to match.
    ASSERT_TRUE(client.SetHostUserPointer(HostID_Server, &marker));
    QueueUserMessage(client, {4, 5, 6}, 1);
    client.FrameMove();
    EXPECT_EQ(&marker, sink.tag);
    EXPECT_EQ(1u, sink.senderInContext);
    EXPECT_FALSE(sink.relayed);
    EXPECT_EQ((Bytes{4, 5, 6}), sink.Last(Event::UserMessage).bytes);
}

} // namespace FrameMoveTests
