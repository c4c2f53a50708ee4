#include <gtest/gtest.h>

#include "client/FallbackableUdpLayer_C.h"
#include "netkit/Message.h"
#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/netkit/client/OfflineClient.h"
#include "transport/FragHeader.h"
#include "transport/Kqueue_Reactor.h"
#include "transport/SendFragRefs.h"
#include "transport/SendParams.h"
#include "transport/TcpLayer_C.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpSocket_C.h"

using namespace Netkit;
using namespace KitClientTest;

namespace {

CReceivedMessage Received(const Bytes& bytes, HostID sender) {
    CReceivedMessage received;
    received.m_unsafeMessage.UseInternalBuffer();
    if (!bytes.empty())
        received.m_unsafeMessage.Write(bytes.data(), static_cast<int>(bytes.size()));
    received.m_remoteHostID = sender;
    return received;
}

// A kit message of the given type whose body is the fields in order, each in its wire form.
struct Scalar {
    int64_t value;
};
void Put(CMessage& message, Scalar scalar) {
    message.WriteScalar(scalar.value);
}
void Put(CMessage& message, const Bytes& raw) {
    message.Write(raw.data(), static_cast<int>(raw.size()));
}
template <typename T> void Put(CMessage& message, const T& field) {
    message.Write(field);
}
template <typename... Fields> Bytes KitMessage(uint8_t type, const Fields&... fields) {
    CMessage message;
    message.UseInternalBuffer();
    message.Write(type);
    (Put(message, fields), ...);
    return Bytes(message.GetData(), message.GetData() + message.GetLength());
}

// A client without a connection whose dispatch is called directly, under the client lock.
class DispatchFixture : public testing::Test {
protected:
    void SetUp() override {
        m_client.reset(CNetClient::Create());
        m_client->SetEventSink(&m_sink);
    }
    CNetClientImpl* Client() { return Impl(m_client.get()); }

    ClientPtr m_client;
    RecordingSink m_sink;
};

} // namespace

