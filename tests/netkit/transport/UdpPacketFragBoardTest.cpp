#include "netkit/Exception.h"
#include "transport/FragHeader.h"
#include "netkit/NetConfig.h"
#include "transport/SendFragRefs.h"
#include "transport/UdpPacketFragBoard.h"
#include "transport/UdpPacketFragBoardDg.h"
#include "transport/UdpPacketFragBoardOutput.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Netkit;

namespace UdpPacketFragBoardTests {

namespace {

class RecordingFragDg : public IUdpPacketFragBoardDg {
public:
    void RequestReceiveSpeedAtReceiverSide_NoRelay(const AddrPort& destination) override {
        requests.push_back(destination);
    }
    int32_t GetSendSpeedCheckThreshold() override { return threshold; }
    std::vector<AddrPort> requests;
    int32_t threshold = 15360;
};

const AddrPort Server(0x0100007F, 5000);
const AddrPort Peer(0x0200007F, 6000);

std::vector<unsigned char> Bytes(int n, int seed) {
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(seed + i * 7);
    return bytes;
}

UdpSendOpt Options(bool fragmentable, int priority = 3, int ttl = -1, int64_t uniqueId = 0) {
    UdpSendOpt opt;
    opt.m_fragmentOnNeed = fragmentable;
    opt.m_priority = priority;
    opt.m_ttl = ttl;
    opt.m_uniqueId = uniqueId;
    return opt;
}

void Add(CUdpPacketFragBoard& board, const AddrPort& to, const std::vector<unsigned char>& bytes,
         UdpSendOpt opt, int64_t now = 1000, HostID host = 1, uint8_t tag = 0x51) {
    CSendFragRefs refs;
    refs.Add(bytes.data(), static_cast<int>(bytes.size()));
    board.AddNewPacket(host, tag, to, refs, now, opt);
}

struct Datagram {
    FragHeader header;
    int headerLength = 0;
    std::vector<unsigned char> payload;
    AddrPort to;
    int ttl = 0;
};

bool Pop(CUdpPacketFragBoard& board, CUdpPacketFragBoardOutput& output, Datagram& out, int64_t now = 1000) {
    if (!board.PopAnySendQueueFilledOneWithCoalesce(output, now))
        return false;
    const unsigned char* data = output.m_sendFragFrag.m_bytes.GetData();
    int length = output.m_sendFragFrag.m_length;
    EXPECT_TRUE(ReadFragHeader(data, length, out.header, out.headerLength));
    out.payload.assign(data + out.headerLength, data + length);
    out.to = output.m_destAddr;
    out.ttl = output.m_ttl;
    output.ClearBytes();
    return true;
}

int Kind(const Datagram& d) {
    return d.header.m_splitter >> 14;
}

} // namespace

TEST(FragHeader, WidthsFollowTheSignedValue) {
    struct Case {
        int32_t total, id, frag;
        int length;
        uint16_t codes;
    } cases[] = {
        {127, 5, 0, 5, 0x0000},      {128, 5, 0, 6, 0x1000}, {32768, 5, 0, 8, 0x3000},
        {10, 200, 0, 6, 0x0400},     {10, -1, 0, 5, 0x0000}, {10, INT32_MIN, 1, 8, 0x0C00},
        {-129, 7, 40000, 9, 0x1300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.total);
        FragHeader header;
        header.m_splitter = 0x4000 | 0x21;
        header.m_packetLength = c.total;
        header.m_packetID = c.id;
        header.m_fragID = c.frag;
        unsigned char bytes[FragHeader::MaxLength];
        ASSERT_EQ(c.length, WriteFragHeader(header, bytes));
        EXPECT_EQ(0x4000 | 0x21 | c.codes, header.m_splitter);
        FragHeader back;
        int length = 0;
        ASSERT_TRUE(ReadFragHeader(bytes, c.length, back, length));
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(c.total, back.m_packetLength);
        EXPECT_EQ(c.id, back.m_packetID);
        EXPECT_EQ(c.frag, back.m_fragID);
        for (int cut = 0; cut < c.length; ++cut)
            EXPECT_FALSE(ReadFragHeader(bytes, cut, back, length)) << cut;
    }
    unsigned char minusOne[] = {0x00, 0x40, 0x0A, 0xFF, 0x00};
    FragHeader back;
    int length;
    ASSERT_TRUE(ReadFragHeader(minusOne, 5, back, length));
    EXPECT_EQ(0xFFFFFFFFu, static_cast<uint32_t>(back.m_packetID));
    unsigned char widthTwo[] = {0x00, 0x60, 0x0A, 0x00, 0x01, 0x00, 0x00};
    EXPECT_FALSE(ReadFragHeader(widthTwo, 7, back, length));
}

TEST(FragHeader, RouteTags) {
    EXPECT_EQ(0x51, MakeRouteTag(5, 1));
    EXPECT_EQ(0x37, MakeRouteTag(0x23, 0x47));
}

TEST(UdpPacketFragBoard, LargePacketIsCutIntoOneRun) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    std::vector<unsigned char> packet = Bytes(3000, 1);
    Add(board, Server, packet, Options(true, 3, 64));
    EXPECT_EQ(1, board.GetPacketCount(Server));
    EXPECT_EQ(3000, board.GetTotalLength(Server));

