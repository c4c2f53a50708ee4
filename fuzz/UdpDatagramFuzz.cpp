// The step after reassembly: an assembled UDP datagram of arbitrary bytes becomes messages, from the server's
// address, either peer's or an unknown one. Every message must lie inside the datagram and carry the sender
// its address says; each is then dispatched as the networker would.
#include "fuzz/KitFuzzClient.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace KitFuzz;
    if (size < 1 || size > 1 << 16)
        return 0;
    Client& client = Client::Get();
    client.Canonicalise();
    const uint8_t control = data[0];
    const AddrPort senders[] = {Client::ServerAddr(), Client::PeerAddr(DirectPeer),
                                Client::PeerAddr(RelayedPeer), AddrPort::FromText("127.0.0.1", 7001)};
    // A relayed peer's traffic does not come straight from its address, so that one may go unattributed.
    const HostID expected[] = {HostID_Server, DirectPeer, RelayedPeer, HostID_None};
    const AddrPort& sender = senders[control & 3];
    // An allocation of exactly the datagram's size, so a read past it is caught.
    const size_t length = size - 1;
    std::unique_ptr<unsigned char[]> datagram(new unsigned char[length ? length : 1]);
    std::copy(data + 1, data + size, datagram.get());

    {
        CriticalSectionLock lock(client.GetCriticalSection());
        CReceivedMessageList messages;
        uint32_t error = 0;
        client.ExtractMessageFromUdpRecvQueue(datagram.get(), static_cast<int32_t>(length), sender, messages,
                                              error);
        if (error != 0 && messages.GetCount() != 0)
            std::abort();
        int64_t total = 0;
        for (int64_t i = 0; i < messages.GetCount(); ++i) {
            CReceivedMessage& message = messages[i];
            total += message.m_unsafeMessage.GetLength();
            if (message.m_unsafeMessage.GetLength() < 0 || total > static_cast<int64_t>(length))
                std::abort();
            const HostID from = message.m_remoteHostID;
            if ((from != expected[control & 3] && from != HostID_None) ||
                !(message.m_remoteUdpAddr == sender))
                std::abort();
        }
        // Dispatched as the networker would, on the direct peer's socket when it came from that peer.
        for (int64_t i = 0; i < messages.GetCount(); ++i) {
            RefCount<CRemotePeer_C> direct = client.FindRemotePeer(DirectPeer);
            client.Dispatch((control & 3) == 1 && direct ? direct->Get_ToPeerUdpSocket() : nullptr,
                            messages[i]);
        }
    }
    client.Frame();
    return 0;
}
