/*
 * Exercises the static helpers of the game utility class: the flags that tell which packet ids are
 * waiting requests or their answers, the XOR scrambling of buffers, the byte sum and the movement
 * steps. The packet tests ask about bare headers and compare the flags with the packet schema. The
 * scramble tests compare with bytes worked out apart from the helper, and the movement tests use
 * small distances that can be checked by hand. Elapsed times are in milliseconds and speeds in
 * units per second.
 */
#include "Game/data/rules/GPGameUtil.h"
#include "Game/protocol/core/GPPacketBase.h"
#include "Game/protocol/core/GPPacketSchema.h"
#include "devworld/MasterDataWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

namespace {

// A bare header of any id, for asking the packet tables.
class HeaderOnly : public GPPacketBase {
public:
    explicit HeaderOnly(uint16_t id) {
        // The size 6 covers just the header itself, and the id follows it at byte 2.
        GPWire::StoreU16(m_bytes, 6);
        GPWire::StoreU16(m_bytes + 2, id);
    }

private:
    uint8_t m_bytes[6] = {};
};

TEST(GPGameUtilPacketFlags, MarksExactlyTheWaitingRequestsAndTheirAnswers) {
    struct Case {
        uint16_t id;
        uint8_t request;
        uint8_t answer;
    };
    const Case cases[] = {{260, 1, 0},  {261, 0, 1},  {262, 0, 1},   {0, 0, 0},  {3547, 0, 1},
                          {3548, 0, 0}, {3560, 0, 0}, {65535, 0, 0}, {11, 1, 0}, {10, 0, 0}};
    for (const Case& c : cases) {
        const HeaderOnly packet(c.id);
        EXPECT_EQ(GPGameUtil::IsPendingRequestPacket(&packet), c.request) << c.id;
        EXPECT_EQ(GPGameUtil::IsPendingAnswerPacket(&packet), c.answer) << c.id;
    }
    // A null packet counts as neither a request nor an answer.
    EXPECT_EQ(GPGameUtil::IsPendingRequestPacket(nullptr), 0);
    EXPECT_EQ(GPGameUtil::IsPendingAnswerPacket(nullptr), 0);

    int requests = 0;
    int answers = 0;
    // The counter is an int since a uint16_t would wrap from 65535 to 0 and the loop would never
    // end. Covering the full id range also shows that ids past the flag table are answered.
    for (int id = 0; id < 65536; ++id) {
        const HeaderOnly packet(static_cast<uint16_t>(id));
        requests += GPGameUtil::IsPendingRequestPacket(&packet);
        answers += GPGameUtil::IsPendingAnswerPacket(&packet);
    }
    // Exact totals catch an id marked by mistake, which the short list above would miss. A
    // deliberate change to the marked ids has to change these two numbers as well.
    EXPECT_EQ(requests, 101);
    EXPECT_EQ(answers, 201);
}

TEST(GPGameUtilPacketFlags, AgreeWithThePacketSchema) {
    // The odd ids: waits on ids the catalogue does not know, and answers the client posts to itself.
    const std::set<uint16_t> uncatalogued = {350, 870, 3169, 72, 2951};
    const std::set<uint16_t> local = {821, 861, 871, 1348};
    // Collects the exceptions that really turn up. Comparing it with both lists at the end makes a
    // listed id fail once it is no longer an exception, so the lists can't go stale.
    std::set<uint16_t> oddSeen;
    for (int id = 1; id < GPGameUtil::kPacketTableSize; ++id) {
        const HeaderOnly packet(static_cast<uint16_t>(id));
        const bool request = GPGameUtil::IsPendingRequestPacket(&packet) != 0;
        const bool answer = GPGameUtil::IsPendingAnswerPacket(&packet) != 0;
        if (!request && !answer) {
            continue;
        }
        const GPPacketInfo* info = GPPacketSchema::Find(static_cast<uint16_t>(id));
        if (info == nullptr) {
            EXPECT_TRUE(uncatalogued.count(static_cast<uint16_t>(id))) << id << " is not in the catalogue";
            oddSeen.insert(static_cast<uint16_t>(id));
            continue;
        }
        if (request) {
            EXPECT_TRUE(info->directions & GPDirection::Request) << id;
        }
        // The directions are bit flags, so an ordinary answer only needs its bit set. A local id
        // must carry the Local value and nothing else, hence the equality below.
        if (answer && local.count(static_cast<uint16_t>(id))) {
            EXPECT_EQ(info->directions, GPDirection::Local) << id;
            oddSeen.insert(static_cast<uint16_t>(id));
        } else if (answer) {
            EXPECT_TRUE(info->directions & GPDirection::Answer) << id;
        }
    }
    std::set<uint16_t> allOdd = uncatalogued;
    allOdd.insert(local.begin(), local.end());
    EXPECT_EQ(oddSeen, allOdd);
}

TEST(GPGameUtilPacketFlags, InitClearsBeforeMarking) {
    GPGameUtil& util = GPGameUtil::GetInstance();
    // Marking twice must still give 1. Flags that added up over the calls would read higher, and
    // the totals counted in the first test would be wrong too.
    util.InitPacketFlags();
    util.InitPacketFlags();
    const HeaderOnly packet(260);
    EXPECT_EQ(GPGameUtil::IsPendingRequestPacket(&packet), 1);
}

// Written by hand: byte i of 00 01 02 ... XORed with byte i mod 4 of 0x11223344 in little-endian order.
TEST(GPGameUtilScramble, MatchesHandWrittenVectorsForEveryTailLength) {
    const uint32_t word = 0x11223344;
    const uint8_t golden[9] = {0x44, 0x32, 0x20, 0x12, 0x40, 0x36, 0x24, 0x16, 0x4C};
    // Lengths 0 to 9 cover the empty buffer, whole 4-byte and 8-byte blocks, and each possible
    // remainder behind them. The buffer holds 12 bytes, so at least three stay behind the
    // scrambled part to show a write past the end.
    for (int length = 0; length <= 9; ++length) {
        uint8_t buffer[12];
        for (int i = 0; i < 12; ++i) {
            buffer[i] = static_cast<uint8_t>(i);
        }
        GPGameUtil::ScrambleWith(buffer, length, word);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(buffer[i], i < length ? golden[i] : i) << "length " << length << " byte " << i;
        }
        // XOR with the same word undoes itself, so one function both scrambles and restores.
        GPGameUtil::ScrambleWith(buffer, length, word);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(buffer[i], i) << "twice, length " << length;
        }
    }
}

