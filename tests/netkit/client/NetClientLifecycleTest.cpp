/*
 * Follows a client through its life: attaching RMI tables, refused and repeated connects,
 * disconnects, timeouts and destruction, each with a KitServerPeer or a listener that never
 * completes the connect. Timeouts are reached by moving a ClockOffset forward instead of waiting.
 * The networker thread works on the same clients, so a test that has to catch or read an
 * intermediate state holds the CNetClientManager lock while it does so. Events reach the
 * RecordingSink when the test pumps the client or calls FrameMove.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "netkit/Message.h"
#include "netkit/RmiProxy.h"
#include "netkit/RmiStub.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "netkit/NetConfig.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketFragBoardDg.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace NetClientLifecycleTests {

namespace {

// The smallest proxy that can be attached: a list of ids and nothing else. The table pointer leads
// into m_ids, so neither the vector nor the object may change or go while it is attached.
class TableProxy : public IRmiProxy {
public:
    explicit TableProxy(std::vector<int32_t> ids) : m_ids(std::move(ids)) {}
    const int32_t* RmiIdTable() override { return m_ids.data(); }
    int RmiIdCount() override { return static_cast<int>(m_ids.size()); }
    std::vector<int32_t> m_ids;
};

// Counterpart of TableProxy for incoming calls. DispatchMessage returns false for whatever it is
// given, so the stub serves registration tests only.
class TableStub : public IRmiStub {
public:
    explicit TableStub(std::vector<int32_t> ids) : m_ids(std::move(ids)) {}
    const int32_t* RmiIdTable() override { return m_ids.data(); }
    int RmiIdCount() override { return static_cast<int>(m_ids.size()); }
    bool DispatchMessage(CReceivedMessage&, void*) override { return false; }
    std::vector<int32_t> m_ids;
};

// These texts are compared in full with what the client throws, so a change of wording on either
// side has to be made on both.
const char* const WrongId = "Wrong RMI ID is found. RMI ID should be >=1300 or <65535.";
const char* const Duplicate = "Duplicated RMI ID is found. Review RMI ID declaration in .PIDL files.";
const char* const Invalid = "IRmiProxy or IRmiStub pointer is invalid.";
const char* const AlreadyAsync = "Already async callback may occur! server start or client connection should "
                                 "have not been done before here!";

// A listener whose accept queue is full: a further connect stays pending.
class FullListener {
public:
    // Binds port 0 for a free port and asks for the shortest accept queue. Nothing ever calls
    // accept, so a connection that gets into the queue keeps its place.
    FullListener() {
        m_listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(m_listener, 0);
        socklen_t length = sizeof(address);
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Fill the queue with connects of our own until one stays pending.
        for (int i = 0; i < 8; ++i) {
            // Non-blocking, as connect would otherwise hold the constructor up on the very attempt
            // that finds the queue full.
            int s = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            m_fillers.push_back(s);
            int result = connect(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
            if (result != 0 && errno == EINPROGRESS) {
                pollfd p{s, POLLOUT, 0};
                // No answer within 200 ms means this connect is pending, so the queue is full and
                // the loop can stop. A connect that does complete has only taken a place, and the
                // next round tries again, up to eight times.
                if (poll(&p, 1, 200) == 0)
                    break;
            }
        }
    }
    ~FullListener() {
        for (int s : m_fillers)
            close(s);
        close(m_listener);
    }
    uint16_t Port() const { return m_port; }

private:
    int m_listener;
    uint16_t m_port;
    std::vector<int> m_fillers;
};

// The state alone is not enough before a new Connect: after Disconnect it reads Disconnected at
// once, while the worker may still be finishing.
bool WaitDisconnected(CNetClient* client) {
    return WaitUntil(
        [&] { return StateOf(client) == ConnectionState_Disconnected && !Impl(client)->m_worker; });
}

} // namespace

// The client has several base classes, and each may sit at its own offset in the object. A cast to
// a base and back must return the same address, or callbacks through that interface would work on
// the wrong memory.
TEST(NetClientObject, TheClientIsEveryPartItsCallersTakeItFor) {
    ClientPtr client(CNetClient::Create());
    CNetClientImpl* impl = Impl(client.get());
    // Each callback table of the client reaches the one object.
    EXPECT_EQ(static_cast<void*>(impl),
              static_cast<void*>(static_cast<CNetClientImpl*>(static_cast<ITcpLayerOwner_C*>(impl))));
    EXPECT_EQ(static_cast<void*>(impl),
              static_cast<void*>(static_cast<CNetClientImpl*>(static_cast<IUdpPacketFragBoardDg*>(impl))));
    EXPECT_EQ(static_cast<void*>(impl),
              static_cast<void*>(static_cast<CNetClientImpl*>(static_cast<IVizAgentDg*>(impl))));
    // The cast starts from the public CNetClient pointer and needs the run-time type to find the
    // other base.
    EXPECT_NE(dynamic_cast<IVizAgentDg*>(client.get()), nullptr);
}

// The rows run in order on one client and build on each other. Ids are judged by their low 16
// bits: 0x10000 + 50 counts as 50, which is below 100 and refused. Proxies and stubs keep separate
// sets, so both may hold 500, and the kit's own ids such as 64006 are taken from the start.
TEST(NetCoreRegistry, AttachCases) {
    ClientPtr client(CNetClient::Create());
    struct Case {
        const char* name;
        bool proxy;
        std::vector<int32_t> ids;
        const char* error;
    } cases[] = {
        {"stub 99", false, {99}, WrongId},
        {"stub 100 and 1299", false, {100, 1299}, ""},
        {"low 16 bits below 100", false, {0x10000 + 50}, WrongId},
        {"proxy 500, 501", true, {500, 501}, ""},
        {"proxy sharing 501", true, {502, 501}, Duplicate},
        {"502 stayed from the refused table", true, {502}, Duplicate},
        {"stub may share a proxy's id", false, {500}, ""},
        {"stub duplicate", false, {500}, Duplicate},
        {"kit's own ids", true, {64006}, Duplicate},
    };
    // The client keeps pointers to attached tables, so the vectors hold on to each one, refused
    // ones included, until the client has been reset further down.
    std::vector<std::unique_ptr<TableProxy>> proxies;
    std::vector<std::unique_ptr<TableStub>> stubs;
    // A refused table can leave ids behind: for {502, 501} the 502 is entered before 501 turns out
    // to be taken, so the next row finds 502 in use.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        if (c.proxy) {
            proxies.emplace_back(new TableProxy(c.ids));
            error = ExceptionText([&] { client->AttachProxy(proxies.back().get()); });
        } else {
            stubs.emplace_back(new TableStub(c.ids));
            error = ExceptionText([&] { client->AttachStub(stubs.back().get()); });
        }
        EXPECT_EQ(std::string(c.error), error);
    }
    EXPECT_EQ(Invalid, ExceptionText([&] { client->AttachProxy(nullptr); }));
    EXPECT_EQ(Invalid, ExceptionText([&] { client->AttachStub(nullptr); }));
    // Detaching a proxy that was never attached must do nothing: no exception, and its host stays
    // null.
    TableProxy never({900});
    client->DetachProxy(&never);
    EXPECT_EQ(nullptr, never.m_host);
    // Detaching frees the ids.
    client->DetachProxy(proxies[0].get());
    EXPECT_EQ(nullptr, proxies[0]->m_host);
    // The same ids as proxies[0], which would be duplicates had the detach above not given them
    // back.
    TableProxy again({500, 501});
    EXPECT_EQ("", ExceptionText([&] { client->AttachProxy(&again); }));
    // The reset comes while the attached tables are still alive, so the client can clear their
    // host pointers. stubs[1] is the {100, 1299} table, the first stub accepted; stubs[0] was the
    // refused 99.
    client.reset();
    EXPECT_EQ(nullptr, again.m_host) << "the client detaches everything when it goes";
    EXPECT_EQ(nullptr, stubs[1]->m_host);
}

TEST(NetCoreRegistry, ProxyAfterConnectIsRefusedStubIsNot) {
    KitServerPeer::Config config = PeerConfig();
    // A silent peer leaves the attempt unfinished, so the calls below meet a client that is
    // connecting. From then on a proxy or a new event sink is refused, while a stub is still
    // accepted.
    config.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    KitServerPeer peer(config);
    ClientPtr client(CNetClient::Create());
    RecordingSink sink;
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    TableProxy proxy({700});
    TableStub stub({700});
    EXPECT_EQ(AlreadyAsync, ExceptionText([&] { client->AttachProxy(&proxy); }));
    EXPECT_EQ("", ExceptionText([&] { client->AttachStub(&stub); }));
    EXPECT_EQ(AlreadyAsync, ExceptionText([&] { client->SetEventSink(nullptr); }));
    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 0;
    client->Disconnect(args);
    // The stub is declared after the client and therefore destroyed first. Detaching it by hand
    // keeps the client from holding a pointer to an object that is gone.
    client->DetachStub(&stub);
}

TEST(NetClientConnect, RefusalCases) {
    KitServerPeer::Config config = PeerConfig();
    config.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    KitServerPeer peer(config);
    const std::string unknown = "Unknown Internet address.";
    const std::string badPort = "Range of user defined port is wrong. Set port to 0(random port binding) or "
                                "check if it is overlaped.";
    struct Case {
        const char* name;
        const wchar_t* address;
        int port;
        std::vector<int> pool;
        std::string error;
    } cases[] = {
        {"default port 0", L"", 0, {}, unknown},
        {"0.0.0.0", L"0.0.0.0", -1, {}, unknown},
        {"broadcast", L"255.255.255.255", -1, {}, unknown},
        {"port 65535", L"127.0.0.1", 65535, {}, unknown},
        {"pool twice", L"127.0.0.1", -1, {3000, 3000}, badPort},
        {"pool 0", L"127.0.0.1", -1, {0}, badPort},
        {"pool -1", L"127.0.0.1", -1, {-1}, badPort},
        {"pool 70000", L"127.0.0.1", -1, {70000}, ""},
        {"spaces only mean localhost", L"   ", -1, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClientPtr client(CNetClient::Create());
        // -1 stands for the peer's own port, which is not known when the table is written. 0
        // cannot serve for that, being one of the cases itself.
        CNetConnectionParam param = Param(c.port < 0 ? peer.Port() : static_cast<uint16_t>(c.port));
        param.m_serverAddress = c.address;
        for (int port : c.pool)
            param.m_localUdpPortPool.Add(port);
        CNetClientImpl* impl = Impl(client.get());
        {
            // The client lock keeps the networker from moving the state on before it is read.
            CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
            EXPECT_EQ(c.error, ExceptionText([&] { client->Connect(param); }));
            if (c.error.empty()) {
                EXPECT_EQ(ConnectionState_Connecting, StateOf(client.get()));
            }
        }
        if (c.error.empty()) {
            if (!c.pool.empty()) {
                CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
                // A pool entry is reduced to 16 bits: 70000 - 65536 = 4464. That is why 70000 is
                // accepted, while 0 and -1 are refused.
                EXPECT_TRUE(impl->m_unusedUdpPortPool.ContainsKey(4464));
            }
            // The row with only spaces: trimming leaves an empty address, which then becomes
            // localhost.
            if (c.address[0] == L' ') {
                CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
                EXPECT_EQ(StringW(L"localhost"), impl->m_connectionParam.m_serverAddress);
            }
            DisconnectArgs args;
            args.m_gracefulDisconnectTimeoutMs = 0;
            client->Disconnect(args);
        } else {
            // A refused Connect must leave nothing behind, so no worker may exist.
            EXPECT_FALSE(impl->m_worker);
        }
    }
}

TEST(NetClientConnect, WrongStateNamesTheState) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    {
        // Holding the client lock keeps the networker from moving the state on between the two calls.
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        client->Connect(Param(peer.Port()));
        EXPECT_EQ("Wrong state(Connecting)! Disconnect() or GetServerConnectionState() may be required.",
                  ExceptionText([&] { client->Connect(Param(peer.Port())); }));
    }
    // Pumping starts only after the lock above is released, since the networker needs it to
    // complete the connect.
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    EXPECT_EQ("Wrong state(Connected)! Disconnect() or GetServerConnectionState() may be required.",
              ExceptionText([&] { client->Connect(Param(peer.Port())); }));
}

TEST(NetClientConnect, DefaultTimeoutBeforeConnectDoesNotSurviveIt) {
    KitServerPeer::Config config = PeerConfig();
    config.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetDefaultTimeoutTime(500);
    EXPECT_EQ(500u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs) << "no sink yet";
    client->SetEventSink(&sink);
    client->SetDefaultTimeoutTime(500);
    EXPECT_EQ(500u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs) << "too short with a sink";
    client->SetDefaultTimeoutTime(10000);
    EXPECT_EQ(10000u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs);
    // Connect puts the settings back to their defaults, so the 10000 set before it is lost. The
    // silent peer sends no settings of its own, which means the 60000 read below can only be the
    // default; the ping interval follows as three tenths of it.
    client->Connect(Param(peer.Port()));
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    EXPECT_EQ(60000u, Impl(client.get())->m_settings.m_defaultTimeoutTimeMs);
    EXPECT_EQ(18000, Impl(client.get())->m_requestPingAlarm.GetInterval());
}

TEST(NetClientDisconnect, GracefulRequestThenConnectAgain) {
    KitServerPeer::Config config = PeerConfig();
    // The peer leaves the closing to the client, so WaitForClose further down shows that the
    // client ended the connection itself.
    config.closeOnGracefulDisconnect = false;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    DisconnectArgs args;
    args.m_gracefulDisconnectTimeoutMs = 0;
    args.m_comment.Add(9);
    args.m_comment.Add(8);
    client->Disconnect(args);
    EXPECT_EQ(ConnectionState_Disconnected, StateOf(client.get()));
    EXPECT_EQ(0u, client->GetLocalHostID());
    Bytes arguments;
    ASSERT_TRUE(peer.WaitForRmi(0, 64006, 5000, &arguments));
    // The comment bytes 9 and 8 must arrive in the order they were added, even though the graceful
    // timeout is 0: the request goes out before the connection closes.
    EXPECT_EQ((Bytes{1, 2, 9, 8}), arguments);
    ASSERT_TRUE(peer.WaitForClose(0));
    // Disconnect again, with nothing left to end.
    client->Disconnect(args);
    client->FrameMove();
    EXPECT_EQ(0u, sink.Count(Event::ServerDisconnected)) << "the end event of a user disconnect is dropped";

    // Connecting again needs the old worker gone, not just the Disconnected state seen above.
    ASSERT_TRUE(WaitDisconnected(client.get()));
    // The sink still holds the first connect's result, so the wait is for a count above this one
    // and the check reads the last event.
    size_t before = sink.Count(Event::ConnectComplete);
    client->Connect(Param(peer.Port()));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > before; }));
    EXPECT_EQ(ErrorCode_Ok, sink.Last(Event::ConnectComplete).errorType);
    // The peer gives the second connection the next id; the first one had 2.
    EXPECT_EQ(3u, client->GetLocalHostID());
    client->Disconnect(args);
}

TEST(NetClientDisconnect, BeforeConnectAndWhileConnecting) {
    FullListener listener;
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    // Disconnect on a client that never connected must be harmless and must not create a worker.
    client->Disconnect();
    EXPECT_EQ(ConnectionState_Disconnected, StateOf(client.get()));
    EXPECT_EQ(nullptr, Impl(client.get())->GetNetWorker());
    client->Connect(Param(listener.Port()));
    // The full listener keeps the connect pending, so the worker stays in state 1 long enough to
    // be examined.
    ASSERT_TRUE(WaitUntil([&] {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        return Impl(client.get())->m_worker && Impl(client.get())->m_worker->GetState() == 1;
    }));
    {
        // The TCP layer learns it through its owner interface, from the worker's state.
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        CNetClientImpl* impl = Impl(client.get());
        // The state is read again under the lock instead of being taken from the wait above,
        // because the networker was free to run in between. The TCP layer's answer must agree with
        // whatever it is now.
        bool connecting = impl->m_worker->GetState() == CNetClientWorker::State_Connecting;
        ASSERT_NE(nullptr, impl->GetNetWorker());
        EXPECT_EQ(impl->m_worker->GetState(), impl->GetNetWorker()->GetState());
        ASSERT_NE(nullptr, impl->Get_ToServerTcp());
        EXPECT_EQ(connecting, impl->Get_ToServerTcp()->IsOwnerConnecting());
    }
    client->Disconnect();
    EXPECT_EQ(ConnectionState_Disconnected, StateOf(client.get()));
    // The TCP layer may or may not be gone at this point. Either is accepted, as long as it does
    // not still count its owner as connecting.
    EXPECT_FALSE(Impl(client.get())->Get_ToServerTcp() != nullptr &&
                 Impl(client.get())->Get_ToServerTcp()->IsOwnerConnecting());
    client->FrameMove();
    // A connect ended by the user reports nothing: no failed ConnectComplete and no disconnect
    // event.
    EXPECT_TRUE(sink.events.empty());
}

TEST(NetClientTimeout, PendingConnectTimesOut) {
    ClockOffset clock;
    FullListener listener;
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(listener.Port()));
    ASSERT_TRUE(WaitUntil([&] {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        return Impl(client.get())->m_worker && Impl(client.get())->m_worker->GetState() == 1;
    }));
    // Nothing may be reported while the connect is merely pending; only the clock step below makes
    // it fail.
    client->FrameMove();
    EXPECT_TRUE(sink.events.empty());
    // One millisecond past thirty seconds. The offset moves the time the client sees, so the test
    // does not wait that long itself.
    clock.Advance(30001);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    EXPECT_EQ(ErrorCode_TcpConnectFailure, sink.First(Event::ConnectComplete)->errorType);
    EXPECT_EQ(ETIMEDOUT, sink.First(Event::ConnectComplete)->socketError);
    ASSERT_TRUE(WaitDisconnected(client.get()));
    client->FrameMove();
    EXPECT_EQ(1u, sink.Count(Event::ConnectComplete));
}

// The same silence ends differently by stage. Before the host id it is a failed connect and
// arrives as ConnectComplete; afterwards it is a lost connection and arrives as
// ServerDisconnected, with ConnectTimeout as the detail. LocalDisconnected is the main code in
// both, as the client gives up by itself.
TEST(NetClientTimeout, SilentServerBeforeAndAfterTheHostId) {
    for (bool afterSuccess : {false, true}) {
        SCOPED_TRACE(afterSuccess);
        ClockOffset clock;
        KitServerPeer::Config config = PeerConfig();
        config.answerServerTime = false;
        if (!afterSuccess)
            config.onConnectInfo = KitServerPeer::OnConnectInfo::Silent;
        KitServerPeer peer(config);
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        client->Connect(Param(peer.Port()));
        // Waiting for message 8 makes sure the client is well into the handshake before the clock
        // jumps, so it is the server's silence that times out and not the TCP connect.
        ASSERT_TRUE(peer.WaitForMessage(0, 8));
        if (afterSuccess) {
            ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
        }
        clock.Advance(60001);
        Event::Kind kind = afterSuccess ? Event::ServerDisconnected : Event::ConnectComplete;
        size_t before = sink.Count(kind);
        ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(kind) > before; }));
        const Event& end = sink.Last(kind);
        EXPECT_EQ(ErrorCode_LocalDisconnected, end.errorType);
        if (afterSuccess) {
            EXPECT_EQ(ErrorCode_ConnectTimeout, end.detailType);
        }
        ASSERT_TRUE(WaitDisconnected(client.get()));
    }
}

TEST(NetClientTimeout, WatchdogLogsOnceAndLogsReachTheServerOnlyWhenAsked) {
    ClockOffset clock;
    KitServerPeer::Config config = PeerConfig();
    config.logToServer = true;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    // The connect-success log line came first.
    ASSERT_TRUE(peer.WaitForRmi(0, 64008));
    size_t logs = peer.CountRmi(0, 64008);
    // Just over the thirty seconds the warning speaks of. The baseline is taken after the
    // connect-success line, so one more call means the warning alone.
    clock.Advance(31000);
    ASSERT_TRUE(WaitUntil([&] { return peer.CountRmi(0, 64008) == logs + 1; }));
    {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        // The watchdog leaves -1 behind once it has fired. Later FrameMove calls do not set a time
        // again, and so the warning is not repeated.
        EXPECT_EQ(-1, Impl(client.get())->m_lastFrameMoveTime);
    }
    KitServerPeer::ClientView view = peer.Snapshot(0);
    // A call is a byte 1, then the id with its low byte first: 64008 is 0xFA08 and arrives as
    // 0x08, 0xFA. The last match is kept, because the connect-success line has the same id and
    // came earlier.
    Bytes last;
    // Other periodic calls may follow the log line.
    for (const Bytes& message : view.opened)
        if (message.size() >= 3 && message[0] == 1 && (message[1] | (message[2] << 8)) == 64008)
            last = message;
    CMessage reader;
    reader.UseInternalBuffer();
    reader.Write(last.data(), static_cast<int>(last.size()));
    // Skips the leading 1 and the two id bytes, so reading starts at the arguments.
    reader.SetReadOffset(3);
    // Starts at 9 so that the 0 expected below must have come from the message.
    uint8_t level = 9;
    StringW text;
    ASSERT_TRUE(reader.Read(level));
    ASSERT_TRUE(reader.ReadString(text));
    EXPECT_EQ(0, level);
    EXPECT_EQ(StringW(L"**WARNING** HostID : 2 CNetClient.FrameMove is not called in thirty seconds. Is this "
                      L"your intention?"),
              text);
    // The server keeps talking; the clock moves on; no second line, and FrameMove stamps no time.
    for (int i = 0; i < 3; ++i) {
        // The steps add up to 60000 ms, enough to end a silent connection, so the peer sends
        // something before each one.
        peer.SendKitMessage(0, {31});
        clock.Advance(20000);
        // Real time for the networker thread to run after the clock step; without it a repeated
        // warning might not have been sent yet when the calls are counted.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        client->FrameMove();
    }
    EXPECT_EQ(logs + 1, peer.CountRmi(0, 64008));
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    EXPECT_EQ(-1, Impl(client.get())->m_lastFrameMoveTime);
}

TEST(NetClientTimeout, NoLogLinesWithoutTheServersRequest) {
    ClockOffset clock;
    KitServerPeer::Config config = PeerConfig();
    // A log level alone must not send lines to the server; that takes the peer's logToServer
    // request, which is not set here.
    config.settings.m_logLevel = 1;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    clock.Advance(31000);
    // Waits until the watchdog has fired, since a count of zero before that would say nothing.
    ASSERT_TRUE(WaitUntil([&] {
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        return Impl(client.get())->m_lastFrameMoveTime == -1;
    }));
    EXPECT_EQ(0u, peer.CountRmi(0, 64008));
}

// Twelve rounds go three times through four states: never connected, pending at the full listener,
// handshake under way, and connected. The client is destroyed at the end of the round without a
// Disconnect, and before the sink, which is declared earlier, so the sink is still there for
// events during destruction.
TEST(NetClientLifecycle, CreateAndDestroyInEveryStateWhileTheNetworkerRuns) {
    KitServerPeer peer(PeerConfig());
    FullListener pending;
    for (int i = 0; i < 12; ++i) {
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        switch (i % 4) {
        case 0:
            break;
        case 1:
            client->Connect(Param(pending.Port()));
            break;
        case 2:
            client->Connect(Param(peer.Port()));
            break;
        case 3:
            client->Connect(Param(peer.Port()));
            ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
            break;
        }
    }
}

namespace {

// User and system CPU time the thread has used, in clock ticks (fields 14 and 15 of its stat line).
long NetworkerCpuTicks(int64_t tid) {
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The second field is the thread's name in parentheses, which may itself contain spaces or
    // parentheses, so counting starts after the last closing one. If the file cannot be read the
    // text is empty and the result is -1.
    size_t nameEnd = text.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    // Skipping the parenthesis and the space puts field 3 first. The loop then drops fields 3 to
    // 13, leaving 14 and 15 as the next two numbers.
    std::istringstream fields(text.substr(nameEnd + 2));
    std::string skipped;
    for (int field = 3; field < 14; ++field)
        fields >> skipped;
    long user = -1, system = -1;
    fields >> user >> system;
    return user < 0 || system < 0 ? -1 : user + system;
}

} // namespace

TEST(NetClientLifecycle, TheNetworkerThreadSleepsWhileNoConnectionIsOpen) {
    // A networker as the program starts it: no socket was ever registered with its reactor.
    CNetClientManager manager;
    int64_t tid = 0;
    // The id reads 0 until the thread has started, and there is no stat line to look at before
    // that.
    ASSERT_TRUE(WaitUntil([&] { return (tid = manager.GetThreadId()) != 0; }));
    const long before = NetworkerCpuTicks(tid);
    ASSERT_GE(before, 0);
    const auto start = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long used = NetworkerCpuTicks(tid) - before;
    // The elapsed time is measured because the sleep may last longer than a second. At 100 ticks a
    // second, one second gives 100 ticks and the thread must stay below 10.
    const double wallTicks = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() *
                             static_cast<double>(sysconf(_SC_CLK_TCK));
    // A spinning thread uses all of it; a waiting one next to nothing.
    EXPECT_LT(static_cast<double>(used), wallTicks / 10) << used << " of " << wallTicks << " ticks";
}

} // namespace NetClientLifecycleTests
