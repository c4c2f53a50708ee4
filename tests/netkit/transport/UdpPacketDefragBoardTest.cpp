#include "netkit/FastHeap.h"
#include "netkit/KitString.h"
#include "transport/DefaultStringEncoder.h"
#include "transport/DefraggingPacketMap.h"
#include "transport/FragHeader.h"
#include "transport/SendFragRefs.h"
#include "transport/UdpPacketDefragBoard.h"
#include "transport/UdpPacketDefragBoardDg.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardDg.h"
#include "transport/UdpPacketFragBoardOutput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Netkit;

namespace UdpPacketDefragBoardTests {

namespace {

class NullFragDg : public IUdpPacketFragBoardDg {
public:
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort&) override {}
    int32_t GetSendSpeedCheckThreshold() override { return 15360; }
};

class RecordingDefragDg : public IUdpPacketDefragBoardDg {
public:
    void OnDefragError(const AddrPort&, const StringW&) override {}
    int32_t GetMessageMaxLength() override { return maxLength; }
    HostID GetLocalHostID() override { return localHost; }
    int32_t maxLength = 65536;
    HostID localHost = 0;
};

const AddrPort Sender(0x0100007F, 7000);
const AddrPort Other(0x0300007F, 7001);

typedef std::vector<unsigned char> Bytes;

Bytes Pattern(int n, int seed) {
    Bytes bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(seed * 31 + i);
    return bytes;
}

// Datagrams as the fragment board makes them.
std::vector<Bytes> Datagrams(const std::vector<Bytes>& packets, bool fragmentable, uint8_t tag = 0x10) {
    NullFragDg dg;
    CUdpPacketFragBoard board(&dg);
    for (const Bytes& packet : packets) {
        CSendFragRefs refs;
        refs.Add(packet.data(), static_cast<int>(packet.size()));
        UdpSendOpt opt;
        opt.m_fragmentOnNeed = fragmentable;
        board.AddNewPacket(1, tag, Sender, refs, 1000, opt);
    }
    std::vector<Bytes> out;
    CUdpPacketFragBoardOutput output;
    while (board.PopAnySendQueueFilledOneWithCoalesce(output, 1000)) {
        const unsigned char* data = output.m_sendFragFrag.m_bytes.GetData();
        out.emplace_back(data, data + output.m_sendFragFrag.m_length);
        output.ClearBytes();
    }
    return out;
}

Bytes Header(uint16_t kindAndTag, int32_t total, int32_t id, int32_t frag) {
    FragHeader header;
    header.m_splitter = kindAndTag;
    header.m_packetLength = total;
    header.m_packetID = id;
    header.m_fragID = frag;
    unsigned char bytes[FragHeader::MaxLength];
    int length = WriteFragHeader(header, bytes);
    return Bytes(bytes, bytes + length);
}

std::string Narrow(const StringW& text) {
    StringA narrow = StringW2A(text.GetString());
    return std::string(narrow.GetString(), static_cast<size_t>(narrow.GetLength()));
}

struct Fixture {
    Fixture() : heap(CFastHeap::New(2048)), board(heap.get(), &dg) {}
    int Push(const Bytes& datagram, int64_t now = 1000, HostID expected = 0, const AddrPort& from = Sender) {
        holder.ReturnToPool();
        error = StringW();
        return board.PushFragmentAndPopAssembledPacket(datagram.data(), static_cast<int>(datagram.size()),
                                                       from, expected, now, holder, error);
    }
    Bytes Delivered() const { return Bytes(holder.GetData(), holder.GetData() + holder.GetLength()); }

    RecordingDefragDg dg;
    std::unique_ptr<CFastHeap> heap;
    CUdpPacketDefragBoard board;
    AssembledPacket holder;
    StringW error;
};

} // namespace