    CUdpPacketFragBoardOutput output;
    std::vector<unsigned char> joined;
    int expectedLengths[] = {1300, 1300, 400};
    Datagram first;
    for (int i = 0; i < 3; ++i) {
        Datagram d;
        ASSERT_TRUE(Pop(board, output, d));
        if (i == 0)
            first = d;
        EXPECT_EQ(1, Kind(d));
        EXPECT_EQ(3000, d.header.m_packetLength);
        EXPECT_EQ(i, d.header.m_fragID);
        EXPECT_EQ(first.header.m_packetID, d.header.m_packetID);
        EXPECT_EQ((d.header.m_packetID & 0xFF) ^ 0x51, d.header.m_splitter & 0xFF);
        ASSERT_EQ(static_cast<size_t>(expectedLengths[i]), d.payload.size());
        EXPECT_EQ(i == 0 ? 64 : -1, d.ttl) << "the TTL rides on the run's first datagram only";
        EXPECT_EQ(Server, d.to);
        joined.insert(joined.end(), d.payload.begin(), d.payload.end());
        if (i == 0) {
            EXPECT_EQ(1700, board.GetTotalLength(Server));
            EXPECT_EQ(1, board.GetPacketCount(Server));
        }
    }
    EXPECT_EQ(packet, joined);
    EXPECT_EQ(0, board.GetPacketCount(Server));
    Datagram none;
    EXPECT_FALSE(Pop(board, output, none));
    EXPECT_EQ(nullptr, board.GetLastPoppedQueue());
    EXPECT_EQ(1, output.m_packets.GetCount()) << "the finished run's packet waits in the output";
    output.Reset();
    EXPECT_EQ(1, board.GetPooledPacketCount());
}

TEST(UdpPacketFragBoard, SmallPacketsArePackedBelowTheMtu) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    std::vector<unsigned char> a = Bytes(700, 1), b = Bytes(500, 2), c = Bytes(200, 3);
    Add(board, Server, a, Options(true));
    Add(board, Server, b, Options(true));
    Add(board, Server, c, Options(true));
    CUdpPacketFragBoardOutput output;
    Datagram d;
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(1200, d.header.m_packetLength);
    std::vector<unsigned char> ab = a;
    ab.insert(ab.end(), b.begin(), b.end());
    EXPECT_EQ(ab, d.payload);
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(200, d.header.m_packetLength);
    EXPECT_EQ(0, d.header.m_fragID);

    // A different TTL ends packing even though the bytes would fit.
    Add(board, Server, Bytes(10, 4), Options(true, 3, -1));
    Add(board, Server, Bytes(10, 5), Options(true, 3, 9));
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(10, d.header.m_packetLength);
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(9, d.ttl);
}

TEST(UdpPacketFragBoard, WholePacketsFirstThenByPriority) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    Add(board, Server, Bytes(30, 1), Options(true, 5));
    Add(board, Server, Bytes(20, 2), Options(true, 0));
    Add(board, Server, Bytes(5000, 3), Options(false, 4, 7));
    CUdpPacketFragBoardOutput output;
    Datagram d;
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(2, Kind(d));
    EXPECT_EQ(5000, d.header.m_packetLength);
    EXPECT_EQ(0, d.header.m_fragID);
    EXPECT_EQ(5000u, d.payload.size());
    EXPECT_EQ(7, d.ttl);
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(50, d.header.m_packetLength) << "priority 0 first, then 5 packed behind it";
    ASSERT_GE(d.payload.size(), 20u);
    EXPECT_EQ(Bytes(20, 2), std::vector<unsigned char>(d.payload.begin(), d.payload.begin() + 20));
}

