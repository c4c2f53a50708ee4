// Fragment-board pops and defragment-board pushes, against copying the same bytes.
#include "netkit/FastHeap.h"
#include "transport/SendFragRefs.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketDefragBoardDg.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardDg.h"
#include "transport/UdpPacketFragBoardOutput.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

namespace UdpBoardsBenches {
using namespace Netkit;

class NullFragOwner : public IUdpPacketFragBoardDg {
public:
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort&) override {}
    // 1 << 30 is 1,073,741,824, far above the 63,040 payload bytes that one pass of 64 packets
    // queues.
    int32_t GetSendSpeedCheckThreshold() override { return 1 << 30; }
};

class NullDefragOwner : public IUdpPacketDefragBoardDg {
public:
    void OnDefragError(const AddrPort&, const StringW&) override {}
    // 1 << 20 is 1,048,576, well above the largest packet queued here, 3000 bytes.
    int32_t GetMessageMaxLength() override { return 1 << 20; }
    HostID GetLocalHostID() override { return 0; }
};

// No socket is opened here, so this only labels the traffic. Queueing and pushing pass the same
// value.
const AddrPort Destination(0x0100007F, 7000);

// 64 packets of mixed sizes, queued and popped as datagrams.
std::vector<std::vector<unsigned char>> MakeDatagrams(std::vector<unsigned char>* allPayload) {
    // Declared before the board that takes its address, so it is destroyed after it. The other
    // functions keep this order too.
    NullFragOwner owner;
    CUdpPacketFragBoard board(&owner);
    std::vector<unsigned char> payload(5000, 0x5A);
    // i % 4 cycles through the sizes, so 64 packets hold 16 of each: 16 * 3940 = 63,040 bytes.
    // Each packet is a prefix of the 5000-byte payload, so a new size must not exceed that.
    int sizes[] = {40, 200, 700, 3000};
    for (int i = 0; i < 64; ++i) {
        CSendFragRefs refs;
        refs.Add(payload.data(), sizes[i % 4]);
        UdpSendOpt opt;
        board.AddNewPacket(1, 0x10, Destination, refs, 1000, opt);
        if (allPayload != nullptr)
            allPayload->insert(allPayload->end(), payload.begin(), payload.begin() + sizes[i % 4]);
    }
    std::vector<std::vector<unsigned char>> datagrams;
    CUdpPacketFragBoardOutput output;
    // Pops until the board has nothing more to give. The bytes are copied out because output is
    // reused and cleared before the next pop. The number of datagrams need not be 64, as packets
    // may be split or share one.
    while (board.PopAnySendQueueFilledOneWithCoalesce(output, 1000)) {
        const unsigned char* data = output.m_sendFragFrag.m_bytes.GetData();
        datagrams.emplace_back(data, data + output.m_sendFragFrag.m_length);
        output.ClearBytes();
    }
    return datagrams;
}

void BM_FragBoardQueueAndPop(benchmark::State& state) {
    NullFragOwner owner;
    CUdpPacketFragBoard board(&owner);
    CUdpPacketFragBoardOutput output;
    std::vector<unsigned char> payload(5000, 0x5A);
    int sizes[] = {40, 200, 700, 3000};
    int64_t bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i) {
            CSendFragRefs refs;
            refs.Add(payload.data(), sizes[i % 4]);
            board.AddNewPacket(1, 0x10, Destination, refs, 1000, UdpSendOpt());
        }
        // Draining the board in every pass keeps packets from piling up across iterations. The
        // byte count is the length of what was popped, not the payload queued.
        while (board.PopAnySendQueueFilledOneWithCoalesce(output, 1000)) {
            bytes += output.m_sendFragFrag.m_length;
            output.ClearBytes();
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_FragBoardQueueAndPop);

void BM_DefragBoardPush(benchmark::State& state) {
    std::vector<std::vector<unsigned char>> datagrams = MakeDatagrams(nullptr);
    NullDefragOwner owner;
    // The board is handed the raw heap pointer, so the heap is declared first and outlives it.
    std::unique_ptr<CFastHeap> heap(CFastHeap::New(2048));
    CUdpPacketDefragBoard board(heap.get(), &owner);
    int64_t bytes = 0;
    int64_t now = 1000;
    // Each pass is a new window, so the same ids count as new packets.
    for (auto _ : state) {
        // The clock runs 1000, 4001, 7002 and so on. It must advance before the long-interval
        // call, and that call must come before the pushes that repeat the ids.
        now += 3001;
        board.DoForLongInterval(now);
        for (const auto& datagram : datagrams) {
            // A fresh holder and error for each push keep one result from carrying into the next;
            // making and destroying them is part of the measured time.
            AssembledPacket holder;
            StringW error;
            board.PushFragmentAndPopAssembledPacket(datagram.data(), static_cast<int>(datagram.size()),
                                                    Destination, 1, now, holder, error);
            bytes += static_cast<int64_t>(datagram.size());
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_DefragBoardPush);

void BM_MemcpySameDatagrams(benchmark::State& state) {
    std::vector<std::vector<unsigned char>> datagrams = MakeDatagrams(nullptr);
    // memcpy checks no bounds, so this must stay at least as long as the longest datagram.
    std::vector<unsigned char> target(8192);
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const auto& datagram : datagrams) {
            std::memcpy(target.data(), datagram.data(), datagram.size());
            benchmark::ClobberMemory();
            bytes += static_cast<int64_t>(datagram.size());
        }
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_MemcpySameDatagrams);

} // namespace UdpBoardsBenches