TEST(UdpPacketDefragBoard, ReassemblesOutOfOrderAndCountsDuplicatesOnce) {
    Fixture f;
    Bytes run = Pattern(3000, 1);
    std::vector<Bytes> datagrams = Datagrams({run}, true);
    ASSERT_EQ(3u, datagrams.size());
    EXPECT_EQ(1, f.Push(datagrams[2]));
    EXPECT_EQ(1, f.Push(datagrams[2])) << "the same fragment twice";
    DefraggingPacketMap* map = f.board.GetSenderMap(Sender);
    ASSERT_NE(nullptr, map);
    ASSERT_EQ(1, map->GetAssemblyCount());
    EXPECT_EQ(1, map->m_packets.begin()->GetValue()->m_filledCount);
    EXPECT_EQ(static_cast<int64_t>(datagrams[2].size()), map->m_recvSpeed.m_bytes);
    EXPECT_EQ(1, f.Push(datagrams[0]));
    EXPECT_EQ(0, f.Push(datagrams[1]));
    EXPECT_EQ(run, f.Delivered());
    EXPECT_EQ(Sender, f.holder.m_senderAddr);
    EXPECT_EQ(0, map->GetAssemblyCount());
    EXPECT_EQ(1, f.Push(datagrams[1])) << "a late copy starts nothing that completes twice";
}

TEST(UdpPacketDefragBoard, DeliversPackedRunsAndWholePacketsWithoutCopyingAgain) {
    Fixture f;
    std::vector<Bytes> packed = Datagrams({Pattern(700, 1), Pattern(500, 2)}, true);
    ASSERT_EQ(1u, packed.size());
    ASSERT_EQ(0, f.Push(packed[0]));
    Bytes both = Pattern(700, 1);
    Bytes second = Pattern(500, 2);
    both.insert(both.end(), second.begin(), second.end());
    EXPECT_EQ(both, f.Delivered());
    DefraggingPacket* handed = f.holder.m_packetStrongPtr;
    f.holder.ReturnToPool();
    EXPECT_GE(DefraggingPacket::CPool::GetSharedPtr()->GetIdleCount(), 1);

    std::vector<Bytes> whole = Datagrams({Pattern(5000, 3)}, false);
    ASSERT_EQ(1u, whole.size());
    ASSERT_EQ(0, f.Push(whole[0]));
    EXPECT_EQ(Pattern(5000, 3), f.Delivered());
    EXPECT_EQ(handed, f.holder.m_packetStrongPtr) << "the pooled packet comes back";
}

TEST(UdpPacketDefragBoard, DuplicateWindowForWholePackets) {
    Fixture f;
    std::vector<Bytes> whole = Datagrams({Pattern(20, 4)}, false);
    ASSERT_EQ(1u, whole.size());
    ASSERT_EQ(0, f.Push(whole[0], 1000));
    EXPECT_EQ(1, f.Push(whole[0], 1500));
    f.board.DoForLongInterval(3000);
    EXPECT_EQ(1, f.Push(whole[0], 3000)) << "still inside the window";
    f.board.DoForLongInterval(3001);
    EXPECT_EQ(0, f.Push(whole[0], 3002));
}

