#include "netkit/HostID.h"
#include "netkit/Message.h"
#include "netkit/NetClientSettings.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/FastSocket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

using namespace Netkit;

namespace {

const Guid SampleGuid{0xDEADBEEF, 0x1234, 0x5678, {1, 2, 3, 4, 5, 6, 7, 8}};
const unsigned char SampleBytes[] = {0, 1, 254, 255};
const unsigned char SettingsRecord[38] = {1, 0, 0,    2, 0, 0, 0, 3, 0, 0x30, 0x75, 0, 0,
                                          3, 0, 0x10, 0, 0, 0, 0, 1, 0, 0,    0x80, 0, 0,
                                          0, 1, 0,    0, 1, 0, 1, 1, 2, 0,    0,    0};

// One value of every encoding a reader takes from the wire.
void WriteEverything(CMessage& message) {
    message.Write("raw", 3);
    message.Write(static_cast<int8_t>(-5));
    message.Write(static_cast<uint8_t>(200));
    message.Write(static_cast<int16_t>(-300));
    message.Write(static_cast<uint16_t>(60000));
    message.Write(static_cast<int32_t>(-70000));
    message.Write(static_cast<uint32_t>(4000000000u));
    message.Write(static_cast<int64_t>(-5000000000LL));
    message.Write(static_cast<uint64_t>(18000000000000000000ULL));
    message.Write('c');
    message.Write(true);
    message.Write(static_cast<HostID>(1234));
    message.Write(static_cast<uint8_t>(6));      // a one-byte enumeration
    message.Write(static_cast<uint16_t>(63005)); // a remote-call id
    message.Write(SampleGuid);
    message.Write(AddrPort::FromText("127.0.0.1", 4321));
    message.WriteScalar(-100000);
    message.Write(ByteArray(SampleBytes, 4));
    std::wstring wide = L"w\u00E9" + std::wstring(1, static_cast<wchar_t>(0x1F600));
    message.Write(StringW(wide.c_str(), static_cast<int>(wide.size())));
    message.Write(StringA("narrow \xE2\x82\xAC"));
    message.Write(HostNamePort("example.invalid", 8080));
    message.Write(SettingsRecord, 38);
}

void CheckEverything(CMessage& message) {
    char raw[3];
    ASSERT_TRUE(message.Read(raw, 3));
    EXPECT_EQ(std::string(raw, 3), "raw");
    int8_t i8;
    uint8_t u8;
    int16_t i16;
    uint16_t u16;
    int32_t i32;
    uint32_t u32;
    int64_t i64;
    uint64_t u64;
    char c;
    bool b;
    ASSERT_TRUE(message.Read(i8) && message.Read(u8) && message.Read(i16) && message.Read(u16) &&
                message.Read(i32) && message.Read(u32) && message.Read(i64) && message.Read(u64) &&
                message.Read(c) && message.Read(b));
    EXPECT_EQ(i8, -5);
    EXPECT_EQ(u8, 200);
    EXPECT_EQ(i16, -300);
    EXPECT_EQ(u16, 60000);
    EXPECT_EQ(i32, -70000);
    EXPECT_EQ(u32, 4000000000u);
    EXPECT_EQ(i64, -5000000000LL);
    EXPECT_EQ(u64, 18000000000000000000ULL);
    EXPECT_EQ(c, 'c');
    EXPECT_TRUE(b);
    HostID host = 0;
    ASSERT_TRUE(message.Read(host));
    EXPECT_EQ(host, 1234u);
    uint32_t enumeration = 0;
    ASSERT_TRUE(message.ReadByteAsUInt32(enumeration));
    EXPECT_EQ(enumeration, 6u);
    uint32_t rmiId = 0;
    ASSERT_TRUE(message.ReadWordAsUInt32(rmiId));
    EXPECT_EQ(rmiId, 63005u);
    Guid guid{};
    ASSERT_TRUE(message.Read(guid));
    EXPECT_EQ(guid, SampleGuid);
    AddrPort address;
    ASSERT_TRUE(message.Read(address));
    EXPECT_EQ(address, AddrPort::FromText("127.0.0.1", 4321));
    int64_t scalar = 0;
    ASSERT_TRUE(message.ReadScalar(scalar));
    EXPECT_EQ(scalar, -100000);
    ByteArray bytes;
    ASSERT_TRUE(message.Read(bytes));
    ASSERT_EQ(bytes.GetCount(), 4);
    EXPECT_EQ(std::memcmp(bytes.GetData(), SampleBytes, 4), 0);
    StringW wide;
    ASSERT_TRUE(message.ReadString(wide));
    std::wstring expectedWide = L"w\u00E9" + std::wstring(1, static_cast<wchar_t>(0x1F600));
    EXPECT_EQ(std::wstring(wide.GetString(), static_cast<size_t>(wide.GetLength())), expectedWide);
    StringA narrow;
    ASSERT_TRUE(message.Read(narrow));
    EXPECT_STREQ(narrow.GetString(), "narrow \xE2\x82\xAC");
    HostNamePort named;
    ASSERT_TRUE(message.Read(named));
    EXPECT_STREQ(named.m_hostName.GetString(), "example.invalid");
    EXPECT_EQ(named.m_port, 8080);
    CNetClientSettings settings;
    ASSERT_TRUE(message.Read(settings));
    EXPECT_EQ(settings.m_messageMaxLengthA, 131072u);
    EXPECT_EQ(settings.m_logLevel, 2);
    EXPECT_EQ(message.GetRemainingLength(), 0);
}

class QuietDelegate : public IFastSocketDelegate {
public:
    void OnSocketWarning(CFastSocket*, const StringW& text) override {
        warnings.push_back(StringW2A(text.GetString()).GetString());
    }
    std::vector<std::string> warnings;
};

bool WaitFor(int descriptor, short events) {
    pollfd entry{descriptor, events, 0};
    return poll(&entry, 1, 30000) == 1 && (entry.revents & events) != 0;
}

CSendFragBuffer BufferOf(const CMessage& message) {
    CSendFragBuffer buffer;
    buffer.SetBytes(message.GetData(), message.GetLength());
    return buffer;
}

} // namespace

