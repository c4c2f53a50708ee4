// The remote-call framework: the common proxy send, the generated stub dispatch, the predefined send
// contexts, and the wire bytes of the kit's own calls.

#include <gtest/gtest.h>

#include <cstring>

#include "client/NetClientImpl.h"
#include "netkit/Exception.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/TestAppProtocol.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"

using namespace Netkit;

namespace RmiFrameworkTests {

namespace {

using Bytes = std::vector<unsigned char>;

// A host that keeps what the proxies hand it.
class RecordingHost : public IRmiHost {
public:
    // Tests connect objects by writing m_host through Attached, so these four overrides have
    // nothing to keep.
    void AttachProxy(IRmiProxy*) override {}
    void AttachStub(IRmiStub*) override {}
    void DetachProxy(IRmiProxy*) override {}
    void DetachStub(IRmiStub*) override {}
    // Joins the fragments into one contiguous message and keeps a copy, so a test can compare
    // whole wire bytes after the call. sent and fragmentData grow over the calls, while
    // fragmentCount, lastParams and destinations describe the latest call alone.
    bool Send(const CSendFragRefs& fragments, const SendParams& params, const HostID* sendTo, int count,
              int& compressedLength) override {
        // The pointers collected here are borrowed from the fragments, not copies of their bytes.
        // They serve as addresses during the call and must not be read through later.
        fragmentCount = fragments.GetFragmentCount();
        for (int i = 0; i < fragments.GetFragmentCount(); ++i)
            fragmentData.push_back(fragments.GetFragment(i).m_data);
        Bytes bytes(static_cast<size_t>(fragments.GetTotalLength()));
        // An empty vector may hand out a null data pointer, so a message of length zero is
        // recorded without asking for a copy.
        if (!bytes.empty())
            fragments.CopyBytesTo(bytes.data());
        sent.push_back(bytes);
        lastParams = params;
        // sendTo is a bare pointer with a count, so the ids are copied for checks that run after
        // the call has returned.
        destinations.assign(sendTo, sendTo + count);
        // A fixed, recognisable number. The send hook test expects the same 17 in its record,
        // which shows that the proxy passes the host's output value on.
        compressedLength = 17;
        return result;
    }
    HostID GetLocalHostID() override { return 5; }
    void ShowError_NOCSLOCK(const RefCount<ErrorInfo>&) override {}
    // Counts calls whose handler returned false, since the stub reports those to its host.
    void OnUnhandledCall(const wchar_t*) override { ++unhandled; }
    void CheckReadMessage(CMessage&, const wchar_t*) override {}

    std::vector<Bytes> sent;
    std::vector<const unsigned char*> fragmentData;
    int fragmentCount = 0;
    SendParams lastParams;
    std::vector<HostID> destinations;
    bool result = true;
    int unhandled = 0;
};

// Attaches for the test's span and detaches before the object goes.
template <typename T> struct Attached {
    // Holds plain references, so object and host must both outlive this helper. Declared after
    // them, it is destroyed first and clears m_host before the proxy or stub destructor runs; an
    // object destroyed while still attached reports that it is in use.
    Attached(T& object, IRmiHost& host) : m_object(object) { m_object.m_host = &host; }
    ~Attached() { m_object.m_host = nullptr; }
    T& m_object;
};

// The body (after the type byte) of the last call the host saw; empty when there is none.
Bytes Body(const RecordingHost& host) {
    // Both checks are needed: back() on an empty list is undefined, and begin() + 1 on an empty
    // message would pass its end.
    if (host.sent.empty() || host.sent.back().empty())
        return Bytes();
    const Bytes& all = host.sent.back();
    // Skips the leading message type. A message of 1, 0xD2, 0x07, 8 gives the body 0xD2, 0x07, 8,
    // which starts at the call id.
    return Bytes(all.begin() + 1, all.end());
}

// Builds the message a stub dispatches: the body starts at the two-byte call id, without the type
// byte in front. Writing leaves the read position at 0, which the dispatch tests rely on when they
// compare read offsets. An empty body gives an empty message.
CReceivedMessage Received(const Bytes& body, HostID sender) {
    CReceivedMessage received;
    received.m_unsafeMessage.UseInternalBuffer();
    if (!body.empty())
        received.m_unsafeMessage.Write(body.data(), static_cast<int>(body.size()));
    received.m_remoteHostID = sender;
    return received;
}

} // namespace

// With no host the call fails by returning false and printing a line, not by throwing. The send
// hook must stay silent too, so sentTo remains empty.
TEST(RmiFramework, DetachedProxyReportsAndSendsNothing) {
    TestApp::Proxy proxy;
    testing::internal::CaptureStdout();
    EXPECT_FALSE(proxy.Bye(HostID_Server, SendContext::Reliable));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("DodozIzo RMI Proxy is not attached yet!"));
    EXPECT_TRUE(proxy.sentTo.empty());
}

