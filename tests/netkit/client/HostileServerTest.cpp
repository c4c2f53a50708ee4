// A server that sends what no kit server sends: the client ends the connection with an error and holds
// no more than it must.

#include <gtest/gtest.h>

#include "tests/netkit/client/KitClientTestSupport.h"
#include "tests/support/RawTcpPeer.h"

using namespace Netkit;
using namespace KitClientTest;
using TestSupport::RawTcpPeer;

namespace HostileServerTests {

TEST(HostileServer, AStreamThatCanNeverFrameEndsTheConnectionWithAnError) {
    // The client's message maximum before the handshake is the settings' default of 65,536 bytes.
    struct Case {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"a width byte that is no width", {0x13, 0x57, 0x03, 1, 2, 3, 4, 5, 6, 7}},
        {"bytes with no zero byte beyond the maximum", Bytes(70000, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RawTcpPeer peer;
        RecordingSink sink;
        ClientPtr client(CNetClient::Create());
        client->SetEventSink(&sink);
        client->Connect(Param(peer.Port()));
        ASSERT_TRUE(peer.Accept());
        ASSERT_TRUE(peer.SendBytes(c.bytes));
        ASSERT_TRUE(PumpUntil(client.get(), [&] { return sink.Count(Event::ConnectComplete) > 0; }));
        const Event* error = sink.First(Event::Error);
        ASSERT_NE(nullptr, error);
        EXPECT_EQ(ErrorCode_InvalidPacketFormat, error->errorType);
        EXPECT_EQ("Received stream from TCP server became inconsistent!", error->comment);
        EXPECT_NE(ErrorCode_Ok, sink.First(Event::ConnectComplete)->errorType);
        EXPECT_TRUE(peer.WaitForEndOfStream());
        EXPECT_TRUE(WaitUntilDisconnected(client.get()));
    }
}

} // namespace HostileServerTests