TEST_F(DispatchFixture, DispatchCases) {
    const std::string consumption = "ProcessMessage_DodozIzoLayer위치에서 MessageType:";
    struct Case {
        const char* name;
        Bytes message;
        HostID sender;
        bool handled;
        int readOffsetAfter; // -1: the end
        std::string error;
        int queuedKind; // -1: none
    } cases[] = {
        {"4 from a peer: no handler, no body", {4}, 5, true, -1, "", -1},
        {"11 from a peer with a body", {11, 1, 2, 3}, 5, true, 1, consumption + "11", -1},
        {"31 empty", {31}, 1, true, -1, "", -1},
        {"31 with a trailing byte", {31, 0}, 1, true, 1, consumption + "31", -1},
        {"49 empty", {49}, 1, true, -1, "", -1},
        {"44 is no kit message", {44, 1}, 1, false, 0, "", -1},
        {"0 is no kit message", {0}, 1, false, 0, "", -1},
        {"-1 is no kit message", {0xFF}, 1, false, 0, "", -1},
        {"sender 0 is dropped", {2, 1}, 0, false, 0, "", -1},
        {"6 is only sent", {6}, 1, false, 0, "", -1},
        {"empty message", {}, 1, false, 0, "", -1},
        {"user message", {2, 9, 9}, 1, true, -1, "", FinalUserWorkItemType_UserMessage},
        {"entity replication", {3, 9}, 1, true, -1, "", FinalUserWorkItemType_Hla},
        {"application remote call", {1, 0xE8, 0x03, 7}, 1, true, -1, "", FinalUserWorkItemType_Rmi},
        {"kit remote call from the server", {1, 0x19, 0xF6}, 1, true, -1, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
        Client()->m_finalUserWorkItemList.RemoveAll();
        CReceivedMessage received = Received(c.message, c.sender);
        EXPECT_EQ(c.handled, Client()->ProcessMessage_DodozIzoLayer(nullptr, nullptr, received));
        if (!c.message.empty()) {
            int expected = c.readOffsetAfter < 0 ? static_cast<int>(c.message.size()) : c.readOffsetAfter;
            if (c.error.empty()) {
                EXPECT_EQ(expected, received.m_unsafeMessage.GetReadOffset());
            }
        }
        int64_t queued = Client()->m_finalUserWorkItemList.GetCount();
        if (c.error.empty() && c.queuedKind < 0) {
            EXPECT_EQ(0, queued);
        } else if (c.queuedKind >= 0) {
            ASSERT_EQ(1, queued);
            const CFinalUserWorkItem& item = Client()->m_finalUserWorkItemList.GetHead();
            EXPECT_EQ(c.queuedKind, item.m_type);
            if (c.queuedKind == FinalUserWorkItemType_Rmi) {
                EXPECT_EQ(0, item.m_receivedMessage.m_unsafeMessage.GetReadOffset());
                EXPECT_EQ(3, item.m_receivedMessage.m_unsafeMessage.GetLength());
            }
        } else {
            ASSERT_EQ(1, queued);
            const CFinalUserWorkItem& item = Client()->m_finalUserWorkItemList.GetHead();
            EXPECT_EQ(LocalEventType_Error, item.m_event.m_type);
            ASSERT_TRUE(item.m_event.m_errorInfo);
            EXPECT_EQ(ErrorCode_InvalidPacketFormat, item.m_event.m_errorInfo->m_errorType);
            EXPECT_EQ(c.error, StringW2A(item.m_event.m_errorInfo->m_comment.GetString()).GetString());
            EXPECT_EQ(static_cast<int>(c.message.size()),
                      item.m_event.m_errorInfo->m_lastReceivedMessage.GetCount());
            EXPECT_EQ(c.sender, item.m_event.m_remoteHostID);
        }
    }
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    Client()->m_finalUserWorkItemList.RemoveAll();
}

// The types of the server UDP path are held to the dispatcher's read check like every other: a handler
// reads its whole body, a byte more is reported as that type's bad format, and a body no handler ran for
// is reported too.
TEST(KitMessageDispatch, UdpPathTypesReportWhatTheirHandlerLeftUnread) {
    const AddrPort peerAddr = AddrPort::FromText("127.0.0.1", 7001);
    const AddrPort seen = AddrPort::FromText("10.0.0.1", 9);
    const HostID peer = 7;
    const int64_t clock = 1;
    // A message the receiver takes without a word: type 31, in a stream frame for the reliable stream.
    const Bytes framed31 = TestSupport::KitServerPeer::Frame({31}, false);
    const Scalar framedLength{static_cast<int64_t>(framed31.size())};
    ByteArray bare31;
    bare31.Add(31);
    struct Case {
        const char* name;
        Bytes message;
        HostID sender;
        bool wholeBodyRead;
    } cases[] = {
        {"12", KitMessage(12, Guid{}), HostID_Server, true},
        {"14", KitMessage(14, Guid{}, seen), HostID_Server, true},
        {"16", KitMessage(16, Guid{}), HostID_Server, true},
        {"18", KitMessage(18, Guid{}, seen, peer), HostID_Server, true},
        {"20, an ack", KitMessage(20, uint8_t{2}, uint32_t{0}, uint8_t{0}), peer, true},
        {"25", KitMessage(25, peer, uint32_t{0}, framedLength, framed31), HostID_Server, true},
        {"26", KitMessage(26, peer, Scalar{1}, uint8_t{31}), HostID_Server, true},
        {"27", KitMessage(27, peer, uint32_t{0}, framedLength, framed31), HostID_Server, true},
        {"30", KitMessage(30, clock, clock), HostID_Server, true},
        {"32 off the peer's socket: no handler runs", KitMessage(32, peer, Guid{}, Guid{}, peerAddr), peer,
         false},
        {"33 off the peer's socket: no handler runs",
         KitMessage(33, Guid{}, peer, peerAddr, peerAddr, peerAddr), peer, false},
        {"34", KitMessage(34, clock), peer, true},
        {"35", KitMessage(35, clock), peer, true},
        {"36", KitMessage(36, uint8_t{1}, Scalar{0}, Scalar{1}, peer, Scalar{1}, uint8_t{31}), HostID_Server,
         true},
        {"37", KitMessage(37, bare31), peer, true},
        {"41", KitMessage(41), peer, true},
        {"42", KitMessage(42, uint64_t{5000}), peer, true},
        {"50", KitMessage(50, clock), peer, true},
        {"51", KitMessage(51, clock), peer, true},
        {"12 from a peer: no handler runs", KitMessage(12, Guid{}), peer, false},
        {"30 from a peer without a body", KitMessage(30), peer, true},
    };
    for (const Case& c : cases) {
        for (bool extraByte : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (extraByte ? " with a byte more" : ""));
            OfflineClient client;
            client.AddPeer(peer, false)->m_P2PRecvAddr = peerAddr;
            Bytes message = c.message;
            if (extraByte)
                message.push_back(0xAB);
            {
                CriticalSectionLock lock(client.GetCriticalSection());
                CReceivedMessage received = Received(message, c.sender);
                received.m_remoteUdpAddr = peerAddr;
                EXPECT_TRUE(client.ProcessMessage_DodozIzoLayer(nullptr, nullptr, received));
            }
            std::vector<std::string> reports;
            int reportedLength = 0;
            for (const CFinalUserWorkItem& item : client.TakeItems()) {
                const ErrorInfo* info = item.m_event.m_errorInfo.get();
                if (item.m_event.m_type == LocalEventType_Error && info != nullptr &&
                    info->m_errorType == ErrorCode_InvalidPacketFormat) {
                    reports.push_back(StringW2A(info->m_comment.GetString()).GetString());
                    reportedLength = info->m_lastReceivedMessage.GetCount();
                }
            }
            if (c.wholeBodyRead && !extraByte) {
                EXPECT_TRUE(reports.empty()) << reports.front();
                continue;
            }
            ASSERT_EQ(1u, reports.size());
            EXPECT_EQ("ProcessMessage_DodozIzoLayer위치에서 MessageType:" + std::to_string(message[0]),
                      reports[0]);
            EXPECT_EQ(static_cast<int>(message.size()), reportedLength);
        }
    }
}