// Runs the priorities 0 to 6 against both reliabilities, 14 combinations in all. Reliable calls go
// out at each of these priorities, while unreliable ones pass at 2, 3 and 4 alone and throw at 0,
// 1, 5 and 6.
TEST(RmiFramework, EngineLevelPriorityIsRefusedOnlyForUnreliableSends) {
    RecordingHost host;
    TestApp::Proxy proxy;
    Attached<TestApp::Proxy> attached(proxy, host);
    for (uint32_t priority = 0; priority <= 6; ++priority) {
        for (uint32_t reliability : {0u, 1u}) {
            // Packs both loop values into one number for the failure text: 51 is priority 5 with
            // reliability 1.
            SCOPED_TRACE(priority * 10 + reliability);
            SendContext context;
            context.m_priority = priority;
            context.m_reliability = reliability;
            bool refused = reliability == 0 && (priority < 2 || priority > 4);
            // Taken before the call, so that an unchanged size after an exception proves the
            // refusal came before the host was reached.
            size_t before = host.sent.size();
            std::string text;
            try {
                proxy.Bye(HostID_Server, context);
            } catch (const Exception& e) {
                text = e.what();
            }
            // An empty text stands for no exception, so one comparison covers both outcomes.
            EXPECT_EQ(refused ? "RMI messaging cannot have Engine level priority!" : "", text);
            EXPECT_EQ(refused ? before : before + 1, host.sent.size());
        }
    }
}

// One call to three destinations reaches the host as a single send with three ids, but runs the
// hook three times. The test follows the context from the caller to the host's parameters and to
// the hook's records.
TEST(RmiFramework, HeaderAndBodyGoAsFragmentsAndTheSendHookRunsPerDestination) {
    RecordingHost host;
    TestApp::Proxy proxy;
    Attached<TestApp::Proxy> attached(proxy, host);
    const HostID three[] = {7, 8, 9};
    // Works on a copy, because the predefined contexts are shared objects and a change to one
    // would reach other tests.
    SendContext context = SendContext::StrongCipherReliable;
    context.m_compressMode = CompressMode_Zlib;
    ASSERT_TRUE(proxy.Tick(three, 3, context, static_cast<int64_t>(0x0102030405060708LL)));
    ASSERT_EQ(2, host.fragmentCount);
    // The type byte 1 comes first, then id 2002 (0x07D2) as 0xD2, 0x07, then the 64-bit argument
    // with its lowest byte first.
    EXPECT_EQ((Bytes{1, 0xD2, 0x07, 8, 7, 6, 5, 4, 3, 2, 1}), host.sent.back());
    EXPECT_EQ((std::vector<HostID>{7, 8, 9}), host.destinations);
    EXPECT_EQ((std::vector<HostID>{7, 8, 9}), proxy.sentTo);
    ASSERT_EQ(3u, proxy.records.size()) << "one per destination";
    const SendRecord& record = proxy.records.back();
    // 1 type byte, 2 id bytes and 8 argument bytes make 11, so the total covers both fragments and
    // not the argument alone.
    EXPECT_EQ(11, record.m_totalLength);
    EXPECT_EQ(17, record.m_compressedLength);
    EXPECT_EQ(2002, record.m_rmiID);
    EXPECT_EQ(static_cast<uint32_t>(EncryptMode_Strong), record.m_encryptMode);
    EXPECT_EQ(static_cast<uint32_t>(CompressMode_Zlib), record.m_compressMode);
    EXPECT_EQ(static_cast<uint32_t>(EncryptMode_Strong), host.lastParams.m_encryptMode);
    EXPECT_EQ(-1, host.lastParams.m_reservedMinusOne);

    // The result of the host is the result of the call, and the hook still runs.
    host.result = false;
    // Cleared so that the count of 3 below belongs to the failing call and not to the Tick before
    // it.
    proxy.sentTo.clear();
    EXPECT_FALSE(proxy.Bye(three, 3, SendContext::Reliable));
    EXPECT_EQ(3u, proxy.sentTo.size());

    // No hook without m_notifySend, nor for the kit's own proxies.
    proxy.sentTo.clear();
    proxy.m_notifySend = false;
    proxy.Bye(three, 3, SendContext::Reliable);
    // Switched on again so that silence in the next call can come from m_ownedByKit alone.
    proxy.m_notifySend = true;
    proxy.m_ownedByKit = true;
    proxy.Bye(three, 3, SendContext::Reliable);
    EXPECT_TRUE(proxy.sentTo.empty());
}