TEST(GPGameUtilScramble, UsesTheBuildWordAndIgnoresEmptyInput) {
    const uint32_t word = TestSupport::MasterDataWriter::BuildWord();
    // A buffer of zeros shows the word itself, since 0 XOR k = k: its bytes appear lowest first
    // and start over at index 4.
    uint8_t buffer[6] = {};
    GPGameUtil::Scramble(buffer, 6);
    const uint8_t expected[6] = {static_cast<uint8_t>(word),       static_cast<uint8_t>(word >> 8),
                                 static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24),
                                 static_cast<uint8_t>(word),       static_cast<uint8_t>(word >> 8)};
    EXPECT_EQ(std::memcmp(buffer, expected, 6), 0);

    uint8_t untouched[4] = {1, 2, 3, 4};
    GPGameUtil::Scramble(untouched, 0);
    // A length of 0, a negative length and a null buffer must all return without touching memory.
    GPGameUtil::Scramble(untouched, -4);
    GPGameUtil::Scramble(nullptr, 4);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[3], 4);
}

TEST(GPGameUtilScramble, LongBuffersMatchTheBytewiseRule) {
    std::vector<uint8_t> buffer(1003);
    for (size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = static_cast<uint8_t>(i * 7);
    }
    // Odd start: the 8-byte steps must not assume alignment.
    GPGameUtil::ScrambleWith(buffer.data() + 1, 1001, 0xA1B2C3D4);
    // The word's bytes, lowest first. The key position counts from the start of the scrambled
    // range and not from the buffer, which is why the index below is (i - 1) % 4.
    const uint8_t key[4] = {0xD4, 0xC3, 0xB2, 0xA1};
    EXPECT_EQ(buffer[0], 0);
    for (size_t i = 1; i < 1002; ++i) {
        ASSERT_EQ(buffer[i], static_cast<uint8_t>((i * 7) ^ key[(i - 1) % 4])) << i;
    }
    // The byte behind the range, like byte 0 in front of it, must keep its value.
    EXPECT_EQ(buffer[1002], static_cast<uint8_t>(1002 * 7));
}

TEST(GPGameUtilByteSum, AddsUnsignedBytesAndWrapsAt32Bits) {
    const uint8_t three[3] = {0xFF, 0xFF, 0x02};
    // 255 + 255 + 2 = 512. Read as signed bytes the sum would be -1 - 1 + 2 = 0.
    EXPECT_EQ(GPGameUtil::ByteSum(three, 3), 512u);
    EXPECT_EQ(GPGameUtil::ByteSum(three, 0), 0u);
    EXPECT_EQ(GPGameUtil::ByteSum(three, -1), 0u);
    EXPECT_EQ(GPGameUtil::ByteSum(nullptr, 3), 0u);
    // 255 x 16843010 = 2^32 + 254.
    const std::vector<uint8_t> big(16843010, 0xFF);
    EXPECT_EQ(GPGameUtil::ByteSum(big.data(), static_cast<int32_t>(big.size())), 254u);
}

