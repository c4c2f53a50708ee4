/*
 * Drives a real client through its connect handshake against a KitServerPeer on the loopback
 * address and checks what the user sees and what went over the wire. A test sets up the peer's
 * config, creates a client, gives it a RecordingSink before Connect, and pumps until a
 * ConnectComplete event arrives; the event, the peer's view and the client's internals are then
 * compared. Client state is shared with a networker thread, so tests that read internals can take
 * the CNetClientManager lock. SlowNameServer stalls a name lookup on demand, which lets two tests
 * show that a waiting connect leaves other clients running.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <condition_variable>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <thread>

#include "devworld/TempDir.h"
#include "netkit/Message.h"
#include "netkit/SendContext.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "transport/CryptoAesKey.h"
#include "transport/LocalIPPreserve.h"
#include "transport/Singleton.h"
#include "transport/SocketUtil.h"
#include "netkit/NetConfig.h"
#include "transport/TcpLayer_C.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::KitServerPeer;

namespace {

// Connects and pumps until the connect result arrived.
bool ConnectAndWait(CNetClient* client, RecordingSink& sink, const CNetConnectionParam& param) {
    client->Connect(param);
    // A failed connect also ends in a ConnectComplete event, so true means only that a result
    // came. Callers read errorType to learn whether it was a success.
    return PumpUntil(client, [&] { return sink.Count(Event::ConnectComplete) > 0; });
}

// Waits for the worker to be gone as well as for the state, as the two need not change together.
// It delivers no events itself, so tests that count events call FrameMove once more afterwards to
// bring out a late duplicate.
bool WaitDisconnected(CNetClient* client) {
    return WaitUntil(
        [&] { return StateOf(client) == ConnectionState_Disconnected && !Impl(client)->m_worker; });
}

// A name server that answers one name (by default "slow.example") only once the test lets it; dotted
// addresses stand for themselves and other names do not resolve.
class SlowNameServer {
public:
    static StringA Resolve(const char* name) {
        in_addr parsed{};
        if (inet_pton(AF_INET, name, &parsed) == 1)
            return StringA(name);
        std::unique_lock<std::mutex> lock(s_mutex);
        // A name other than the slow one gets an empty answer at once, which callers see as a name
        // that does not resolve.
        if (s_slowName != name)
            return StringA();
        // The request is announced before the wait, or WaitUntilAsked would see nothing until its
        // time ran out. The wait gives up the mutex, which is what lets Release take it and set
        // the flag.
        s_asked = true;
        s_changed.notify_all();
        s_changed.wait(lock, [] { return s_released; });
        return StringA(s_answer.c_str());
    }
    // Both flags are cleared before the resolver is installed, so a release left from an earlier
    // use cannot let the new lookup straight through. The resolver is not removed again here: it
    // stays in place for later connects of the process.
    static void Start(const std::string& slowName = "slow.example", const std::string& answer = "127.0.0.1") {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_slowName = slowName;
        s_answer = answer;
        s_asked = s_released = false;
        SetHostNameResolver(&Resolve);
    }
    // Returns false after ten seconds without a lookup, so a client that never asks makes the test
    // fail instead of hang.
    static bool WaitUntilAsked() {
        std::unique_lock<std::mutex> lock(s_mutex);
        return s_changed.wait_for(lock, std::chrono::seconds(10), [] { return s_asked; });
    }
    // The flag stays set until the next Start, so a second lookup of the same name, or one that
    // comes only now, is answered without waiting.
    static void Release() {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_released = true;
        s_changed.notify_all();
    }

private:
    // The state is static because the resolver is installed as a plain function without an object
    // to carry it. All of it is read and written under s_mutex.
    static inline std::mutex s_mutex;
    static inline std::condition_variable s_changed;
    static inline std::string s_slowName;
    static inline std::string s_answer;
    static inline bool s_asked = false;
    static inline bool s_released = false;
};

// The first connect of a process looks this machine's own name up; the name server keeps it waiting while a
// second client connects and has a message echoed. Exit status 0 when all of that holds, else 1 with the
// failures on the standard error: it runs as a child process of its own, where that connect is the first.
int FirstOwnAddressLookupInAFreshProcess() {
    std::string failures;
    // Failures are collected as text and the scenario goes on, so that both threads are still
    // released and joined after a failed check. The return value lets checks be chained.
    auto check = [&](bool holds, const char* what) {
        if (!holds)
            failures += std::string(what) + "\n";
        return holds;
    };
    // Has to come before a client is created. If the address had been looked up already, the first
    // connect below would have nothing to wait for and the scenario would prove nothing.
    check(CSingleton<CLocalIPPreserve>::GetState() == CSingleton<CLocalIPPreserve>::State_NotCreated,
          "the own address was looked up before the first client");
    // The zeroed buffer and the length of one less keep the name terminated even if gethostname
    // has to cut it.
    char ownName[256] = {};
    gethostname(ownName, sizeof ownName - 1);
    SlowNameServer::Start(ownName, "127.0.0.9");
    {
        KitServerPeer::Config config = PeerConfig();
        config.echo = KitServerPeer::EchoMode::Plain;
        KitServerPeer peer(config);
        RecordingSink sinkA;
        ClientPtr a(CNetClient::Create());
        a->SetEventSink(&sinkA);
        // Connect does the lookup on the calling thread and returns only after the release, so it
        // needs a thread of its own while this one goes on with the scenario.
        std::thread first([&] { a->Connect(Param(peer.Port())); });
        check(SlowNameServer::WaitUntilAsked(), "the first connect did not look the own name up");

        // On a thread of its own, from its creation on: a lookup under the lock every client shares would
        // hold this client up until the release below, and the bounded wait for it ends the scenario with a
        // failure instead.
        std::mutex mutex;
        std::condition_variable changed;
        bool done = false;
        bool echoed = false;
        std::thread second([&] {
            RecordingSink sinkB;
            ClientPtr b(CNetClient::Create());
            b->SetEventSink(&sinkB);
            // The steps are chained with short circuits: First is dereferenced only once a result
            // exists, and the message is sent only over a connection that succeeded.
            bool ok = ConnectAndWait(b.get(), sinkB, Param(peer.Port())) &&
                      sinkB.First(Event::ConnectComplete)->errorType == ErrorCode_Ok;
            HostID server = HostID_Server;
            const uint8_t payload[] = {7, 7};
            ok = ok && b->SendUserMessage(&server, 1, SendContext::Reliable, payload, 2) &&
                 PumpUntil(b.get(), [&] { return sinkB.Count(Event::UserMessage) > 0; });
            // The outcome is stored before done is set, both under the mutex, so the waiting
            // thread cannot see done without the result that belongs to it.
            std::lock_guard<std::mutex> lock(mutex);
            echoed = ok;
            done = true;
            changed.notify_all();
        });
        bool finished;
        {
            std::unique_lock<std::mutex> lock(mutex);
            finished = changed.wait_for(lock, std::chrono::seconds(30), [&] { return done; });
        }
        check(finished, "the second client was held up by the first one's lookup");
        // The release must come before the joins, because the first thread sits in the lookup
        // until then and joining it earlier would never return. It is given even when the second
        // client failed to finish.
        SlowNameServer::Release();
        first.join();
        second.join();
        // Reading echoed without the mutex is in order here, since the join has already ended the
        // thread that writes it.
        check(echoed, "the second client did not connect and exchange");

        check(PumpUntil(a.get(), [&] { return sinkA.Count(Event::ConnectComplete) > 0; }) &&
                  sinkA.First(Event::ConnectComplete)->errorType == ErrorCode_Ok,
              "the first client did not connect once its lookup ended");
        // Port 0 is part of the comparison: the preserved value is an address alone, not tied to a
        // socket's port.
        check(CLocalIPPreserve::GetPreservedLocalAddr() == AddrPort::FromText("127.0.0.9", 0),
              "the preserved address is not the name server's answer");
    }
    std::fputs(failures.c_str(), stderr);
    return failures.empty() ? 0 : 1;
}

} // namespace

TEST(NetClient, NewClientIsDisconnectedWithItsOwnProxiesAndStubs) {
    ClientPtr client(CNetClient::Create());
    CNetClientImpl* impl = Impl(client.get());
    ServerConnectionInfo info;
    // Set to true on purpose, so that the check below shows the call overwrites the field even for
    // a client that has no connection.
    info.m_serverUdpHolepunched = true;
    EXPECT_EQ(ConnectionState_Disconnected, client->GetServerConnectionState(info));
    EXPECT_FALSE(info.m_serverUdpHolepunched);
    EXPECT_EQ(0u, client->GetLocalHostID());
    EXPECT_EQ(2, impl->m_proxyList_NOCSLOCK.GetCount());
    EXPECT_EQ(2, impl->m_stubList_NOCSLOCK.GetCount());
    EXPECT_EQ(impl, static_cast<CNetCoreImpl*>(impl->m_s2cStub.m_owner));
    EXPECT_TRUE(impl->m_c2sProxy.m_ownedByKit);
    EXPECT_EQ(197015u, client->GetKitVersion());
    EXPECT_EQ(60000u, impl->m_settings.m_defaultTimeoutTimeMs);
}

// Runs the whole handshake for four pairs of key sizes. Values set only on the peer (timeout,
// flag, log request, reply bytes) must turn up in the client, and values set only on the client
// (user data, protocol, keys) must turn up at the peer, so both directions are covered.
TEST(NetClient, HandshakeExchangesKeysAndAssignsTheHostId) {
    struct Case {
        uint32_t strongBits;
        uint32_t fastBits;
    } cases[] = {{128, 1024}, {256, 0}, {128, 0}, {256, 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.strongBits << "/" << c.fastBits);
        KitServerPeer::Config config = PeerConfig();
        config.settings.m_sessionKeyBits = c.strongBits;
        config.settings.m_streamKeyBits = c.fastBits;
        config.settings.m_defaultTimeoutTimeMs = 40000;
        config.settings.m_flag16 = true;
        config.logToServer = true;
        config.connectReply = {7, 7, 1};
        KitServerPeer peer(config);
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        CNetConnectionParam param = Param(peer.Port());
        param.m_userData.Add(0x42);
        param.m_userData.Add(0x43);
        ASSERT_TRUE(ConnectAndWait(client.get(), sink, param));

        const Event* result = sink.First(Event::ConnectComplete);
        EXPECT_EQ(ErrorCode_Ok, result->errorType);
        EXPECT_EQ((Bytes{7, 7, 1}), result->bytes);
        // The first client of a new peer gets id 2. A later connection to the same peer gets 3, as
        // the reconnect test in the lifecycle tests expects.
        EXPECT_EQ(2u, client->GetLocalHostID());
        EXPECT_EQ(ConnectionState_Connected, StateOf(client.get()));

        KitServerPeer::ClientView view = peer.Snapshot(0);
        ASSERT_FALSE(view.messages.empty());
        // With encryption the opening message is 48 followed by four more bytes, while plain
        // packet mode sends the 48 alone.
        EXPECT_EQ((Bytes{48, 0x10, 0x00, 0x00, 0x40}), view.messages[0]);
        ASSERT_TRUE(view.keysRecovered);
        // The settings count bits and the recovered keys count bytes: 128 bits give 16 bytes and
        // 1024 give 128. A setting of 0 for the second key means an empty key, not a failed
        // handshake.
        EXPECT_EQ(c.strongBits / 8, view.strongKey.size());
        EXPECT_EQ(c.fastBits / 8, view.fastKey.size());
        EXPECT_EQ((Bytes{0x42, 0x43}), view.userData);
        EXPECT_EQ(TestProtocol(), view.protocolVersion);
        EXPECT_EQ(197015u, view.kitVersion);

        CNetClientImpl* impl = Impl(client.get());
        // The checks below read members the networker thread also works on, so the lock is held to
        // the end of the loop body. Being declared after the client, it is released before the
        // client is destroyed.
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        // The client's strong key is the one the server recovered.
        CCryptoAesKey recovered;
        ASSERT_TRUE(recovered.MakeKey(view.strongKey.data(), static_cast<int>(view.strongKey.size()), 16));
        // Compares the two keys by use: a block sealed with the client's key must open again with
        // the one the peer recovered. A single 16-byte block is enough, as a different key would
        // give other bytes.
        unsigned char block[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        unsigned char sealed[16], opened[16];
        ASSERT_TRUE(impl->m_toServerSessionKey.m_aesKey.EncryptBlock(block, sealed));
        ASSERT_TRUE(recovered.DecryptBlock(sealed, opened));
        EXPECT_EQ(0, memcmp(block, opened, 16));
        EXPECT_TRUE(impl->m_selfSessionKey.IsUsable());
        // 40000 comes from the peer's settings and has replaced the 60000 a new client starts
        // with.
        EXPECT_EQ(40000u, impl->m_settings.m_defaultTimeoutTimeMs);
        EXPECT_TRUE(impl->m_settings.m_flag16);
        EXPECT_TRUE(impl->m_enableLogToServer);
        // The expected interval is three tenths of the timeout: 12000 of 40000. With the default
        // of 60000 the lifecycle tests expect 18000, so changing the timeout moves this number
        // too.
        EXPECT_EQ(12000, impl->m_requestPingAlarm.GetInterval());
        EXPECT_EQ(config.instanceGuid, impl->m_serverInstanceGuid);
        ASSERT_NE(nullptr, impl->Get_ToServerTcp());
        // Nothing translates addresses on loopback, so the reported address must carry the very
        // port the client's socket is bound to.
        EXPECT_EQ(AddrPort::FromText("127.0.0.1", impl->Get_ToServerTcp()->m_localAddr.m_port),
                  impl->Get_ToServerTcp()->m_reportedAddr);
    }
}

// The maximum belongs to the process and carries over from case to case, so the order counts.
// 2000000 raises it, 1500000 then leaves it at 2000000 because a lower limit never reduces it, and
// 0xF0000000, too large for a signed 32-bit value, ends at the cap.
TEST(NetClient, ServerMessageLimitRaisesTheProcessMaximumWithinItsCap) {
    struct Case {
        uint32_t limit;
        int32_t expected;
    } cases[] = {{2000000, 2000000}, {1500000, 2000000}, {0xF0000000u, CNetConfig::MessageMaxLengthCap}};
    int32_t saved = CNetConfig::MessageMaxLength.load();
    for (const Case& c : cases) {
        KitServerPeer::Config config = PeerConfig();
        config.settings.m_messageMaxLengthA = c.limit;
        KitServerPeer peer(config);
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port())));
        EXPECT_EQ(c.expected, CNetConfig::MessageMaxLength.load()) << c.limit;
    }
    // Put back because the value outlives the test and would change the message limit for whatever
    // runs next in the process.
    CNetConfig::MessageMaxLength = saved;
}

// The expected key may be given in full or as its SHA-256 digest. The third case has the length of
// a digest but matches neither form, and must fail before the session key is sent.
TEST(NetClient, ExpectedServerKeyIsChecked) {
    struct Case {
        Bytes expected;
        bool connects;
    } cases[] = {
        {KitServerPeer::PublicKey(), true},
        {KitServerPeer::PublicKeySha256(), true},
        {Bytes(32, 0x5A), false},
    };
    for (const Case& c : cases) {
        KitServerPeer peer(PeerConfig());
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        CNetConnectionParam param = Param(peer.Port());
        param.m_expectedServerPublicKey.AddRange(c.expected.data(), static_cast<int>(c.expected.size()));
        ASSERT_TRUE(ConnectAndWait(client.get(), sink, param));
        const Event* result = sink.First(Event::ConnectComplete);
        EXPECT_EQ(c.connects ? ErrorCode_Ok : ErrorCode_EncryptionFailed, result->errorType);
        if (!c.connects) {
            EXPECT_EQ(0u, peer.CountMessages(0, 6)) << "no session key leaves for another server";
        }
    }
}

TEST(NetClient, WithNoExpectedKeyTheFirstKeyOfAServerIsPinnedAndAChangedOneRefused) {
    TestSupport::TempDir dir;
    const std::string pins = dir.File("server_keys.txt");
    // In turn on one port: the first server's key is pinned, a server with another key is refused, the
    // first key comes back, an expected key overrides the pin and replaces it, so the new key is trusted
    // without the setting and the old one refused; another name of the host pins anew.
    struct Case {
        const char* name;
        int keyPair;
        bool otherHostName;
        int expectedKeyPair; // -1: none, so the pin decides
        bool connects;
        size_t pinnedLines;
        int pinnedKeyPair; // the key kept for 127.0.0.1 afterwards
    } cases[] = {
        {"first seen", 0, false, -1, true, 1, 0},
        {"key changed", 1, false, -1, false, 1, 0},
        {"same key again", 0, false, -1, true, 1, 0},
        {"expected key wins and is kept", 1, false, 1, true, 1, 1},
        {"the replaced key is trusted without the setting", 1, false, -1, true, 1, 1},
        {"the old key is refused now", 0, false, -1, false, 1, 1},
        {"another host name", 1, true, -1, true, 2, 1},
    };
    // The first pass binds port 0 and lets the system choose; later passes reuse that number. The
    // pin is kept for host and port together, so a new port would look like an unknown server and
    // the changed key would not be noticed.
    uint16_t port = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitServerPeer::Config config = PeerConfig();
        config.keyPair = c.keyPair;
        config.port = port;
        KitServerPeer peer(config);
        port = peer.Port();
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        CNetConnectionParam param = Param(peer.Port());
        if (c.otherHostName)
            param.m_serverAddress = L"localhost";
        param.m_serverKeyPinFile = pins.c_str();
        if (c.expectedKeyPair >= 0) {
            Bytes expected = KitServerPeer::PublicKey(c.expectedKeyPair);
            param.m_expectedServerPublicKey.AddRange(expected.data(), static_cast<int>(expected.size()));
        }
        ASSERT_TRUE(ConnectAndWait(client.get(), sink, param));
        const Event* result = sink.First(Event::ConnectComplete);
        const std::string server = "127.0.0.1:" + std::to_string(peer.Port());
        if (c.connects) {
            EXPECT_EQ(ErrorCode_Ok, result->errorType);
        } else {
            EXPECT_EQ(ErrorCode_EncryptionFailed, result->errorType);
            EXPECT_NE(std::string::npos,
                      result->comment.find("The server " + server + " shows another public key"))
                << result->comment;
            // The refusal says how to accept a real change, with the digest to name.
            EXPECT_NE(std::string::npos, result->comment.find("expected key in the client's settings"));
            EXPECT_NE(std::string::npos, result->comment.find(KitServerPeer::PublicKeySha256Hex(c.keyPair)))
                << result->comment;
            EXPECT_EQ(0u, peer.CountMessages(0, 6)) << "no session key leaves for a changed server";
        }

        const std::string contents = TestSupport::TempDir::Read(pins);
        EXPECT_EQ(c.pinnedLines, static_cast<size_t>(std::count(contents.begin(), contents.end(), '\n')));
        // The newline is part of the search, so the digest has to end the line. After a refusal
        // this also shows that the stranger's key was not written.
        EXPECT_NE(std::string::npos, contents.find("127.0.0.1 " + std::to_string(port) + " " +
                                                   KitServerPeer::PublicKeySha256Hex(c.pinnedKeyPair) + "\n"))
            << contents;
        struct stat info {};
        ASSERT_EQ(0, stat(pins.c_str(), &info));
        // The mask leaves only the permission bits. Read and write for the owner alone must hold
        // after each pass, so a rewrite of the file may not loosen them.
        EXPECT_EQ(0600u, info.st_mode & 0777u);
    }
    const std::string all = TestSupport::TempDir::Read(pins);
    EXPECT_NE(std::string::npos, all.find("\nlocalhost " + std::to_string(port) + " "));
}

TEST(NetClient, AnUnwritablePinFileRefusesTheServerItCannotRecord) {
    TestSupport::TempDir dir;
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    CNetConnectionParam param = Param(peer.Port());
    // The parent folder does not exist, so the pin cannot be written. The client then refuses the
    // server rather than go on with a key it could not record, since a later change of that key
    // would pass unnoticed.
    const std::string pins = dir.File("missing-folder/server_keys.txt");
    param.m_serverKeyPinFile = pins.c_str();
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, param));
    const Event* result = sink.First(Event::ConnectComplete);
    EXPECT_EQ(ErrorCode_EncryptionFailed, result->errorType);
    EXPECT_NE(std::string::npos, result->comment.find("127.0.0.1:" + std::to_string(peer.Port())))
        << result->comment;
    EXPECT_EQ(0u, peer.CountMessages(0, 6));
}

// The cases fail at different stages: onKey picks the peer's answer to the first message, onInfo
// its answer once the key exchange is done. Whatever the stage, the user must get one
// ConnectComplete with the right code, and the client must end up Disconnected without a host id.
TEST(NetClient, HandshakeFailuresGiveOneConnectFailure) {
    using K = KitServerPeer::OnKeyRequest;
    using C = KitServerPeer::OnConnectInfo;
    struct Case {
        const char* name;
        K onKey;
        C onInfo;
        bool badKey;
        bool wrongProtocol;
        int errorType;
        Bytes reply;
        const char* comment;
    } cases[] = {
        {"timed out", K::SendConnectTimedOut, C::Accept, false, false, ErrorCode_ConnectTimeout, {}, ""},
        {"mismatch", K::SendProtocolMismatch, C::Accept, false, false, ErrorCode_ProtocolMismatch, {}, ""},
        {"denied", K::SendDenied, C::Accept, false, false, ErrorCode_ConnectionDenied, {5, 6}, ""},
        {"trailing byte",
         K::SendServerKeyWithTrailingByte,
         C::Accept,
         false,
         false,
         ErrorCode_ProtocolMismatch,
         {},
         ""},
        {"cut key", K::SendServerKeyCut, C::Accept, false, false, ErrorCode_ProtocolMismatch, {}, ""},
        {"over-long key",
         K::SendServerKeyOverlong,
         C::Accept,
         false,
         false,
         ErrorCode_ProtocolMismatch,
         {},
         ""},
        {"bad key", K::SendServerKey, C::Accept, true, false, ErrorCode_EncryptionFailed, {}, ""},
        {"wrong protocol", K::SendServerKey, C::Accept, false, true, ErrorCode_ProtocolMismatch, {}, ""},
        {"denied late", K::SendServerKey, C::Deny, false, false, ErrorCode_ConnectionDenied, {5, 6}, ""},
        {"bad success",
         K::SendServerKey,
         C::AcceptMalformed,
         false,
         false,
         ErrorCode_InvalidPacketFormat,
         {},
         "Bad format in NotifyServerConnectSuccess"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitServerPeer::Config config = PeerConfig();
        config.onKeyRequest = c.onKey;
        config.onConnectInfo = c.onInfo;
        config.deniedReply = {5, 6};
        // The replaced bytes are ones the client cannot make a session key from, so the attempt
        // breaks off on the client's side and not by a message from the peer.
        if (c.badKey) {
            config.replacePublicKey = true;
            config.publicKey = {0x30, 0x03, 0x02, 0x01, 0x00};
        }
        // Flipping one bit guarantees a version that differs from the client's, whatever the test
        // protocol is. The key exchange itself still succeeds in this case.
        if (c.wrongProtocol)
            config.protocolVersion.Data1 ^= 1;
        KitServerPeer peer(config);
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port())));
        ASSERT_TRUE(WaitDisconnected(client.get()));
        // The extra FrameMove comes after the worker has gone, so a second failure event still
        // waiting would be delivered now and spoil the count of one.
        client->FrameMove();
        EXPECT_EQ(1u, sink.Count(Event::ConnectComplete));
        const Event* result = sink.First(Event::ConnectComplete);
        EXPECT_EQ(c.errorType, result->errorType);
        EXPECT_EQ(1u, result->remote);
        EXPECT_EQ(c.reply, result->bytes);
        EXPECT_EQ(std::string(c.comment), result->comment);
        EXPECT_EQ(0u, client->GetLocalHostID());
        // In these four cases the server key was not accepted, so message 6 must not have left the
        // client. The wrong protocol, late denial and malformed success cases get past that point
        // and are left out.
        if (c.onKey == K::SendServerKeyWithTrailingByte || c.onKey == K::SendServerKeyCut ||
            c.onKey == K::SendServerKeyOverlong || c.badKey) {
            EXPECT_EQ(0u, peer.CountMessages(0, 6));
        }
        // An unusable key is reported twice in different ways: an Exception event that names the
        // cause, and the ConnectComplete with EncryptionFailed checked above.
        if (c.badKey) {
            const Event* exception = sink.First(Event::Exception);
            ASSERT_NE(nullptr, exception);
            EXPECT_EQ("Failed to create SessionKey", exception->comment);
        }
    }
}

TEST(NetClient, ReplyOfADeniedConnectOutOfRangeIsEmpty) {
    KitServerPeer::Config config = PeerConfig();
    config.onKeyRequest = KitServerPeer::OnKeyRequest::Silent;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    // The client's first message shows that the connection is up, so the hand-made reply below
    // reaches a client that is waiting for an answer. The peer is silent and sends none of its
    // own.
    ASSERT_TRUE(peer.WaitForMessage(0, 48));
    CMessage denied;
    denied.UseInternalBuffer();
    denied.Write(static_cast<uint8_t>(10));
    // Announces a reply one byte longer than the current maximum, though just one byte follows.
    // The client must still report the denial, but with an empty reply instead of reading by that
    // length.
    denied.WriteScalar(static_cast<int64_t>(CNetConfig::MessageMaxLength.load()) + 1);
    denied.Write(static_cast<uint8_t>(1));
    peer.SendKitMessage(0, Bytes(denied.GetData(), denied.GetData() + denied.GetLength()));
    // A second failure of the same attempt posts nothing more.
    peer.SendKitMessage(0, {4});
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
    ASSERT_TRUE(WaitDisconnected(client.get()));
    client->FrameMove();
    ASSERT_EQ(1u, sink.Count(Event::ConnectComplete));
    EXPECT_EQ(ErrorCode_ConnectionDenied, sink.First(Event::ConnectComplete)->errorType);
    EXPECT_TRUE(sink.First(Event::ConnectComplete)->bytes.empty());
}

TEST(NetClient, SecondFailureOfAnAttemptPostsNothing) {
    KitServerPeer::Config config = PeerConfig();
    config.onKeyRequest = KitServerPeer::OnKeyRequest::SendProtocolMismatch;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    client->Connect(Param(peer.Port()));
    ASSERT_TRUE(peer.WaitForMessage(0, 48));
    // The peer has been set to answer with a mismatch already, so this message is a second failure
    // for the same attempt. Depending on timing it may also find the connection ended, and the
    // result must be one event either way.
    peer.SendKitMessage(0, {4});
    ASSERT_TRUE(WaitDisconnected(client.get()));
    client->FrameMove();
    ASSERT_EQ(1u, sink.Count(Event::ConnectComplete));
    EXPECT_EQ(ErrorCode_ProtocolMismatch, sink.First(Event::ConnectComplete)->errorType);
}

TEST(NetClient, PlainPacketModeHasNoKeysAndFixedFrames) {
    // The true argument puts the peer in plain packet mode and the one given to Param does the
    // same for the client; both sides have to agree.
    KitServerPeer peer(PeerConfig(true));
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port(), true)));
    EXPECT_EQ(ErrorCode_Ok, sink.First(Event::ConnectComplete)->errorType);
    EXPECT_EQ(2u, client->GetLocalHostID());
    KitServerPeer::ClientView view = peer.Snapshot(0);
    ASSERT_GE(view.messages.size(), 2u);
    EXPECT_EQ((Bytes{48}), view.messages[0]);
    // Message 6 is still sent, so the order of the handshake is the same, but it consists of its
    // id alone because there is no session key to carry.
    EXPECT_EQ((Bytes{6}), view.messages[1]);
    // Checks the peer's own framing helper: six bytes come first and the payload follows
    // unchanged, 0x30 being the 48 passed in.
    EXPECT_EQ((Bytes{0x09, 0x09, 0x01, 0x00, 0x00, 0x00, 0x30}), KitServerPeer::Frame({48}, true));
    EXPECT_FALSE(Impl(client.get())->m_toServerSessionKey.IsUsable());
}

// Without encryption the server key message has nothing to carry, so even one byte after it counts
// as a protocol mismatch. The client answers with no message 6.
TEST(NetClient, PlainPacketServerKeyMustBeEmpty) {
    KitServerPeer::Config config = PeerConfig(true);
    config.onKeyRequest = KitServerPeer::OnKeyRequest::SendServerKeyWithTrailingByte;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port(), true)));
    EXPECT_EQ(ErrorCode_ProtocolMismatch, sink.First(Event::ConnectComplete)->errorType);
    EXPECT_EQ(0u, peer.CountMessages(0, 6));
}

TEST(NetClient, ServerClosingGivesOneDisconnectEvent) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port())));
    peer.Close(0);
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerDisconnected) > 0; }));
    ASSERT_TRUE(WaitDisconnected(client.get()));
    // One more FrameMove after the worker has ended, to show that the closed connection is not
    // reported a second time.
    client->FrameMove();
    ASSERT_EQ(1u, sink.Count(Event::ServerDisconnected));
    const Event* event = sink.First(Event::ServerDisconnected);
    EXPECT_EQ(ErrorCode_RemoteDisconnected, event->errorType);
    EXPECT_EQ(ErrorCode_TcpConnectFailure, event->detailType);
}

TEST(NetClient, BrokenStreamReportsThenDisconnects) {
    KitServerPeer peer(PeerConfig());
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port())));
    // A frame whose compact length is negative.
    peer.SendRaw(0, {0x13, 0x57, 0x01, 0x80});
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ServerDisconnected) > 0; }));
    const Event* error = sink.First(Event::Error);
    ASSERT_NE(nullptr, error);
    EXPECT_EQ("Received stream from TCP server became inconsistent!", error->comment);
    // Both pointers lie inside sink.events, so the differences are positions in the order of
    // arrival. That works only because nothing is pumped between the two lookups; a growing vector
    // could move its elements.
    EXPECT_LT(error - sink.events.data(), sink.First(Event::ServerDisconnected) - sink.events.data());
    EXPECT_EQ(ErrorCode_RemoteDisconnected, sink.First(Event::ServerDisconnected)->errorType);
}

TEST(NetClient, ClosedPortFailsAtOnceWithConnectionRefused) {
    // Binds port 0 so that the system picks a free port, reads the number back, and closes the
    // socket again. Nothing listens there afterwards, so the system refuses a connect at once and
    // no timeout is involved.
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    uint16_t port = ntohs(address.sin_port);
    close(listener);

    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(port)));
    const Event* result = sink.First(Event::ConnectComplete);
    EXPECT_EQ(ErrorCode_TcpConnectFailure, result->errorType);
    EXPECT_EQ(ECONNREFUSED, result->socketError);
    ASSERT_TRUE(WaitDisconnected(client.get()));
    client->FrameMove();
    EXPECT_EQ(1u, sink.Count(Event::ConnectComplete));
}

TEST(NetClient, AServerNameThatDoesNotResolveFailsTheConnect) {
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    CNetConnectionParam param = Param(9000);
    // The .invalid ending is reserved for names that never resolve. SlowNameServer, if still
    // installed, gives an empty answer for it as well, so the test does not depend on which
    // resolver is active.
    param.m_serverAddress = L"no-such-host.invalid";
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, param));
    const Event* result = sink.First(Event::ConnectComplete);
    EXPECT_EQ(ErrorCode_TcpConnectFailure, result->errorType);
    EXPECT_EQ(EADDRNOTAVAIL, result->socketError);
    ASSERT_TRUE(WaitDisconnected(client.get()));
}

TEST(NetClient, UserMessagesEchoBack) {
    KitServerPeer::Config config = PeerConfig();
    config.echo = KitServerPeer::EchoMode::Plain;
    KitServerPeer peer(config);
    RecordingSink sink;
    ClientPtr client(CNetClient::Create());
    client->SetEventSink(&sink);
    ASSERT_TRUE(ConnectAndWait(client.get(), sink, Param(peer.Port())));
    HostID server = HostID_Server;
    const uint8_t payload[] = {1, 2, 3, 4};
    ASSERT_TRUE(client->SendUserMessage(&server, 1, SendContext::Reliable, payload, 4));
    ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::UserMessage) > 0; }));
    EXPECT_EQ((Bytes{1, 2, 3, 4}), sink.First(Event::UserMessage)->bytes);
    // The echo comes from the server, whose host id is 1.
    EXPECT_EQ(1u, sink.First(Event::UserMessage)->remote);
}

// The server's name is looked up by the connecting caller before the lock every client shares: while the
// name server keeps one connect waiting, the lock is free and another connection carries its messages.
TEST(NetClient, ASlowServerNameHoldsUpOnlyItsOwnConnect) {
    KitServerPeer::Config config = PeerConfig();
    config.echo = KitServerPeer::EchoMode::Plain;
    KitServerPeer peer(config);
    RecordingSink sinkA;
    ClientPtr a(CNetClient::Create());
    a->SetEventSink(&sinkA);
    // The first client is fully connected before the slow name server is installed, so only the
    // second one can meet it.
    ASSERT_TRUE(ConnectAndWait(a.get(), sinkA, Param(peer.Port())));

    SlowNameServer::Start();
    RecordingSink sinkB;
    ClientPtr b(CNetClient::Create());
    b->SetEventSink(&sinkB);
    CNetConnectionParam param = Param(peer.Port());
    // The spaces are there to be trimmed before the lookup: Resolve compares the whole name, so an
    // untrimmed one would not match and WaitUntilAsked would run out.
    param.m_serverAddress = L" slow.example ";
    std::thread connecting([&] { b->Connect(param); });
    const bool asked = SlowNameServer::WaitUntilAsked();
    // The networker takes the lock for a moment every millisecond; a lookup under it would keep it.
    const bool lockFree = asked && WaitUntil([] {
                              // TryLock gives up at once instead of blocking, so a lock held
                              // during the lookup shows as a failed wait and not as a stuck test.
                              if (!CNetClientManager::GetCriticalSection().TryLock())
                                  return false;
                              CNetClientManager::GetCriticalSection().Unlock();
                              return true;
                          });
    bool echoed = false;
    // Skipped when the lock is not free, since a call that needs it would wait for the release
    // this same thread has yet to give.
    if (lockFree) {
        HostID server = HostID_Server;
        const uint8_t payload[] = {7, 7};
        echoed = a->SendUserMessage(&server, 1, SendContext::Reliable, payload, 2) &&
                 PumpUntil(a.get(), [&] { return sinkA.Count(Event::UserMessage) > 0; });
    }
    // The release and the join come before the checks. An assertion that left the test earlier
    // would destroy a thread still joinable, which ends the whole program.
    SlowNameServer::Release();
    connecting.join();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(lockFree) << "the lookup held the lock every client shares";
    EXPECT_TRUE(echoed);

    ASSERT_TRUE(PumpUntil(b.get(), [&] { return sinkB.Count(Event::ConnectComplete) > 0; }));
    EXPECT_EQ(ErrorCode_Ok, sinkB.First(Event::ConnectComplete)->errorType);
    EXPECT_STREQ(L"slow.example", Impl(b.get())->m_connectionParam.m_serverAddress.GetString());
}

// This machine's own address is looked up once per process, by the first connecting caller before the lock
// every client shares, so a slow name server holds up that connect only. A re-executed child of the test
// program runs it, so that the connect really is the process's first.
TEST(NetClient, TheFirstLookupOfTheOwnAddressHoldsUpOnlyItsOwnConnect) {
    // In this style the child starts the test program anew instead of carrying on from a copy of
    // the parent, so singletons made by earlier tests do not exist in it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // _Exit passes the result on as the exit status and skips static destructors and exit
    // handlers, so tearing down the process cannot change the outcome.
    EXPECT_EXIT(std::_Exit(FirstOwnAddressLookupInAFreshProcess()), testing::ExitedWithCode(0), "");
}