// The stub under test answers to the ids 2000 to 2002. A foreign id makes dispatch return false
// with the read position back at 0, so that another stub could read the same message. A known id
// reaches the handler even when its arguments are cut short; those that cannot be read arrive as
// zero or empty.
TEST(RmiFramework, StubDispatchReadsWhatItCanAndRestoresForeignIds) {
    RecordingHost host;
    TestApp::RecordingStub stub;
    Attached<TestApp::RecordingStub> attached(stub, host);
    // readOffset is where the reader must stand after dispatch. It is 0 for a refused id and 2
    // when the id alone could be read. In the last case it is 8: 2 for the id, 4 for the number
    // and 2 for the empty text. The array count 0x00100001, or 1048577, is refused and its own
    // bytes are given back.
    struct Case {
        const char* name;
        Bytes body;
        bool accepted;
        int readOffset;
        int32_t number;
    } cases[] = {
        {"id just below", {0xCF, 0x07, 1}, false, 0, 0},
        {"id just above", {0xD3, 0x07, 1}, false, 0, 0},
        {"one byte", {0xD0}, false, 0, 0},
        {"no arguments at all", {0xD0, 0x07}, true, 2, 0},
        {"a cut number", {0xD0, 0x07, 1, 2}, true, 2, 0},
        {"a byte array one above the limit stays empty, its bytes unread",
         {0xD0, 0x07, 4, 0, 0, 0, 1, 0, 4, 0x01, 0x00, 0x10, 0x00},
         true,
         8,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stub.calls.clear();
        CReceivedMessage received = Received(c.body, 3);
        EXPECT_EQ(c.accepted, stub.DispatchMessage(received, nullptr));
        EXPECT_EQ(c.readOffset, received.m_unsafeMessage.GetReadOffset());
        // An ASSERT, because calls[0] below would be out of range if the handler had not run.
        ASSERT_EQ(c.accepted ? 1u : 0u, stub.calls.size());
        if (c.accepted) {
            EXPECT_EQ(c.number, stub.calls[0].number);
            EXPECT_EQ(L"", stub.calls[0].text);
            EXPECT_TRUE(stub.calls[0].blob.empty());
            EXPECT_EQ(3u, stub.calls[0].remote);
        }
    }
    // A false handler is an unhandled call of the host.
    stub.handled = false;
    CReceivedMessage bye = Received({0xD1, 0x07}, 3);
    // Dispatch still returns true, since its result tells whether the id belongs to this stub and
    // not whether the handler dealt with the call.
    EXPECT_TRUE(stub.DispatchMessage(bye, nullptr));
    EXPECT_EQ(1, host.unhandled);
}

// Sends the same call through the stub three times: with tracing off, with tracing on, and with
// tracing on for a stub marked as the kit's own. The second run alone may add a trace.
TEST(RmiFramework, TracesOnlyWhenAskedAndNotForTheKitsOwnStubs) {
    RecordingHost host;
    TestApp::RecordingStub stub;
    Attached<TestApp::RecordingStub> attached(stub, host);
    CMessage body;
    body.UseInternalBuffer();
    body.Write(static_cast<uint16_t>(2000));
    body.Write(static_cast<int32_t>(-3));
    body.Write(StringW(L"hi"));
    body.Write(ByteArray());
    // Kept as plain bytes because dispatch moves the read position, so each run needs a freshly
    // built message.
    Bytes bytes(body.GetData(), body.GetData() + body.GetLength());

    CReceivedMessage plain = Received(bytes, 4);
    stub.DispatchMessage(plain, nullptr);
    EXPECT_TRUE(stub.traces.empty());

    stub.m_traceCalls = true;
    CReceivedMessage traced = Received(bytes, 4);
    stub.DispatchMessage(traced, nullptr);
    ASSERT_EQ(1u, stub.traces.size());
    // Arguments are joined with a comma and a space. A byte array appears as a fixed placeholder,
    // so its contents do not reach the trace.
    EXPECT_EQ(L"-3, hi, <ByteArray>", stub.traces[0].text);
    EXPECT_EQ(4u, stub.traces[0].remote);

    stub.m_ownedByKit = true;
    CReceivedMessage owned = Received(bytes, 4);
    stub.DispatchMessage(owned, nullptr);
    // Still 1 although m_traceCalls is set, so ownership by the kit outweighs the trace flag.
    EXPECT_EQ(1u, stub.traces.size());

    // 64-bit values in the trace use the standard conversion.
    stub.m_ownedByKit = false;
    CMessage tick;
    tick.UseInternalBuffer();
    tick.Write(static_cast<uint16_t>(2002));
    // Chosen to lie outside the 32-bit range: a conversion that cut it to 32 bits would print
    // -410065408.
    tick.Write(static_cast<int64_t>(-9000000000LL));
    CReceivedMessage traceTick = Received(Bytes(tick.GetData(), tick.GetData() + tick.GetLength()), 4);
    stub.DispatchMessage(traceTick, nullptr);
    EXPECT_EQ(L"-9000000000", stub.traces.back().text);
}

// Pins the constructor's values first, then compares each predefined context with them. A changed
// default or a field set by mistake in one context therefore shows up by name.
TEST(RmiFramework, PredefinedContextsAndDefaults) {
    SendContext defaults;
    EXPECT_FALSE(defaults.m_receivedViaRelay);
    EXPECT_EQ(0u, defaults.m_senderHostID);
    EXPECT_EQ(0, defaults.m_multicastCountLimit);
    EXPECT_EQ(100, defaults.m_multicastPingLimitMs);
    EXPECT_EQ(2147483647, defaults.m_directSendLimit);
    EXPECT_EQ(0, defaults.m_queueKey);
    // The default differs from SendContext::Reliable although both are reliable: the constructor
    // gives priority 3, the predefined context 2.
    EXPECT_EQ(3u, defaults.m_priority);
    EXPECT_EQ(1u, defaults.m_reliability);
    EXPECT_TRUE(defaults.m_allowLoopback);
    EXPECT_EQ(nullptr, defaults.m_tag);
    EXPECT_TRUE(defaults.m_triggerDirectP2P);
    EXPECT_TRUE(defaults.m_allowRelay);
    EXPECT_EQ(0.0, defaults.m_forceRelayRatio);
    EXPECT_FALSE(defaults.m_coreMessage);
    EXPECT_EQ(0u, defaults.m_encryptMode);
    EXPECT_EQ(0u, defaults.m_compressMode);

    // The columns hold the fields in which the contexts may differ; the loop checks the remaining
    // ones against the constructor's values. Encrypt 1 is Strong and 2 is Fast. A new context
    // needs a row here, and a new varying field needs a column.
    struct Row {
        const char* name;
        const SendContext& context;
        uint32_t priority;
        uint32_t reliability;
        uint32_t encrypt;
        int32_t multicastCount;
        bool trigger;
        bool core;
    } rows[] = {
        {"Reliable", SendContext::Reliable, 2, 1, 0, 0, true, false},
        {"Unreliable", SendContext::Unreliable, 3, 0, 0, 0, true, false},
        {"FastCipherReliable", SendContext::FastCipherReliable, 2, 1, 2, 0, true, false},
        {"FastCipherUnreliable", SendContext::FastCipherUnreliable, 3, 0, 2, 0, true, false},
        {"StrongCipherReliable", SendContext::StrongCipherReliable, 2, 1, 1, 0, true, false},
        {"StrongCipherUnreliable", SendContext::StrongCipherUnreliable, 3, 0, 1, 0, true, false},
        {"UnreliableMulticast", SendContext::UnreliableMulticast, 3, 0, 0, 4, true, false},
        {"g_CoreReliable", g_CoreReliable, 2, 1, 0, 0, false, true},
        {"g_CoreUnreliable", g_CoreUnreliable, 3, 0, 0, 0, false, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const SendContext& c = r.context;
        EXPECT_EQ(r.priority, c.m_priority);
        EXPECT_EQ(r.reliability, c.m_reliability);
        EXPECT_EQ(r.encrypt, c.m_encryptMode);
        EXPECT_EQ(r.multicastCount, c.m_multicastCountLimit);
        EXPECT_EQ(r.trigger, c.m_triggerDirectP2P);
        EXPECT_EQ(r.core, c.m_coreMessage);
        // Everything else keeps the constructor's value.
        EXPECT_FALSE(c.m_receivedViaRelay);
        EXPECT_EQ(0u, c.m_senderHostID);
        EXPECT_EQ(100, c.m_multicastPingLimitMs);
        EXPECT_EQ(2147483647, c.m_directSendLimit);
        EXPECT_EQ(0, c.m_queueKey);
        EXPECT_TRUE(c.m_allowLoopback);
        EXPECT_EQ(nullptr, c.m_tag);
        EXPECT_TRUE(c.m_allowRelay);
        EXPECT_EQ(0.0, c.m_forceRelayRatio);
        EXPECT_EQ(0u, c.m_compressMode);
    }
}

// Deletes a stub and a proxy while the client still lists them. Both destructors must print their
// report and still take the object off the client's lists, since a pointer left there would
// dangle.
TEST(RmiFramework, DestroyingAnAttachedStubOrProxyReportsAndLeavesTheHost) {
    CNetClient* client = CNetClient::Create();
    // Created with new so that the test can end their lives before the client's, the order this
    // test is about.
    auto* stub = new TestApp::RecordingStub();
    auto* proxy = new TestApp::Proxy();
    client->AttachStub(stub);
    client->AttachProxy(proxy);
    testing::internal::CaptureStdout();
    delete stub;
    delete proxy;
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos,
              out.find("RMI Stub which is still in use by DodozIzo core cannot be destroyed! "
                       "Destroy CNetClient or CNetServer instance first."));
    EXPECT_NE(std::string::npos,
              out.find("RMI Proxy which is still in use by DodozIzo core cannot be destroyed!"));
    CNetClientImpl* impl = static_cast<CNetClientImpl*>(client);
    // The test added one entry to each list and has deleted it again, so these 2 are the entries
    // that remain without it.
    EXPECT_EQ(2, impl->m_stubList_NOCSLOCK.GetCount());
    EXPECT_EQ(2, impl->m_proxyList_NOCSLOCK.GetCount());
    // Its ids are free again.
    TestApp::RecordingStub again;
    // This stub has the same ids as the deleted one, so attaching it exercises the claim that
    // those ids were released.
    client->AttachStub(&again);
    // Detached while both objects are alive: the client is deleted by hand below, before the stub
    // leaves scope.
    client->DetachStub(&again);
    delete client;
}

// --- The kit's own calls on the wire.

TEST(KitProtocols, GoldenBodies) {
    // One host serves both proxies, and Body looks at the latest send alone, so each body has to
    // be fetched before the next call is made.
    RecordingHost host;
    CNetClientImpl::C2SProxy c2s;
    CNetClientImpl::C2CProxy c2c;
    Attached<CNetClientImpl::C2SProxy> a1(c2s, host);
    Attached<CNetClientImpl::C2CProxy> a2(c2c, host);
    const AddrPort address(0x0100007F, 0x1234);

    c2s.RequestPing(HostID_Server, g_CoreReliable, 1.5, 0x11223344);
    Bytes ping = Body(host);
    // 2 bytes of id, 8 of double and 4 of integer, with no padding between them.
    ASSERT_EQ(2u + 8u + 4u, ping.size());
    EXPECT_EQ((Bytes{0x01, 0xFA}), Bytes(ping.begin(), ping.begin() + 2));
    double value = 0;
    // The double starts at offset 2, which is not aligned for it, so its bytes are copied out and
    // not read through a cast pointer.
    std::memcpy(&value, ping.data() + 2, 8);
    EXPECT_EQ(1.5, value);
    EXPECT_EQ((Bytes{0x44, 0x33, 0x22, 0x11}), Bytes(ping.begin() + 10, ping.end()));

    c2s.C2S_Reserved64010(HostID_Server, g_CoreReliable, StringW(L"abc"));
    // Id 64010 is 0xFA0A. The text follows as a width byte 1, the count 3 in that width, and two
    // bytes per character with no terminator.
    EXPECT_EQ((Bytes{0x0A, 0xFA, 1, 3, 'a', 0, 'b', 0, 'c', 0}), Body(host));

    c2s.NotifyLog(HostID_Server, g_CoreReliable, static_cast<LogLevel>(257), StringW(L""));
    // The level takes one byte on the wire, so 257 (0x0101) arrives as 1. The remaining 1 and 0
    // are the width and count of an empty text.
    EXPECT_EQ((Bytes{0x08, 0xFA, 1, 1, 0}), Body(host));

    c2s.NotifyPeerHolepunchOk(HostID_Server, g_CoreReliable, 5, 6, address, address, address, address);
    // Two host ids of 4 bytes and four addresses of 6 bytes each (4 of address, 2 of port) give 34
    // bytes with the id.
    EXPECT_EQ(2u + 4u + 4u + 4u * 6u, Body(host).size());

    c2c.ReplyPeerPing(7, g_CoreReliable, 1, 2, 3, 4.0, 5);
    Bytes reply = Body(host);
    // The sizes follow the argument order: two 8-byte values, a 4-byte one, a double and a last
    // 4-byte one, 34 bytes with the id.
    ASSERT_EQ(2u + 8u + 8u + 4u + 8u + 4u, reply.size());
    EXPECT_EQ((Bytes{0xEC, 0xFD}), Bytes(reply.begin(), reply.begin() + 2));
    EXPECT_EQ((std::vector<HostID>{7}), host.destinations);
}

// Feeds hand-built bodies to a stub whose handlers store what they were given. Comparing the read
// offset with the length as well catches an argument that was skipped or read in the wrong width.
TEST(KitProtocols, ServerCallsReadEveryArgument) {
    struct Probe : public NetkitS2C::Stub {
        bool P2PGroup_MemberJoin(HostID, SendContext&, const HostID& group, const HostID& member,
                                 const ByteArray& custom, const int32_t& eventId, const ByteArray& strong,
                                 const ByteArray& fast, const int32_t& frame, const Guid&, const bool& direct,
                                 const int32_t& port) override {
            joined = true;
            this->group = group;
            this->member = member;
            customLength = custom.GetCount();
            this->eventId = eventId;
            strongLength = strong.GetCount();
            fastLength = fast.GetCount();
            this->frame = frame;
            this->direct = direct;
            this->port = port;
            return true;
        }
        bool ReplyPing(HostID, SendContext&, const int32_t& time) override {
            pingTime = time;
            return true;
        }
        bool NotifyDirectP2PEstablish(HostID, SendContext&, const HostID& a, const HostID& b,
                                      const AddrPort& abs, const AddrPort&, const AddrPort&,
                                      const AddrPort& bar) override {
            // Folds both ids into one number that also shows their order: 2 and 3 give 203,
            // swapped they would give 302.
            established = a * 100 + b;
            first = abs;
            last = bar;
            return true;
        }
        bool joined = false;
        HostID group = 0, member = 0;
        // Starts at -1 because 0 is a valid result: it tells an empty array that was received from
        // a handler that was not run.
        int customLength = -1, strongLength = -1, fastLength = -1;
        int32_t eventId = 0, frame = 0, port = 0, pingTime = 0;
        bool direct = false;
        int established = 0;
        AddrPort first, last;
    } probe;

    // The arguments must be written in the handler's parameter order and with the same widths, as
    // the body carries no names or tags to tell them apart.
    CMessage join;
    join.UseInternalBuffer();
    join.Write(static_cast<uint16_t>(63001));
    join.Write(static_cast<uint32_t>(10));
    join.Write(static_cast<uint32_t>(7));
    join.Write(ByteArray());
    join.Write(static_cast<int32_t>(99));
    join.Write(ByteArray());
    // Sixteen bytes here against none for the array before it, so a mix-up of the strong and fast
    // arrays would show in the lengths.
    ByteArray sixteen;
    for (int i = 0; i < 16; ++i)
        sixteen.Add(static_cast<unsigned char>(i));
    join.Write(sixteen);
    join.Write(static_cast<int32_t>(1234));
    join.Write(Guid());
    join.Write(true);
    // 69536 does not fit in 16 bits; a port cut to that width would arrive as 4000.
    join.Write(static_cast<int32_t>(0x10000 + 4000));
    CReceivedMessage received = Received(Bytes(join.GetData(), join.GetData() + join.GetLength()), 1);
    ASSERT_TRUE(probe.DispatchMessage(received, nullptr));
    EXPECT_EQ(received.m_unsafeMessage.GetLength(), received.m_unsafeMessage.GetReadOffset());
    EXPECT_TRUE(probe.joined);
    EXPECT_EQ(10u, probe.group);
    EXPECT_EQ(7u, probe.member);
    EXPECT_EQ(0, probe.customLength);
    EXPECT_EQ(99, probe.eventId);
    EXPECT_EQ(0, probe.strongLength);
    EXPECT_EQ(16, probe.fastLength);
    EXPECT_EQ(1234, probe.frame);
    EXPECT_TRUE(probe.direct);
    EXPECT_EQ(0x10000 + 4000, probe.port);

    // Id 63008 is 0xF620, followed by 0x12345678 with its lowest byte first. The reader must end
    // at 2 + 4 = 6.
    CReceivedMessage ping = Received({0x20, 0xF6, 0x78, 0x56, 0x34, 0x12}, 1);
    ASSERT_TRUE(probe.DispatchMessage(ping, nullptr));
    EXPECT_EQ(0x12345678, probe.pingTime);
    EXPECT_EQ(6, ping.m_unsafeMessage.GetReadOffset());

    Bytes establish = {0x1F, 0xF6, 2, 0, 0, 0, 3, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // The loop index becomes the low byte of the port and 0x10 the high one, so the four
        // addresses carry the ports 0x1000 to 0x1003 and the first and last can be told apart.
        unsigned char a[6] = {127, 0, 0, 1, static_cast<unsigned char>(i), 0x10};
        establish.insert(establish.end(), a, a + 6);
    }
    ASSERT_EQ(2u + 4u + 4u + 4u * 6u, establish.size());
    CReceivedMessage direct = Received(establish, 1);
    ASSERT_TRUE(probe.DispatchMessage(direct, nullptr));
    EXPECT_EQ(203, probe.established);
    EXPECT_EQ(0x1000, probe.first.m_port);
    EXPECT_EQ(0x1003, probe.last.m_port);

    // A text count above the limit is refused by the reader: nothing of it is consumed.
    Bytes huge = {0x2A, 0xF6, 4, 0x01, 0x00, 0x10, 0x00};
    // Width 4 and the bytes after it make a count of 1048577. The reader goes back to just after
    // the id, offset 2, and dispatch still returns true because the id itself is known.
    CReceivedMessage overlong = Received(huge, 1);
    EXPECT_TRUE(probe.DispatchMessage(overlong, nullptr));
    EXPECT_EQ(2, overlong.m_unsafeMessage.GetReadOffset());
}

} // namespace RmiFrameworkTests
