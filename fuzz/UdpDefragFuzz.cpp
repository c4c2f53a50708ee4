// Feeds arbitrary datagrams from a few senders to one defragment board: every answer is 0, 1 or 2, an
// assembled packet never exceeds the maximum, and reassembly memory stays under its caps.
#include "netkit/FastHeap.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketDefragBoardDg.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace UdpDefragFuzzTarget {

class FuzzOwner : public Netkit::IUdpPacketDefragBoardDg {
public:
    void OnDefragError(const Netkit::AddrPort&, const Netkit::StringW&) override {}
    int32_t GetMessageMaxLength() override { return 20000; }
    Netkit::HostID GetLocalHostID() override { return 0x12; }
};

} // namespace UdpDefragFuzzTarget

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace UdpDefragFuzzTarget;
    if (size > 1 << 20)
        return 0;
    FuzzOwner owner;
    std::unique_ptr<Netkit::CFastHeap> heap(Netkit::CFastHeap::New(2048));
    Netkit::CUdpPacketDefragBoard board(heap.get(), &owner);
    board.SetAssemblyLimits(30000, 60000);
    int64_t now = 1000;
    // Each datagram: a byte choosing the sender and the clock step, a length byte pair, then the bytes.
    size_t at = 0;
    while (size - at >= 3) {
        uint8_t control = data[at];
        size_t length = static_cast<size_t>(data[at + 1] | (data[at + 2] << 8));
        at += 3;
        if (length > size - at)
            length = size - at;
        Netkit::AddrPort sender(0x0100007F, static_cast<uint16_t>(7000 + (control & 3)));
        now += (control >> 2) * 97;
        Netkit::AssembledPacket holder;
        Netkit::StringW error;
        int result = board.PushFragmentAndPopAssembledPacket(
            data + at, static_cast<int>(length), sender, (control & 0x40) != 0 ? 1 : 0, now, holder, error);
        if (result < 0 || result > 2)
            std::abort();
        if (result == 0 && (holder.m_packetStrongPtr == nullptr || holder.GetLength() > 20000))
            std::abort();
        if (board.GetTotalAssemblyBytes() > board.GetTotalAssemblyLimit())
            std::abort();
        if ((control & 0x80) != 0)
            board.DoForLongInterval(now);
        at += length;
    }
    return 0;
}
