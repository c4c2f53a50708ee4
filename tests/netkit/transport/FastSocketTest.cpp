#include "netkit/Exception.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/FastSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <memory>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace Netkit;

namespace {

class RecordingDelegate : public IFastSocketDelegate {
public:
    void OnSocketWarning(CFastSocket* socket, const StringW& text) override {
        sockets.push_back(socket);
        StringA narrow = StringW2A(text.GetString());
        warnings.emplace_back(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
    }
    std::vector<CFastSocket*> sockets;
    std::vector<std::string> warnings;
};

class NullContext : public IReactorContext {
public:
    int GetContextKind() override { return 0; }
    void OnSocketReadable() override {}
    void OnSocketWritable() override {}
    bool IsOwnerConnecting() override { return false; }
    void NotifyConnectionLost() override {}
};

// Holds sockets the way a reactor does, to see the socket leave it.
class ListReactor : public IReactor {
public:
    void SetEvent(const ReactorEventRegistration*) override {}
    void ProcessEvent(uint32_t) override {}
    void AssociateSocket(CFastSocket* socket) override { socket->SetReactor(this, list.AddTail(socket)); }
    void RemoveSocketFromList(SocketListPosition position) override {
        list.RemoveAt(position);
        ++removals;
    }
    CFastList2<CFastSocket*> list;
    int removals = 0;
};

CSendFragBuffer BufferOf(const std::string& bytes) {
    CSendFragBuffer buffer;
    buffer.SetBytes(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

// A plain UDP socket on 127.0.0.1 that reports the TTL of what it receives.
struct UdpProbe {
    UdpProbe() {
        descriptor = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in address;
        std::memset(&address, 0, sizeof(address));
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        int on = 1;
        setsockopt(descriptor, IPPROTO_IP, IP_RECVTTL, &on, sizeof(on));
    }
    ~UdpProbe() { close(descriptor); }

    // The payload and the TTL it arrived with (-1 when none was reported).
    std::string Receive(int* ttl) {
        char data[256];
        char control[128];
        iovec io{data, sizeof(data)};
        msghdr message;
        std::memset(&message, 0, sizeof(message));
        message.msg_iov = &io;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof(control);
        ssize_t received = recvmsg(descriptor, &message, 0);
        *ttl = -1;
        for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c))
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                std::memcpy(ttl, CMSG_DATA(c), sizeof(int));
        return received > 0 ? std::string(data, static_cast<size_t>(received)) : std::string();
    }

    int descriptor;
    uint16_t port;
};

int ReadTtl(CFastSocket& socket) {
    int ttl = 0;
    socklen_t length = sizeof(ttl);
    getsockopt(socket.GetSocketHandle(), IPPROTO_IP, IP_TTL, &ttl, &length);
    return ttl;
}

} // namespace

TEST(FastSocketTest, RefusedDestinationsWarnInOrder) {
    RecordingDelegate delegate;
    CFastSocket socket(CFastSocket::SocketType_Udp, &delegate);
    struct Case {
        const char* address;
        uint16_t port;
        const char* warning;
    };
    const Case cases[] = {
        {"255.255.255.255", 0, "Sending to 255.255.255.255 is not permitted!"},
        {"0.0.0.0", 0, "Sending to prohibited port is not permitted!"},
        {"127.0.0.1", 65535, "Sending to prohibited port is not permitted!"},
        {"0.0.0.0", 80, "Sending to 0.0.0.0 is not permitted!"},
    };
    CSendFragBuffer buffer = BufferOf("x");
    for (const Case& c : cases) {
        delegate.warnings.clear();
        int sent = 99;
        EXPECT_EQ(socket.SendTo_TempTtl(buffer, AddrPort::FromText(c.address, c.port), 5, &sent), EACCES);
        EXPECT_EQ(sent, 0);
        ASSERT_EQ(delegate.warnings.size(), 1u) << c.address;
        EXPECT_EQ(delegate.warnings[0], c.warning);
        EXPECT_EQ(delegate.sockets.back(), &socket);
    }
}

TEST(FastSocketTest, EmptyOrShortBuffersAreInvalid) {
    RecordingDelegate delegate;
    CFastSocket socket(CFastSocket::SocketType_Udp, &delegate);
    UdpProbe probe;
    AddrPort destination = AddrPort::FromText("127.0.0.1", probe.port);
    CSendFragBuffer empty;
    int sent = 0;
    EXPECT_EQ(socket.SendTo_TempTtl(empty, destination, -1, &sent), EINVAL);
    EXPECT_EQ(socket.Send(empty, &sent), EINVAL);
    // A count beyond the bytes held would read past them.
    CSendFragBuffer lying = BufferOf("ab");
    lying.m_length = 50;
    EXPECT_EQ(socket.SendTo_TempTtl(lying, destination, -1, &sent), EINVAL);
    EXPECT_EQ(socket.Recv(0), EINVAL);
    EXPECT_EQ(socket.RecvFrom(-1), EINVAL);
    EXPECT_TRUE(delegate.warnings.empty());
}

TEST(FastSocketTest, TemporaryTtlAppliesToOneDatagram) {
    RecordingDelegate delegate;
    CFastSocket socket(CFastSocket::SocketType_Udp, &delegate);
    int customTtl = 33;
    setsockopt(socket.GetSocketHandle(), IPPROTO_IP, IP_TTL, &customTtl, sizeof(customTtl));
    UdpProbe probe;
    AddrPort destination = AddrPort::FromText("127.0.0.1", probe.port);

    int sent = 0;
    ASSERT_EQ(socket.SendTo_TempTtl(BufferOf("five"), destination, 5, &sent), 0);
    EXPECT_EQ(sent, 4);
    int ttl = 0;
    EXPECT_EQ(probe.Receive(&ttl), "five");
    EXPECT_EQ(ttl, 5);
    EXPECT_EQ(ReadTtl(socket), 33);

    ASSERT_EQ(socket.SendTo_TempTtl(BufferOf("keep"), destination, -1, &sent), 0);
    EXPECT_EQ(probe.Receive(&ttl), "keep");
    EXPECT_EQ(ttl, 33);
    EXPECT_EQ(ReadTtl(socket), 33);

    // Linux refuses TTL 0: reported, and the datagram still goes out with the socket's TTL.
    ASSERT_EQ(socket.SendTo_TempTtl(BufferOf("zero"), destination, 0, &sent), 0);
    EXPECT_EQ(probe.Receive(&ttl), "zero");
    EXPECT_EQ(ttl, 33);
    ASSERT_EQ(delegate.warnings.size(), 1u);
    EXPECT_EQ(delegate.warnings[0], "Cannot change TTL!");
}

TEST(FastSocketTest, WouldBlockIsQuietAndOtherFailuresAreReported) {
    RecordingDelegate delegate;
    CFastSocket udp(CFastSocket::SocketType_Udp, &delegate);
    ASSERT_TRUE(udp.Bind(AddrPort::FromText("127.0.0.1", 0)));
    udp.SetBlockingMode(false);
    EXPECT_EQ(udp.Recv(100), EWOULDBLOCK);
    EXPECT_EQ(udp.GetRecvLength(), 0);
    EXPECT_EQ(udp.GetRecvBuffer(), nullptr);
    EXPECT_EQ(udp.RecvFrom(100), EWOULDBLOCK);
    EXPECT_TRUE(delegate.warnings.empty());

    // The port is taken: the bind fails and says so.
    CFastSocket second(CFastSocket::SocketType_Udp, &delegate);
    EXPECT_FALSE(second.Bind(udp.GetSockName()));
    ASSERT_EQ(delegate.warnings.size(), 1u);
    EXPECT_EQ(delegate.warnings[0], "Fail from Bind: " + std::to_string(EADDRINUSE));

    // A send on a TCP socket that never connected fails without a signal.
    CFastSocket tcp(CFastSocket::SocketType_Tcp, &delegate);
    int sent = 0;
    int result = tcp.Send(BufferOf("x"), &sent);
    EXPECT_TRUE(result == EPIPE || result == ENOTCONN) << result;
    ASSERT_FALSE(delegate.warnings.empty());
    EXPECT_EQ(delegate.warnings.back(), "Fail from Send: " + std::to_string(result));

    // The send low-water mark cannot be set on Linux, and that is not worth a warning.
    size_t before = delegate.warnings.size();
    EXPECT_NE(tcp.SetSendLowWaterMark(1000), 0);
    tcp.TuneTcpSocket();
    EXPECT_EQ(delegate.warnings.size(), before);
}

TEST(FastSocketTest, UnresolvableNameIsAddressNotAvailable) {
    RecordingDelegate delegate;
    CFastSocket socket(CFastSocket::SocketType_Tcp, &delegate);
    EXPECT_EQ(socket.Connect(StringW(L"no-such-host.invalid"), 80), EADDRNOTAVAIL);
    ASSERT_EQ(delegate.warnings.size(), 1u);
    EXPECT_EQ(delegate.warnings[0], "Fail from Connect: " + std::to_string(EADDRNOTAVAIL));

    socket.EnableErrorReports(false);
    EXPECT_EQ(socket.Connect(StringW(L"no-such-host.invalid"), 80), EADDRNOTAVAIL);
    EXPECT_EQ(delegate.warnings.size(), 1u);
}

TEST(FastSocketTest, CompletionContextIsSetOnce) {
    CFastSocket socket(CFastSocket::SocketType_Udp, nullptr);
    NullContext first;
    NullContext second;
    socket.SetCompletionContext(&first);
    EXPECT_EQ(socket.GetCompletionContext(), &first);
    try {
        socket.SetCompletionContext(&second);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "\xEC\x9D\xB4\xEB\xAF\xB8 completion context\xEA\xB0\x80 "
                               "\xEC\x85\x8B\xED\x8C\x85\xEB\x90\x98\xEC\x96\xB4 \xEC\x9E\x88\xEC\x9D\x8C!");
    }
    EXPECT_EQ(socket.GetCompletionContext(), &first);
}