TEST(UdpPacketDefragBoard, MalformedDatagrams) {
    struct Case {
        Bytes datagram;
        const char* text;
    } cases[] = {
        {Header(0xC000, 10, 1, 0), "Cannot identify UDP fragment nor full packet! fragheaderSplitter=3"},
        {Header(0x0000, 10, 1, 0), "Cannot identify UDP fragment nor full packet! fragheaderSplitter=0"},
        {Header(0x4000, 0, 1, 0), "UDP frag length is wrong #1! packetlength=0, maxlength=65536, fragID=0"},
        {Header(0x4000, 65537, 1, 0),
         "UDP frag length is wrong #1! packetlength=65537, maxlength=65536, fragID=0"},
        {Header(0x4000, 2600, 1, 3),
         "UDP frag length is wrong #1! packetlength=2600, maxlength=65536, fragID=3"},
        {Header(0x4000, 2600, 1, -1),
         "UDP frag length is wrong #1! packetlength=2600, maxlength=65536, fragID=-1"},
        {Header(0x8000, 0, 1, 0), "UDP full packet length is wrong!"},
        {Header(0x8000, 65537, 1, 0), "UDP full packet length is wrong!"},
        {Header(0x4000, 1400, 1, 1),
         "UDP frag length is wrong #2! desiredFragLength=100, fragPayloadLength=0"},
        {Header(0x4000, 2600, 1, 2), "UDP FragID is wrong!"},
        {Bytes{0x00}, "UDP frag header missing!"},
        {Bytes{0x00, 0x60, 0x05, 0x01, 0x00}, "UDP frag header missing!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fixture f;
        EXPECT_EQ(2, f.Push(c.datagram));
        EXPECT_EQ(c.text, Narrow(f.error));
    }

    // A run whose total changes on the way is dropped.
    Fixture f;
    Bytes first = Header(0x4000, 2000, 9, 0);
    Bytes payload = Pattern(1300, 5);
    first.insert(first.end(), payload.begin(), payload.end());
    EXPECT_EQ(1, f.Push(first));
    Bytes changed = Header(0x4000, 1500, 9, 1);
    Bytes tail = Pattern(200, 6);
    changed.insert(changed.end(), tail.begin(), tail.end());
    EXPECT_EQ(2, f.Push(changed));
    EXPECT_EQ("UDP frag length is wrong #3! assembledDataCount=2000, packetLength=1500", Narrow(f.error));
    EXPECT_EQ(0, f.board.GetSenderMap(Sender)->GetAssemblyCount());
}

TEST(UdpPacketDefragBoard, EveryCutOfTheHeaderIsRefused) {
    Bytes datagram = Header(0x4000, 40000, 0x12345678, 20);
    Bytes payload = Pattern(1300, 1);
    datagram.insert(datagram.end(), payload.begin(), payload.end());
    size_t headerLength = Header(0x4000, 40000, 0x12345678, 20).size();
    ASSERT_EQ(11u, headerLength);
    for (size_t cut = 0; cut < headerLength; ++cut) {
        Fixture f;
        EXPECT_EQ(2, f.Push(Bytes(datagram.begin(), datagram.begin() + static_cast<long>(cut)))) << cut;
        EXPECT_EQ("UDP frag header missing!", Narrow(f.error));
    }
}

TEST(UdpPacketDefragBoard, RouteFilter) {
    struct Case {
        uint8_t tag;
        int result;
    } cases[] = {{0x13, 1}, {0x12, 0}, {0x02, 0}, {0x10, 0}, {0x00, 0}, {0x32, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Fixture f;
        f.dg.localHost = 0x12;
        Bytes datagram = Header(static_cast<uint16_t>(0x8000 | (0x40 ^ c.tag)), 3, 0x40, 0);
        datagram.insert(datagram.end(), {1, 2, 3});
        EXPECT_EQ(c.result, f.Push(datagram, 1000, 1));
    }
}

TEST(UdpPacketDefragBoard, LossEstimateOverTheWindow) {
    Fixture f;
    for (int id = 100; id < 120; ++id) {
        if (id == 105 || id == 110)
            continue;
        Bytes datagram = Header(static_cast<uint16_t>(0x8000 | (id & 0xFF)), 1, id, 0);
        datagram.push_back(7);
        ASSERT_EQ(0, f.Push(datagram));
    }
    EXPECT_EQ(10, f.board.GetUnreliableLossPercent(Sender));
    EXPECT_EQ(0, f.board.GetUnreliableLossPercent(Other));
}

TEST(UdpPacketDefragBoard, LossPercentAtTheEndsOfTheSpan) {
    auto range = [](int32_t first, int32_t last, std::vector<int32_t> missing = {}) {
        std::vector<int32_t> ids;
        for (int32_t id = first; id <= last; ++id)
            if (std::find(missing.begin(), missing.end(), id) == missing.end())
                ids.push_back(id);
        return ids;
    };
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
        int percent;
    } cases[] = {
        {"nothing recorded", {}, 0},
        {"span 9 with a loss is too short", range(1, 9, {5}), 0},
        {"span 10 with a loss", range(1, 10, {5}), 10},
        {"span 10 whole", range(1, 10), 0},
        {"span 10 from its two ends only", {10, 1}, 80},
        {"span 20 with two losses", range(100, 119, {105, 110}), 10},
        {"five ids", range(1, 5), 0},
        {"negative ids", range(-10, -1, {-3, -4}), 20},
        {"across the top of the counter", {INT32_MAX, INT32_MIN}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecentPacketIdSet set;
        for (int32_t id : c.ids) {
            set.AddIfAbsent(id);
            set.UpdateRange(id);
        }
        EXPECT_EQ(c.percent, set.GetLossPercent());
    }
}

TEST(UdpPacketDefragBoard, TimeOutsOfAssembliesAndSilentSenders) {
    Fixture f;
    std::vector<Bytes> datagrams = Datagrams({Pattern(3000, 1)}, true);
    ASSERT_EQ(3u, datagrams.size());
    ASSERT_EQ(1, f.Push(datagrams[0], 1000));
    f.board.DoForLongInterval(11000);
    EXPECT_EQ(1, f.board.GetSenderMap(Sender)->GetAssemblyCount()) << "10,000 ms is not too old";
    f.board.DoForLongInterval(11001);
    EXPECT_EQ(0, f.board.GetSenderCount()) << "the run expired and its sender has been silent for 10 s";

    std::vector<Bytes> whole = Datagrams({Pattern(30, 2)}, false);
    ASSERT_EQ(1u, whole.size());
    ASSERT_EQ(0, f.Push(whole[0], 20000));
    f.board.DoForLongInterval(23000);
    EXPECT_EQ(1, f.board.GetSenderCount());
    f.board.DoForLongInterval(23001);
    EXPECT_EQ(0, f.board.GetSenderCount());
    EXPECT_EQ(0, f.board.GetRecentReceiveSpeed(Sender));
}

TEST(UdpPacketDefragBoard, AssemblyMemoryIsCappedOldestFirst) {
    Fixture f;
    f.dg.maxLength = 30000;
    f.board.SetAssemblyLimits(70000, 140000);
    auto firstFragment = [](int32_t id, int32_t total) {
        Bytes datagram = Header(static_cast<uint16_t>(0x4000 | (id & 0xFF)), total, id, 0);
        Bytes payload = Pattern(1300, id);
        datagram.insert(datagram.end(), payload.begin(), payload.end());
        return datagram;
    };
    for (int id = 1; id <= 4; ++id)
        ASSERT_EQ(1, f.Push(firstFragment(id, 30000), 1000 + id));
    DefraggingPacketMap* map = f.board.GetSenderMap(Sender);
    EXPECT_EQ(2, map->GetAssemblyCount());
    EXPECT_EQ(nullptr, map->Find(1));
    EXPECT_EQ(nullptr, map->Find(2));
    EXPECT_NE(nullptr, map->Find(4));
    EXPECT_LE(map->GetAssemblyBytes(), f.board.GetSenderAssemblyLimit());

    for (int port = 1; port <= 6; ++port) {
        AddrPort from(0x0500007F, static_cast<uint16_t>(8000 + port));
        ASSERT_EQ(1, f.Push(firstFragment(50 + port, 30000), 2000 + port, 0, from));
    }
    EXPECT_LE(f.board.GetTotalAssemblyBytes(), f.board.GetTotalAssemblyLimit());
    EXPECT_EQ(0, f.board.GetSenderMap(Sender)->GetAssemblyCount()) << "the oldest assemblies went first";
}

} // namespace UdpPacketDefragBoardTests
