/*
 * Pushes raw packets into a GCPacketParser's fixed set of buffers, drains them with DispatchQueued
 * and compares what the handlers noted in g_seen. Handlers are plain functions that receive only
 * the packet, so the record list and the parser under test are reached through file-level
 * variables, which the fixture sets again before each test. A push needs buffers from
 * AllocateBuffers, and a packet needs a registered handler before it can be recorded.
 */
#include "Game/handlers/GCPacketParser.h"

#include <vector>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPLoginHeaderPackets.h"
#include "Game/protocol/battle/GPPacket230.h"
#include "Game/protocol/core/GPPacketView.h"

namespace {

struct Seen {
    uint16_t id;
    uint64_t unitUID;
    size_t length;
};

std::vector<Seen> g_seen;

bool RecordUnitLeft(const GPPacketView& packet) {
    // As gives null when the packet can't be viewed as a 230; such a packet would be noted with
    // unit 0 instead of being dereferenced.
    const GPPacket230* p = packet.As<GPPacket230>();
    g_seen.push_back({packet.GetPacketID(), p ? p->GetUnitUID() : 0, packet.GetLength()});
    return true;
}

bool RecordOther(const GPPacketView& packet) {
    g_seen.push_back({packet.GetPacketID(), 0, packet.GetLength()});
    // The false answer must come back out of Dispatch unchanged, so a test tells "ran and refused"
    // from "no handler" by the entry in g_seen.
    return false;
}

GCPacketParser* g_parser = nullptr;

// A handler that posts a local packet while the drain runs.
bool PostNextWave(const GPPacketView&) {
    // Goes through g_parser, so it only works between the fixture's SetUp and TearDown.
    GPPacket270 next;
    return g_parser->PushPacket(&next, next.GetSize(), GCPacketSource::Local);
}

class GCPacketParserTest : public testing::Test {
protected:
    void SetUp() override {
        g_seen.clear();
        g_parser = &m_parser;
    }
    void TearDown() override { g_parser = nullptr; }
    GCPacketParser m_parser;
};

TEST_F(GCPacketParserTest, LocalPacketReachesItsHandler) {
    ASSERT_TRUE(m_parser.AllocateBuffers(4));
    ASSERT_TRUE(m_parser.RegisterHandler(230, RecordUnitLeft));
    GPPacket230 left;
    left.Set(0x1122334455667788ull);
    ASSERT_TRUE(m_parser.PushPacket(&left, left.GetSize(), GCPacketSource::Local));
    EXPECT_EQ(m_parser.GetQueuedCount(), 1);
    EXPECT_TRUE(g_seen.empty()) << "nothing runs before the drain";
    EXPECT_EQ(m_parser.DispatchQueued(), 1);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 230);
    EXPECT_EQ(g_seen[0].unitUID, 0x1122334455667788ull);
    // 14 bytes are the 6-byte header plus the 8-byte unit id.
    EXPECT_EQ(g_seen[0].length, 14u);
    EXPECT_EQ(m_parser.GetFreeBufferCount(), 4);
}

TEST_F(GCPacketParserTest, DropsWhatTheViewRefuses) {
    ASSERT_TRUE(m_parser.AllocateBuffers(8));
    m_parser.RegisterHandler(230, RecordUnitLeft);
    GPPacket230 left;
    // One byte short of the header's size, and a header claiming fewer bytes than 230's fixed part.
    ASSERT_TRUE(m_parser.PushPacket(&left, 13, GCPacketSource::Local));
    // Bytes 0 and 1 hold the size and bytes 2 and 3 the id, low byte first. The stated 10 matches
    // the pushed length, so only the missing part of the 14 bytes makes it unusable.
    uint8_t shortPacket[10] = {10, 0, 230, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_TRUE(m_parser.PushPacket(shortPacket, sizeof(shortPacket), GCPacketSource::Local));
    uint8_t tiny[3] = {3, 0, 230};
    ASSERT_TRUE(m_parser.PushPacket(tiny, sizeof(tiny), GCPacketSource::Local));
    ASSERT_TRUE(m_parser.PushPacket(&left, 0, GCPacketSource::Local));
    // The queue takes any of these lengths, even 0; the refusal comes at the drain, which still
    // counts each packet it takes out. Hence 4 drained and none recorded.
    EXPECT_EQ(m_parser.DispatchQueued(), 4);
    EXPECT_TRUE(g_seen.empty());
    EXPECT_FALSE(m_parser.Dispatch(&left, 13, GCPacketSource::Local));
    EXPECT_TRUE(m_parser.Dispatch(&left, 14, GCPacketSource::Local));
}

TEST_F(GCPacketParserTest, KeepsTheFirstHandlerAndIgnoresUnknownIds) {
    ASSERT_TRUE(m_parser.AllocateBuffers(2));
    EXPECT_TRUE(m_parser.RegisterHandler(270, RecordOther));
    EXPECT_FALSE(m_parser.RegisterHandler(270, RecordUnitLeft));
    EXPECT_FALSE(m_parser.RegisterHandler(280, nullptr));
    GPPacket280 cleared;
    EXPECT_FALSE(m_parser.Dispatch(&cleared, cleared.GetSize(), GCPacketSource::Local))
        << "no handler for 280";
    GPPacket270 next;
    EXPECT_FALSE(m_parser.Dispatch(&next, next.GetSize(), GCPacketSource::Local))
        << "the handler's own answer";
    // Both dispatches answered false, but the single entry shows that only the 270 reached a
    // handler.
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 270);
}

TEST_F(GCPacketParserTest, RefusesWithoutAFreeBufferOrOutsideItsSize) {
    EXPECT_FALSE(m_parser.AllocateBuffers(0));
    GPPacket270 next;
    EXPECT_FALSE(m_parser.PushPacket(&next, next.GetSize(), GCPacketSource::Local)) << "no buffers yet";
    ASSERT_TRUE(m_parser.AllocateBuffers(1));
    std::vector<uint8_t> big(8193, 0);
    EXPECT_FALSE(m_parser.PushPacket(big.data(), 8193, GCPacketSource::Local));
    EXPECT_FALSE(m_parser.PushPacket(nullptr, 6, GCPacketSource::Local));
    EXPECT_FALSE(m_parser.PushPacket(&next, -1, GCPacketSource::Local));
    // 8192 bytes is the largest length accepted. No handler is registered here, yet the drain
    // counts the packet and gives its buffer back.
    EXPECT_TRUE(m_parser.PushPacket(big.data(), 8192, GCPacketSource::Local));
    EXPECT_FALSE(m_parser.PushPacket(&next, next.GetSize(), GCPacketSource::Local))
        << "the only buffer is queued";
    EXPECT_EQ(m_parser.DispatchQueued(), 1);
    EXPECT_EQ(m_parser.GetFreeBufferCount(), 1);
}

TEST_F(GCPacketParserTest, PacketsPostedDuringTheDrainRunInTheSameDrain) {
    ASSERT_TRUE(m_parser.AllocateBuffers(2));
    m_parser.RegisterHandler(280, PostNextWave);
    m_parser.RegisterHandler(270, RecordOther);
    GPPacket280 cleared;
    ASSERT_TRUE(m_parser.PushPacket(&cleared, cleared.GetSize(), GCPacketSource::Local));
    // One packet was pushed from outside; the handler of 280 posts the 270 while the drain is
    // running, so the count is 2.
    EXPECT_EQ(m_parser.DispatchQueued(), 2);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].id, 270);
    EXPECT_EQ(m_parser.GetQueuedCount(), 0);
    EXPECT_EQ(m_parser.GetFreeBufferCount(), 2);
}

} // namespace