TEST(FastSocketTest, ClosingOnceLeavesTheReactorAndAllowsARestore) {
    ListReactor reactor;
    NullContext context;
    CFastSocket socket(CFastSocket::SocketType_Udp, nullptr);
    socket.SetCompletionContext(&context);
    reactor.AssociateSocket(&socket);
    ASSERT_EQ(reactor.list.GetCount(), 1);
    EXPECT_FALSE(socket.IsClosed());
    EXPECT_THROW(socket.RecreateSocket(CFastSocket::SocketType_Udp), Exception);

    socket.CloseSocketOnly();
    socket.CloseSocketOnly();
    EXPECT_TRUE(socket.IsClosed());
    EXPECT_EQ(reactor.removals, 1);
    EXPECT_EQ(reactor.list.GetCount(), 0);
    EXPECT_EQ(socket.GetReactor(), nullptr);
    EXPECT_EQ(socket.GetCompletionContext(), nullptr);

    socket.RecreateSocket(CFastSocket::SocketType_Udp);
    EXPECT_FALSE(socket.IsClosed());
    socket.SetCompletionContext(&context);
    EXPECT_TRUE(socket.Bind(AddrPort::FromText("127.0.0.1", 0)));
}

TEST(FastSocketTest, LingeringSocketPrintsTheFatalTextOnceAndStillCloses) {
    CFastSocket socket(CFastSocket::SocketType_Tcp, nullptr);
    linger value{1, 5};
    ASSERT_EQ(setsockopt(socket.GetSocketHandle(), SOL_SOCKET, SO_LINGER, &value, sizeof(value)), 0);
    testing::internal::CaptureStdout();
    socket.CloseSocketOnly();
    socket.CloseSocketOnly();
    std::string out = testing::internal::GetCapturedStdout();
    const std::string fatal =
        "FATAL: Socket which has behavior of some waits in closesocket() has been detected!";
    ASSERT_NE(out.find(fatal), std::string::npos);
    EXPECT_EQ(out.find(fatal, out.find(fatal) + 1), std::string::npos);
    EXPECT_TRUE(socket.IsClosed());
}

TEST(FastSocketTest, UnknownTypeIsAMisuseAndMakesNoSocket) {
    testing::internal::CaptureStdout();
    try {
        CFastSocket socket(7, nullptr);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), ("Failed to Create the Socket: " + std::to_string(EINVAL)).c_str());
    }
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Invalid Parameter in Socket ctor!"),
              std::string::npos);
}

TEST(FastSocketTest, DestructionUnlinksFromAnIntrusiveList) {
    CListNode<CFastSocket>::CListOwner list;
    {
        CFastSocket a(CFastSocket::SocketType_Udp, nullptr);
        CFastSocket b(CFastSocket::SocketType_Udp, nullptr);
        list.PushBack(&a);
        list.PushBack(&b);
        EXPECT_THROW(list.PushBack(&a), Exception);
        EXPECT_EQ(list.GetCount(), 2);
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetFirst(), nullptr);

    CListNode<CFastSocket>::CListOwner other;
    CFastSocket c(CFastSocket::SocketType_Udp, nullptr);
    list.PushBack(&c);
    try {
        other.Erase(&c);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "CListNode reports a consistency problem at Erase !");
    }
    list.Erase(&c);
}