TEST(MessageOverSocketTest, TcpCarriesEveryEncoding) {
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof(address));
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t length = sizeof(address);
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);

    QuietDelegate delegate;
    CFastSocket client(CFastSocket::SocketType_Tcp, &delegate);
    client.SetBlockingMode(false);
    client.EnableErrorReports(false);
    int result = client.Connect(StringW(L"127.0.0.1"), ntohs(address.sin_port));
    ASSERT_TRUE(result == 0 || result == EINPROGRESS) << result;
    client.EnableErrorReports(true);
    int accepted = accept(listener, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    ASSERT_TRUE(WaitFor(client.GetSocketHandle(), POLLOUT));
    EXPECT_EQ(client.GetPeerName(), AddrPort::FromText("127.0.0.1", ntohs(address.sin_port)));

    CMessage message;
    message.UseInternalBuffer();
    WriteEverything(message);
    int sent = 0;
    ASSERT_EQ(client.Send(BufferOf(message), &sent), 0);
    ASSERT_EQ(sent, message.GetLength());

    // The peer echoes what it gets; the kit socket reads it back without blocking.
    std::vector<unsigned char> echoed;
    while (static_cast<int>(echoed.size()) < sent) {
        unsigned char chunk[4096];
        ssize_t got = recv(accepted, chunk, sizeof(chunk), 0);
        ASSERT_GT(got, 0);
        echoed.insert(echoed.end(), chunk, chunk + got);
    }
    ASSERT_EQ(send(accepted, echoed.data(), echoed.size(), 0), static_cast<ssize_t>(echoed.size()));

    CMessage received;
    received.UseInternalBuffer();
    while (received.GetLength() < sent) {
        ASSERT_TRUE(WaitFor(client.GetSocketHandle(), POLLIN));
        int recvResult = client.Recv(65536);
        if (recvResult == EWOULDBLOCK)
            continue;
        ASSERT_EQ(recvResult, 0);
        ASSERT_GT(client.GetRecvLength(), 0);
        received.Write(client.GetRecvBuffer(), client.GetRecvLength());
    }
    CheckEverything(received);
    EXPECT_TRUE(delegate.warnings.empty());

    close(accepted);
    close(listener);
}

TEST(MessageOverSocketTest, UdpPairCarriesEveryEncoding) {
    QuietDelegate delegate;
    CFastSocket sender(CFastSocket::SocketType_Udp, &delegate);
    CFastSocket receiver(CFastSocket::SocketType_Udp, &delegate);
    ASSERT_TRUE(sender.Bind(AddrPort::FromText("127.0.0.1", 0)));
    ASSERT_TRUE(receiver.Bind(AddrPort::FromText("127.0.0.1", 0)));
    sender.TuneUdpSocket();
    receiver.TuneUdpSocket();

    CMessage message;
    message.UseInternalBuffer();
    WriteEverything(message);
    int sent = 0;
    ASSERT_EQ(sender.SendTo_TempTtl(BufferOf(message), receiver.GetSockName(), 64, &sent), 0);
    ASSERT_EQ(sent, message.GetLength());

    ASSERT_EQ(receiver.RecvFrom(65536), 0);
    EXPECT_EQ(receiver.GetRecvFromAddr(), sender.GetSockName());
    ASSERT_EQ(receiver.GetRecvLength(), sent);
    CMessage received;
    received.UseExternalBuffer(receiver.GetRecvBuffer(), receiver.GetRecvLength());
    received.SetLength(receiver.GetRecvLength());
    CheckEverything(received);
    EXPECT_TRUE(delegate.warnings.empty());
}
