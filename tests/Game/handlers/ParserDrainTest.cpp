// The game manager's real drain over the game's parser: sizes, order, the 100-buffer limit, the packets the
// view refuses, and no allocation while packets are pushed and dispatched.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "Game/handlers/GCPacketParser.h"
#include "Game/manager/GameManager.h"
#include "Game/protocol/core/GPPacketView.h"
#include "tests/Game/handlers/PacketBuilder.h"

namespace {

std::atomic<bool> g_drainCountAllocations{false};
std::atomic<int> g_drainAllocations{0};

} // namespace

// Counts the allocations made while a test asks for it; the rest of the program allocates as usual. GCC sees
// these replacements free with free() what new made with malloc(), and warns wherever it inlines a delete.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    if (g_drainCountAllocations.load(std::memory_order_relaxed)) {
        g_drainAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The nothrow form too (std::stable_sort's buffer), so that every block is freed the way it was made.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (g_drainCountAllocations.load(std::memory_order_relaxed)) {
        g_drainAllocations.fetch_add(1, std::memory_order_relaxed);
    }
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace {

std::vector<int> g_drainSeen;

bool DrainRecord(const GPPacketView& packet) {
    g_drainSeen.push_back(packet.GetPacketID());
    return true;
}

// Posts a local packet from inside the drain.
bool DrainPostLocal(const GPPacketView& packet) {
    g_drainSeen.push_back(packet.GetPacketID());
    const PacketBuilder local(3549, 6);
    GCPacketParser::GetInstance().PushPacket(local.Data(), static_cast<int>(local.Size()),
                                             GCPacketSource::Local);
    return true;
}

class ParserDrainTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_drainSeen.clear();
        ASSERT_TRUE(m_manager.InitNetworkObjects());
        ASSERT_EQ(m_parser.GetFreeBufferCount(), 100);
        // The test's handlers stand in for the game's on a parser with the game's buffers.
        GCPacketParser::ResetInstance();
        ASSERT_TRUE(m_parser.AllocateBuffers(100));
    }

    bool Push(const PacketBuilder& packet, GCPacketSource source = GCPacketSource::GameServer) {
        return m_parser.PushPacket(packet.Data(), static_cast<int>(packet.Size()), source);
    }

    Game::GameManager& m_manager = Game::GameManager::GetInstance();
    GCPacketParser& m_parser = GCPacketParser::GetInstance();
};

TEST_F(ParserDrainTest, SizesOrderAndTheHundredBufferLimit) {
    ASSERT_TRUE(m_parser.RegisterHandler(2052, DrainRecord));
    ASSERT_TRUE(m_parser.RegisterHandler(3022, DrainPostLocal));
    ASSERT_TRUE(m_parser.RegisterHandler(3549, DrainRecord));

    std::vector<uint8_t> big(8193, 0);
    EXPECT_TRUE(m_parser.PushPacket(big.data(), 8192, GCPacketSource::GameServer));
    EXPECT_FALSE(m_parser.PushPacket(big.data(), 8193, GCPacketSource::GameServer));
    EXPECT_FALSE(m_parser.PushPacket(big.data(), -1, GCPacketSource::GameServer));
    EXPECT_FALSE(m_parser.PushPacket(nullptr, 6, GCPacketSource::GameServer));
    m_manager.ProcessReceivedPackets();

    // A local post joins the tail: after what was queued before it.
    ASSERT_TRUE(Push(PacketBuilder(3022, 6)));
    ASSERT_TRUE(Push(PacketBuilder(2052, 10)));
    m_manager.ProcessReceivedPackets();
    EXPECT_EQ(g_drainSeen, (std::vector<int>{3022, 2052, 3549}));

    // 99 queued, the 100th posted in the drain; the 101st finds no buffer.
    g_drainSeen.clear();
    for (int i = 0; i < 98; ++i) {
        ASSERT_TRUE(Push(PacketBuilder(2052, 10)));
    }
    ASSERT_TRUE(Push(PacketBuilder(3022, 6)));
    ASSERT_TRUE(Push(PacketBuilder(3022, 6)));
    EXPECT_EQ(m_parser.GetFreeBufferCount(), 0);
    m_manager.ProcessReceivedPackets();
    EXPECT_EQ(g_drainSeen.size(), 100u + 0u) << "the posts found no free buffer";
    EXPECT_EQ(m_parser.GetFreeBufferCount(), 100);
    EXPECT_EQ(m_parser.GetQueuedCount(), 0);
}

TEST_F(ParserDrainTest, ThePacketsTheViewRefusesReachNoHandler) {
    for (int id : {120, 130, 3401, 2052}) {
        ASSERT_TRUE(m_parser.RegisterHandler(id, DrainRecord));
    }
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool reached;
    };
    PacketBuilder sizeMismatch(2052, 10);
    sizeMismatch.U16(0, 12);
    std::vector<uint8_t> fiveBytes = PacketBuilder(2052, 10).Bytes();
    fiveBytes.resize(5);
    const Case cases[] = {
        {"5 bytes", fiveBytes, false},
        {"header size other than the length", sizeMismatch.Bytes(), false},
        {"120 claiming 1000 entries in 200 bytes", PacketBuilder(120, 200).U32(6, 1000).Bytes(), true},
        {"130 with count 0xFFFFFFFF", PacketBuilder(130, 10 + 17).U32(6, 0xFFFFFFFFu).Bytes(), true},
        {"3401 with count -1", PacketBuilder(3401, 10).U32(6, 0xFFFFFFFFu).Bytes(), true},
        {"a whole answer", PacketBuilder(2052, 10).Bytes(), true},
    };
    for (const Case& c : cases) {
        g_drainSeen.clear();
        ASSERT_TRUE(
            m_parser.PushPacket(c.bytes.data(), static_cast<int>(c.bytes.size()), GCPacketSource::GameServer))
            << c.name;
        m_manager.ProcessReceivedPackets();
        EXPECT_EQ(g_drainSeen.size(), c.reached ? 1u : 0u) << c.name;
    }
}

TEST_F(ParserDrainTest, PushAndDispatchAllocateNothing) {
    ASSERT_TRUE(m_parser.RegisterHandler(2052, DrainRecord));
    g_drainSeen.reserve(400);
    const PacketBuilder answer(2052, 10);
    const PacketBuilder wrong(3549, 6);
    // Once, so the drain's own list has its room.
    for (int i = 0; i < 100; ++i) {
        Push(answer);
    }
    m_manager.ProcessReceivedPackets();

    g_drainAllocations = 0;
    g_drainCountAllocations = true;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 50; ++i) {
            Push(answer);
            Push(wrong); // refused by its source, quietly
        }
        m_manager.ProcessReceivedPackets();
    }
    g_drainCountAllocations = false;
    EXPECT_EQ(g_drainAllocations.load(), 0);
    EXPECT_EQ(g_drainSeen.size(), 100u + 150u);
}

} // namespace