TEST_F(DispatchFixture, UdpExtractionStampsSenders) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    CNetClientImpl* client = Client();
    client->m_ToServerUdp_fallbackable =
        RefCount<CFallbackableUdpLayer_C>(new CFallbackableUdpLayer_C(client));
    const AddrPort server = AddrPort::FromText("127.0.0.1", 7000);
    client->m_ToServerUdp_fallbackable->m_serverAddr = server;

    Bytes stream;
    for (const Bytes& payload : {Bytes{2, 1}, Bytes{2, 2, 2}, Bytes{31}}) {
        Bytes frame = TestSupport::KitServerPeer::Frame(payload, false);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    struct Case {
        AddrPort sender;
        HostID host;
        uint32_t receiveCount;
    } cases[] = {
        {server, HostID_Server, 3},
        {AddrPort::FromText("127.0.0.1", 7001), HostID_None, 3},
        {AddrPort::FromText("10.1.2.3", 7000), HostID_None, 3},
    };
    for (const Case& c : cases) {
        CReceivedMessageList out;
        uint32_t errorType = 99;
        client->ExtractMessageFromUdpRecvQueue(stream.data(), static_cast<int32_t>(stream.size()), c.sender,
                                               out, errorType);
        EXPECT_EQ(0u, errorType);
        ASSERT_EQ(3, out.GetCount());
        for (int64_t i = 0; i < out.GetCount(); ++i) {
            EXPECT_EQ(c.host, out[i].m_remoteHostID);
            EXPECT_EQ(c.sender, out[i].m_remoteUdpAddr);
        }
        EXPECT_EQ(c.receiveCount, client->m_ToServerUdp_fallbackable->m_udpReceiveCount);
    }
    // A plain-packet connection still reads the short frames its peers' sockets write, and plain frames too.
    client->m_plainPacketMode = true;
    Bytes plainStream;
    for (const Bytes& payload : {Bytes{2, 1}, Bytes{31}}) {
        Bytes frame = TestSupport::KitServerPeer::Frame(payload, true);
        plainStream.insert(plainStream.end(), frame.begin(), frame.end());
    }
    for (const Bytes* datagram : {&stream, &plainStream}) {
        CReceivedMessageList out;
        uint32_t errorType = 99;
        client->ExtractMessageFromUdpRecvQueue(datagram->data(), static_cast<int32_t>(datagram->size()),
                                               server, out, errorType);
        EXPECT_EQ(0u, errorType);
        EXPECT_EQ(datagram == &stream ? 3 : 2, out.GetCount());
    }
    client->m_plainPacketMode = false;

    // A datagram that does not parse is dropped with a warning.
    Bytes broken = {0x13, 0x57, 0x01, 0x80};
    CReceivedMessageList out;
    uint32_t errorType = 0;
    client->ExtractMessageFromUdpRecvQueue(broken.data(), 4, server, out, errorType);
    EXPECT_EQ(0, out.GetCount());
    EXPECT_NE(0u, errorType);
    ASSERT_EQ(1, client->m_finalUserWorkItemList.GetCount());
    EXPECT_EQ(LocalEventType_Warning, client->m_finalUserWorkItemList.GetHead().m_event.m_type);
    client->m_finalUserWorkItemList.RemoveAll();
    client->m_ToServerUdp_fallbackable.Reset();
}

