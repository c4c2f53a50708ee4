/*
 * Checks how AddrPort and HostNamePort convert between text, socket structures and resolved names,
 * and which address is kept as the local one. An address that cannot be parsed or resolved is
 * expected as 0xFFFFFFFF. Name lookups go through a shared resolver setting, so a case that
 * replaces it has to put the loopback one back.
 */
#include "netkit/AddrPort.h"
#include "netkit/HostNamePort.h"
#include "devworld/LoopbackResolver.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/FastMap2.h"
#include "transport/LocalIPPreserve.h"
#include "transport/SocketUtil.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <string>

using namespace Netkit;

namespace {

std::string Narrow(const StringW& text) {
    StringA narrow = StringW2A(text.GetString());
    return std::string(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
}

} // namespace

TEST(AddrPortTest, KeysWithOneHashStayApartInAMap) {
    AddrPort a = AddrPort::FromText("10.0.0.1", 80);
    // First octet and port trade amounts: 10 + 80 equals 90 + 0, and 10 xor 80 is 90 too, which
    // suits the equal hash expected next. The map must then tell the keys apart by comparing them.
    AddrPort b = AddrPort::FromText("90.0.0.1", 0);
    EXPECT_EQ(CKitElementTraits<AddrPort>::Hash(a), CKitElementTraits<AddrPort>::Hash(b));
    EXPECT_NE(a, b);

    CFastMap2<AddrPort, int> map;
    map[a] = 1;
    map[b] = 2;
    EXPECT_EQ(map.GetCount(), 2);
    int value = 0;
    ASSERT_TRUE(map.Lookup(a, value));
    EXPECT_EQ(value, 1);
    ASSERT_TRUE(map.Lookup(b, value));
    EXPECT_EQ(value, 2);
}

TEST(AddrPortTest, TextAndNativeForms) {
    AddrPort address = AddrPort::FromText("10.0.0.1", 5000);
    // Reading the integer byte by byte shows its order in memory: the first octet comes first,
    // whatever the host's byte order.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&address.m_binaryAddress);
    EXPECT_EQ(bytes[0], 10);
    EXPECT_EQ(bytes[3], 1);
    EXPECT_EQ(Narrow(address.ToText()), "10.0.0.1:5000");
    EXPECT_EQ(Narrow(address.AddressToText()), "10.0.0.1");

    sockaddr_in native;
    // With a nonzero fill, a stray write of zeros into sin_zero would show.
    std::memset(&native, 0xAB, sizeof(native));
    address.ToSockAddr(native);
    const unsigned char* port = reinterpret_cast<const unsigned char*>(&native.sin_port);
    // 5000 is 0x1388, and network order puts the high byte first.
    EXPECT_EQ(port[0], 0x13);
    EXPECT_EQ(port[1], 0x88);
    EXPECT_EQ(native.sin_family, AF_INET);
    EXPECT_EQ(native.sin_zero[0], 0xAB); // the rest stays as the caller prepared it

    AddrPort back;
    back.FromSockAddr(native);
    EXPECT_EQ(back, address);

    EXPECT_EQ(AddrPort::FromText(L"10.0.0.1", 5000), address);
    // The cast picks the narrow overload, as a bare nullptr would fit both character types.
    EXPECT_EQ(AddrPort::FromText(static_cast<const char*>(nullptr), 1).m_binaryAddress, 0xFFFFFFFFu);
    EXPECT_EQ(AddrPort::FromText("not an address", 1).m_binaryAddress, 0xFFFFFFFFu);
}

TEST(AddrPortTest, UnicastEndpoints) {
    struct Case {
        const char* address;
        uint16_t port;
        bool unicast;
    };
    const Case cases[] = {
        {"10.0.0.1", 0, false},         {"10.0.0.1", 65535, false}, {"0.0.0.0", 80, false},
        {"255.255.255.255", 80, false}, {"10.0.0.1", 80, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddrPort::FromText(c.address, c.port).IsUnicastEndpoint(), c.unicast)
            << c.address << ":" << c.port;
    EXPECT_FALSE(AddrPort::NotSet.IsUnicastEndpoint());
    EXPECT_EQ(AddrPort().m_binaryAddress, 0u);
    EXPECT_EQ(AddrPort::NotSet.m_port, 0xFFFF);
}

TEST(AddrPortTest, ResolvedNames) {
    EXPECT_EQ(AddrPort::FromResolvedName(HostNamePort("127.0.0.1", 443)),
              AddrPort::FromText("127.0.0.1", 443));
    // The .invalid domain is reserved, so no real host can answer to it. The port must survive the
    // failed lookup.
    AddrPort unresolved = AddrPort::FromResolvedName(HostNamePort("no-such-host.invalid", 7));
    EXPECT_EQ(unresolved.m_binaryAddress, 0xFFFFFFFFu);
    EXPECT_EQ(unresolved.m_port, 7);
    EXPECT_TRUE(ResolveHostNameToIPText("no-such-host.invalid").IsEmpty());
    EXPECT_STREQ(ResolveHostNameToIPText("127.0.0.2").GetString(), "127.0.0.2");

    // The system's lookup parses a dotted address without asking any name server.
    SetHostNameResolver(nullptr);
    EXPECT_STREQ(ResolveHostNameToIPText("127.0.0.2").GetString(), "127.0.0.2");
    // The setting outlives this case; without this call later cases would use the system's lookup.
    TestSupport::UseLoopbackResolver();
}

TEST(AddrPortTest, HostNamePortText) {
    EXPECT_EQ(Narrow(HostNamePort("game.example", 9000).ToText()), "game.example:9000");
    EXPECT_TRUE(HostNamePort::NotSet.m_hostName.IsEmpty());
    EXPECT_EQ(HostNamePort::NotSet.m_port, 0xFFFF);
}

// The tests' name lookup gives this machine's own name as 127.0.0.1.
TEST(AddrPortTest, PreservedLocalAddressHasPortZero) {
    CLocalIPPreserve::Preserve();
    AddrPort local = CLocalIPPreserve::GetPreservedLocalAddr();
    // With port 0 this value carries an address only and would not count as a unicast endpoint.
    EXPECT_EQ(local, AddrPort::FromText("127.0.0.1", 0));
    CLocalIPPreserve::Preserve();
    EXPECT_EQ(CLocalIPPreserve::GetPreservedLocalAddr(), local) << "looked up once";
}
