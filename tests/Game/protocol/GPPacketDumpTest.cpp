/*
 * Checks the text that GPPacketDump::Format makes of a packet: a header with id, name and size,
 * then hex bytes, with secret fields starred out, long packets cut and unknown ids or null data
 * still answered with text.
 */
#include "Game/protocol/core/GPPacketDump.h"

#include <string>

#include <gtest/gtest.h>

#include "Game/protocol/login/GPPacket20.h"
#include "Game/protocol/login/GPPacket50.h"

namespace {

int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

TEST(GPPacketDumpTest, RedactsSecretFields) {
    GPPacket20 packet;
    ASSERT_EQ(packet.Set(0x2A, 2, "ZZZZ", 2, "YYYY", 0, 0, 0), 1);
    std::string dump = GPPacketDump::Format(packet.GetBytes(), packet.GetSize(), 200);
    EXPECT_EQ(dump.rfind("packet 20 (GPPacket20) 170 bytes: aa 00 14 00 00 00 2a 00", 0), 0u) << dump;
    EXPECT_EQ(Count(dump, " **"), 64 + 74);
    // Neither the texts nor their bytes appear ('Z' is 5a, 'Y' is 59).
    EXPECT_TRUE(dump.find("ZZZZ") == std::string::npos && dump.find("5a") == std::string::npos &&
                dump.find("59") == std::string::npos);
}

TEST(GPPacketDumpTest, CutsLongPacketsAndNamesUnknownOnes) {
    GPPacket50 packet;
    std::string dump = GPPacketDump::Format(packet.GetBytes(), packet.GetSize());
    // The header holds four spaces, as in "packet 9 (unknown) 8 bytes:". Without a limit argument
    // 64 bytes are printed, one space before each, and the closing " ..." adds the last space.
    EXPECT_EQ(Count(dump, " "), 4 + 64 + 1);
    EXPECT_EQ(dump.substr(dump.size() - 4), " ...");

    const uint8_t unknown[] = {8, 0, 9, 0, 0, 0, 1, 2};
    EXPECT_EQ(GPPacketDump::Format(unknown, sizeof(unknown)),
              "packet 9 (unknown) 8 bytes: 08 00 09 00 00 00 01 02");
    EXPECT_EQ(GPPacketDump::Format(nullptr, 4), "packet (null)");
}

} // namespace