TEST_F(DispatchFixture, TcpExtractionKeepsAHalfMessage) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    CNetClientImpl* client = Client();
    CTcpLayer_C* tcp = new CTcpLayer_C(client);
    client->m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);
    Bytes first = TestSupport::KitServerPeer::Frame({2, 1, 2, 3}, false);
    Bytes second = TestSupport::KitServerPeer::Frame({2, 4, 5, 6}, false);
    tcp->GetRecvStream().PushBack(first.data(), static_cast<int>(first.size()));
    tcp->GetRecvStream().PushBack(second.data(), 4);
    CReceivedMessageList out;
    client->ExtractMessagesFromTcpStream(out);
    ASSERT_EQ(1, out.GetCount());
    EXPECT_EQ(HostID_Server, out[0].m_remoteHostID);
    EXPECT_EQ(AddrPort::NotSet, out[0].m_remoteUdpAddr);
    EXPECT_EQ(4, tcp->GetRecvStream().GetLength());
    tcp->GetRecvStream().PushBack(second.data() + 4, static_cast<int>(second.size()) - 4);
    client->ExtractMessagesFromTcpStream(out);
    ASSERT_EQ(1, out.GetCount());
    ASSERT_EQ(4, out[0].m_unsafeMessage.GetLength());
    EXPECT_EQ(6, out[0].m_unsafeMessage.GetData()[3]);
    // InduceDisconnect without a TCP layer does nothing.
    client->m_ToServerTcp.Reset();
    client->InduceDisconnect();
}

TEST_F(DispatchFixture, FallbackableLayerUsesTcpUntilRealUdpIsOn) {
    CriticalSectionLock lock(CNetClientManager::GetCriticalSection());
    CNetClientImpl* client = Client();
    CTcpLayer_C* tcp = new CTcpLayer_C(client);
    client->m_ToServerTcp = RefCount<IHasAsyncIo>(tcp);
    CFallbackableUdpLayer_C layer(client);
    CMessage message;
    message.UseInternalBuffer();
    message.Write(static_cast<uint8_t>(29));
    CSendFragRefs fragments(message);
    SendParams params;
    params.m_reliability = 0;
    EXPECT_TRUE(layer.Send(3, fragments, params));
    EXPECT_EQ(5, tcp->GetSendQueue().GetTotal()) << "13 57 01 01 1D";

    layer.SetRealUdpEnabled(true);
    int64_t firstEnable = layer.m_realUdpEnabledTime;
    layer.SetRealUdpEnabled(true);
    EXPECT_EQ(firstEnable, layer.m_realUdpEnabledTime);
    // Real UDP on but no socket: still TCP.
    EXPECT_TRUE(layer.Send(3, fragments, params));
    EXPECT_EQ(10, tcp->GetSendQueue().GetTotal());

    CKqueue_Reactor idle;
    client->m_reactor = &idle;
    CUdpSocket_C* udp = new CUdpSocket_C(client, nullptr);
    client->m_toServerUdpSocket = RefCount<IHasAsyncIo>(udp);
    ASSERT_TRUE(udp->CreateSocket(AddrPort::FromText("127.0.0.1", 0)));
    client->m_localHostID = 5;
    layer.m_serverAddr = AddrPort::FromText("127.0.0.1", 9);
    EXPECT_TRUE(layer.Send(3, fragments, params));
    EXPECT_EQ(10, tcp->GetSendQueue().GetTotal());
    EXPECT_EQ(1u, client->m_udpSendCountSinceReport);
    EXPECT_GT(udp->GetFragBoard()->GetTotalLength(layer.m_serverAddr), 0);
    EXPECT_EQ(0x51, MakeRouteTag(5, HostID_Server));
    udp->CloseSocketOnly();
    client->m_toServerUdpSocket.Reset();
    client->m_ToServerTcp.Reset();
    client->m_localHostID = 0;
    client->m_reactor = nullptr;
}