using V = Engine::Vector3<float>;

TEST(GPGameUtilMove, MoveTowardsStepsAndArrives) {
    struct Case {
        uint32_t elapsed;
        V target;
        float x, z;
        int arrived;
    };
    // At speed 1, 1000 ms gives a step of 1. In the fourth row the z gap of 2 weighs 1.5 x 2 = 3,
    // so a third of the way is covered and z is divided by 1.5 once more: 0.444. A step longer
    // than the distance ends on the target.
    const Case cases[] = {
        {1000, {3, 0, 0}, 1.0f, 0.0f, 0},
        {3000, {3, 0, 0}, 3.0f, 0.0f, 1},
        {5000, {3, 0, 0}, 3.0f, 0.0f, 1},
        {1000, {0, 0, 2}, 0.0f, 2.0f / 3.0f / 1.5f, 0}, // weighted distance 3
        {0, {0, 0, 0}, 0.0f, 0.0f, 1},                  // already there
    };
    for (const Case& c : cases) {
        // The start lies at height 5 and the targets at 0, yet the last row counts as arrived:
        // height takes no part here.
        float x = -99, z = -99;
        EXPECT_EQ(GPGameUtil::MoveTowards(c.elapsed, x, z, V{0, 5, 0}, c.target, 1.0f), c.arrived);
        EXPECT_NEAR(x, c.x, 1e-5f);
        EXPECT_NEAR(z, c.z, 1e-5f);
    }
}

TEST(GPGameUtilMove, InRangeStopsAtTheEdgeOfReach) {
    float x = -99, z = -99;
    // A range of 0.01 or less stays put, whatever the target.
    EXPECT_EQ(GPGameUtil::MoveTowardsInRange(1000, x, z, V{1, 0, 2}, V{10, 0, 5}, 1.0f, 0.005f, 3.0f), 1);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(z, 2.0f);
    // Range 1 + extra 0.5 and a target 1.2 ahead: the goal x is the mover's own.
    EXPECT_EQ(GPGameUtil::MoveTowardsInRange(10000, x, z, V{0, 0, 0}, V{1.2f, 0, 0}, 1.0f, 1.0f, 0.5f), 1);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    // Target 5 ahead with reach 1.5: goal x 3.5; one second at speed 1 goes 1 along x (no 1.5 on z here).
    EXPECT_EQ(GPGameUtil::MoveTowardsInRange(1000, x, z, V{0, 0, 0}, V{5, 0, 0}, 1.0f, 1.0f, 0.5f), 0);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(GPGameUtil::MoveTowardsInRange(1000, x, z, V{0, 0, 0}, V{-5, 0, 0}, 10.0f, 1.0f, 0.5f), 1);
    // The goal lies on the near side of the target, at -5 + 1.5 = -3.5. The step of 10 would
    // overshoot, so x ends exactly there.
    EXPECT_FLOAT_EQ(x, -3.5f);
    // z: distance sqrt(0 + (1.5 x 2)^2) = 3, the step moves z by step x dz / d.
    EXPECT_EQ(GPGameUtil::MoveTowardsInRange(1000, x, z, V{0, 0, 0}, V{0, 0, 2}, 1.0f, 1.0f, 0.0f), 0);
    EXPECT_NEAR(z, 2.0f / 3.0f, 1e-6f);
}

TEST(GPGameUtilMove, ThreeDimensionalStepsIgnoreHeightInTheDistance) {
    float x, y, z;
    // The distance is 4, from x alone. A step of 1 covers a quarter of the way, and height follows
    // in proportion: 8 / 4 = 2.
    EXPECT_EQ(GPGameUtil::MoveTowards3D(1000, x, y, z, V{0, 0, 0}, V{4, 8, 0}, 1.0f, 0.0f), 0);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    EXPECT_FLOAT_EQ(z, 0.0f);
    // Four seconds at speed 2 reach farther than the target, so all three coordinates take the
    // target's values.
    EXPECT_EQ(GPGameUtil::MoveTowards3D(4000, x, y, z, V{0, 0, 0}, V{4, 8, 1}, 2.0f, 0.0f), 1);
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_FLOAT_EQ(y, 8.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
}

TEST(GPGameUtilMove, ClampToRangeGivesTheEdge) {
    float x, z;
    // The reach is 1 + 1 = 2, taken off along x only: 5 - 2 = 3, while z is the target's own.
    GPGameUtil::ClampToRange(x, z, V{0, 0, 0}, V{5, 0, 3}, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_FLOAT_EQ(z, 3.0f);
    // A range of 0.01 gives back the mover's own position.
    GPGameUtil::ClampToRange(x, z, V{0, 0, 1}, V{5, 0, 3}, 0.01f, 1.0f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(z, 1.0f);
}

} // namespace
