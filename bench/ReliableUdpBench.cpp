// Reliable UDP between two hosts joined in process: a 1 MB stream of 1 KB messages moved with 0 % and 5 %
// loss in both directions (frames go through their datagram form and the clock is the benchmark's own),
// against memcpy of the same stream; and out-of-order insertion into the receive window against std::map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "client/ReliableUdpHost.h"
#include "client/RemotePeer_C.h"
#include "netkit/Message.h"
#include "netkit/ReceivedMessage.h"
#include "netkit/RefCount.h"
#include "transport/SendFragRefs.h"
#include "transport/SmallStackAllocMessage.h"
#include "transport/TcpLayer_Common.h"

namespace ReliableUdpBenches {
using namespace Netkit;

constexpr int MessageLength = 1024;
constexpr int MessageCount = 1024;

// One end of the pair: a direct peer record without a client, its host, and the datagrams it sent.
struct End {
    End(HostID id, uint32_t firstFrame) : peer(new CRemotePeer_C(nullptr)), host(peer.get(), firstFrame) {
        peer->m_HostID = id;
        peer->m_relayed = false;
        // A LAN-like ping: first resends after 380 ms of the benchmark's clock.
        peer->m_directPingMs = 20;
        host.SetFrameOutput(&End::Capture, this);
    }
    // Each frame becomes the bytes of its message 20, as it would cross the network.
    static void Capture(void* context, const ReliableUdpFrame& frame) {
        End* self = static_cast<End*>(context);
        CMessage header;
        header.UseInternalBuffer();
        ReliableUdpHost::BuildSendDataFromFrame(frame, header);
        std::vector<unsigned char> datagram(header.GetData(), header.GetData() + header.GetLength());
        if (frame.m_type == 1 && !frame.m_data.IsNull() && frame.m_data.GetCount() > 0)
            datagram.insert(datagram.end(), frame.m_data.GetData(),
                            frame.m_data.GetData() + frame.m_data.GetCount());
        self->outbox.push_back(std::move(datagram));
    }
    RefCount<CRemotePeer_C> peer;
    ReliableUdpHost host;
    std::vector<std::vector<unsigned char>> outbox;
};

// Delivers what `from` sent, each datagram lost with the given percentage; counts messages and bytes
// that come out of the receiver in order.
void Deliver(End& from, End& to, int lossPercent, std::minstd_rand& random, int64_t& messages,
             int64_t& bytes) {
    for (std::vector<unsigned char>& datagram : from.outbox) {
        if (lossPercent > 0 && static_cast<int>(random() % 100) < lossPercent)
            continue;
        CMessage message;
        message.UseExternalBuffer(datagram.data(), static_cast<int>(datagram.size()));
        message.SetLength(static_cast<int>(datagram.size()));
        uint8_t type = 0;
        message.Read(type);
        CReceivedMessageList out;
        uint32_t error = 0;
        to.host.EnqueReceivedFrameAndGetFlushedMessages(message, out, error);
        messages += out.GetCount();
        for (int64_t i = 0; i < out.GetCount(); ++i)
            bytes += out[i].m_unsafeMessage.GetLength();
    }
    from.outbox.clear();
}

// Arguments: the loss in percent, and how much the application lets wait in the send stream (1024 KB:
// the whole stream is queued at once; 32 KB: a producer that keeps up with the window).
void BM_ReliableUdpStream(benchmark::State& state) {
    const int lossPercent = static_cast<int>(state.range(0));
    const int32_t queueLimit = static_cast<int32_t>(state.range(1)) * 1024;
    std::vector<unsigned char> payload(MessageLength);
    std::iota(payload.begin(), payload.end(), 0);
    std::minstd_rand random(12345);
    int64_t resends = 0;
    int64_t delivered = 0;
    int64_t simulatedMs = 0;
    for (auto _ : state) {
        End a(7, 1000);
        End b(8, 1000);
        int sent = 0;
        int64_t messages = 0;
        int64_t bytes = 0;
        int64_t now = 1000;
        for (int step = 0; messages < MessageCount; ++step) {
            if (step > 1000000) {
                state.SkipWithError("the stream did not arrive");
                return;
            }
            while (sent < MessageCount && a.host.GetSendStreamLength() < queueLimit) {
                CSendFragRefs fragments;
                fragments.Add(payload.data(), MessageLength);
                a.host.Send(fragments);
                ++sent;
            }
            a.host.Heartbeat(now);
            b.host.Heartbeat(now);
            const bool quiet = a.outbox.empty() && b.outbox.empty();
            Deliver(a, b, lossPercent, random, messages, bytes);
            Deliver(b, a, lossPercent, random, messages, bytes);
            // Nothing in flight this step: jump towards the next ack or resend time.
            now += quiet ? 50 : 1;
        }
        if (bytes != static_cast<int64_t>(MessageCount) * MessageLength) {
            state.SkipWithError("the stream arrived damaged");
            return;
        }
        ReliableUdpHostStats stats;
        a.host.GetStats(stats);
        resends += stats.m_totalResendCount;
        delivered += messages;
        simulatedMs += now - 1000;
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * MessageCount * MessageLength);
    state.counters["messages/s"] =
        benchmark::Counter(static_cast<double>(delivered), benchmark::Counter::kIsRate);
    state.counters["resends"] =
        benchmark::Counter(static_cast<double>(resends), benchmark::Counter::kAvgIterations);
    state.counters["simulated_ms"] =
        benchmark::Counter(static_cast<double>(simulatedMs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ReliableUdpStream)
    ->ArgNames({"loss_percent", "queued_kb"})
    ->Args({0, 1024})
    ->Args({5, 1024})
    ->Args({0, 32})
    ->Args({5, 32});

// The floor: copying the same 1 MB stream once.
void BM_MemcpyStream(benchmark::State& state) {
    std::vector<unsigned char> source(static_cast<size_t>(MessageCount) * MessageLength);
    std::iota(source.begin(), source.end(), 0);
    std::vector<unsigned char> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
    state.counters["messages/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * MessageCount,
                                                      benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MemcpyStream);

// Frame numbers after the expected one, in the order they arrive: the expected frame (lost, then resent)
// comes last and releases them all. Kinds: 0 ascending behind the gap (one loss in a steady stream),
// 1 shuffled, 2 descending.
std::vector<uint32_t> ArrivalOrder(uint32_t first, int count, int kind) {
    std::vector<uint32_t> numbers(static_cast<size_t>(count - 1));
    std::iota(numbers.begin(), numbers.end(), first + 1);
    if (kind == 1) {
        std::minstd_rand random(99);
        std::shuffle(numbers.begin(), numbers.end(), random);
    } else if (kind == 2) {
        std::reverse(numbers.begin(), numbers.end());
    }
    numbers.push_back(first);
    return numbers;
}

// Each frame carries one whole small message, so every release also extracts one.
ReliableUdpFrame DataFrame(uint32_t number) {
    unsigned char payload[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    CSendFragRefs message;
    message.Add(payload, sizeof(payload));
    CSmallStackAllocMessage header;
    CSendFragRefs framed;
    CTcpLayer_Common::AddSplitterHeader(message, framed, header, false);
    ReliableUdpFrame frame;
    frame.m_type = 1;
    frame.m_frameNumber = number;
    frame.m_data.TakeFromPool();
    frame.m_data.SetCount(framed.GetTotalLength());
    framed.CopyBytesTo(frame.m_data.GetData());
    return frame;
}

void OutOfOrderArgs(benchmark::internal::Benchmark* bench) {
    bench->ArgNames({"frames", "order"});
    for (int frames : {16, 256, 4096})
        for (int order : {0, 1, 2})
            bench->Args({frames, order});
}

void BM_ReceiveWindowOutOfOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const uint32_t first = 0xFFFFFF00u; // across the wrap of the frame numbers
    std::vector<ReliableUdpFrame> frames;
    for (uint32_t number : ArrivalOrder(first, count, static_cast<int>(state.range(1))))
        frames.push_back(DataFrame(number));
    for (auto _ : state) {
        End receiver(8, first);
        CReceivedMessageList out;
        uint32_t error = 0;
        for (const ReliableUdpFrame& frame : frames)
            receiver.host.ProcessReceivedFrame(frame, out, error);
        if (receiver.host.GetExpectedFrameNumber() != first + static_cast<uint32_t>(count) ||
            out.GetCount() != count || error != 0) {
            state.SkipWithError("frames were not released");
            return;
        }
        benchmark::DoNotOptimize(out.GetCount());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_ReceiveWindowOutOfOrder)->Apply(OutOfOrderArgs);

// The same arrivals into an ordered std::map, released from its front as the window releases in order.
void BM_StdMapOutOfOrder(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const uint32_t first = 0xFFFFFF00u;
    std::vector<ReliableUdpFrame> frames;
    for (uint32_t number : ArrivalOrder(first, count, static_cast<int>(state.range(1))))
        frames.push_back(DataFrame(number));
    std::vector<unsigned char> stream;
    for (auto _ : state) {
        std::map<int32_t, ReliableUdpFrame> window;
        uint32_t expected = first;
        stream.clear();
        for (const ReliableUdpFrame& frame : frames) {
            window.emplace(static_cast<int32_t>(frame.m_frameNumber - first), frame);
            while (!window.empty() && window.begin()->second.m_frameNumber == expected) {
                const ByteArrayPtr& data = window.begin()->second.m_data;
                stream.insert(stream.end(), data.GetData(), data.GetData() + data.GetCount());
                window.erase(window.begin());
                ++expected;
            }
        }
        benchmark::DoNotOptimize(stream.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_StdMapOutOfOrder)->Apply(OutOfOrderArgs);

} // namespace ReliableUdpBenches