TEST(UdpPacketFragBoard, DestinationsTakeTurns) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    board.InitDestinationMap(3);
    Add(board, Server, Bytes(100, 1), Options(false));
    Add(board, Server, Bytes(100, 2), Options(false));
    Add(board, Peer, Bytes(100, 3), Options(false), 1000, 7, 0x27);
    CUdpPacketFragBoardOutput output;
    Datagram d;
    std::vector<AddrPort> order;
    while (Pop(board, output, d))
        order.push_back(d.to);
    ASSERT_EQ(3u, order.size());
    EXPECT_EQ(Server, order[0]);
    EXPECT_EQ(Peer, order[1]);
    EXPECT_EQ(Server, order[2]);
}

TEST(UdpPacketFragBoard, ReplacesByUniqueIdAndHost) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    Add(board, Server, Bytes(40, 1), Options(true, 3, 5, 77));
    Add(board, Server, Bytes(60, 2), Options(true, 3, 9, 77));
    EXPECT_EQ(1, board.GetPacketCount(Server));
    EXPECT_EQ(60, board.GetTotalLength(Server));
    CUdpPacketFragBoardOutput output;
    Datagram d;
    ASSERT_TRUE(Pop(board, output, d));
    EXPECT_EQ(Bytes(60, 2), d.payload);
    EXPECT_EQ(5, d.ttl) << "a replaced packet keeps its TTL";

    Add(board, Peer, Bytes(40, 1), Options(true, 3, -1, 77), 1000, 0);
    Add(board, Peer, Bytes(60, 2), Options(true, 3, -1, 77), 1000, 0);
    EXPECT_EQ(2, board.GetPacketCount(Peer)) << "host 0 never replaces";
}

TEST(UdpPacketFragBoard, RefusesBadPriorityWithoutLeavingAQueue) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    EXPECT_THROW(Add(board, Server, Bytes(10, 1), Options(true, 6)), Exception);
    EXPECT_THROW(Add(board, Server, Bytes(10, 1), Options(true, -1)), Exception);
    EXPECT_EQ(0, board.GetQueueCount());
    CSendFragRefs empty;
    board.AddNewPacket(1, 0x51, Server, empty, 1000, Options(true));
    EXPECT_EQ(0, board.GetQueueCount());
}

TEST(UdpPacketFragBoard, IdleQueueGoesWhileTheOutputHoldsItsDatagram) {
    RecordingFragDg dg;
    CUdpPacketFragBoard board(&dg);
    Add(board, Server, Bytes(100, 1), Options(true), 1000);
    CUdpPacketFragBoardOutput output;
    ASSERT_TRUE(board.PopAnySendQueueFilledOneWithCoalesce(output, 1000));
    ASSERT_NE(nullptr, board.GetLastPoppedQueue());
    board.DoForLongInterval(181000);
    EXPECT_EQ(1, board.GetQueueCount()) << "180,000 ms is not yet too old";
    board.DoForLongInterval(181001);
    EXPECT_EQ(0, board.GetQueueCount());
    EXPECT_EQ(nullptr, board.GetLastPoppedQueue());
    board.OnSent(output.m_sendFragFrag.m_length, 181002);
    output.Reset();

    Add(board, Server, Bytes(100, 1), Options(true), 181003);
    EXPECT_EQ(1, board.GetQueueCount());
}

TEST(UdpPacketFragBoard, LongIntervalAsksFastDestinationsForTheirSpeed) {
    RecordingFragDg dg;
    dg.threshold = 10;
    CUdpPacketFragBoard board(&dg);
    CUdpPacketFragBoardOutput output;
    Add(board, Server, Bytes(1000, 1), Options(false), 1000);
    board.DoForLongInterval(1000);
    ASSERT_TRUE(board.PopAnySendQueueFilledOneWithCoalesce(output, 1500));
    board.OnSent(50000, 1500);
    board.DoForLongInterval(2000);
    ASSERT_EQ(1u, dg.requests.size());
    EXPECT_EQ(Server, dg.requests[0]);
    EXPECT_TRUE(board.SetReceiverSpeed(Server, 5, 2000));
    EXPECT_FALSE(board.SetReceiverSpeed(Peer, 5, 2000));
    board.DoForLongInterval(3000);
    EXPECT_EQ(5120, board.GetQueue(Server)->m_maxSendSpeed);
}

} // namespace UdpPacketFragBoardTests
