#include "MasterDataFixture.h"

#include "Game/data/mdb/GPMDBFormationRecords.h"

namespace MasterData {
namespace {

using MasterDataGoldenTest = MasterDataTest;

// Bytes laid out by hand, apart from the writer: 37 counts of 0 (two experience arrays, 35 sections), each
// scrambled into the word itself, then a trailer of 0.
std::vector<uint8_t> AllZeroFile() {
    const uint32_t word = MasterDataWriter::BuildWord();
    std::vector<uint8_t> bytes;
    for (int unit = 0; unit < 37; ++unit) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(word >> (8 * i)));
        }
    }
    bytes.insert(bytes.end(), 4, 0);
    return bytes;
}

TEST_F(MasterDataGoldenTest, TheAllZeroFileLoadsEmpty) {
    const std::vector<uint8_t> bytes = AllZeroFile();
    ASSERT_EQ(bytes.size(), 152u);
    EXPECT_EQ(MasterDataWriter().Build(), bytes);
    EXPECT_TRUE(LoadBytes(bytes));
    EXPECT_TRUE(Manager().GetItemTemplateTable().GetMap().empty());
    EXPECT_TRUE(Manager().GetCashItemTemplateList().empty());
    EXPECT_EQ(GPFormationPositionTable::GetInstance().GetCount(2), 0);
}

TEST_F(MasterDataGoldenTest, OneChangedByteFails) {
    std::vector<uint8_t> bytes = AllZeroFile();
    bytes.back() = 1; // the trailer, which is compared as read
    EXPECT_FALSE(LoadBytes(bytes));
    bytes = AllZeroFile();
    bytes[8 + 4 * 7] ^= 0x01; // section 8 says 1 record and there is none
    EXPECT_FALSE(LoadBytes(bytes));
}

TEST_F(MasterDataGoldenTest, AHandMadeRecordLoads) {
    const uint32_t word = MasterDataWriter::BuildWord();
    const uint8_t key[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8),
                            static_cast<uint8_t>(word >> 16), static_cast<uint8_t>(word >> 24)};
    std::vector<uint8_t> bytes;
    uint32_t sum = 0;
    // One unit: the plain bytes XORed with the word's bytes in turn, summed as plain bytes.
    auto unit = [&](const std::vector<uint8_t>& plain) {
        for (size_t i = 0; i < plain.size(); ++i) {
            bytes.push_back(plain[i] ^ key[i % 4]);
            sum += plain[i];
        }
    };
    unit({0, 0, 0, 0});
    unit({0, 0, 0, 0});
    for (int section = 1; section <= 35; ++section) {
        unit({static_cast<uint8_t>(section == 15 ? 1 : 0), 0, 0, 0});
        if (section == 15) {
            // Projectile 0x01020304 with two flight parameters; 16 bytes, no tail.
            unit({0x04, 0x03, 0x02, 0x01, 0x00, 0x00, 0x80, 0x3F, 0x00, 0x00, 0x00, 0x40, 9, 9, 9, 9});
        }
    }
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<uint8_t>(sum >> (8 * i)));
    }
    ASSERT_TRUE(LoadBytes(bytes));
    const GPMDBProjectileTemplate* projectile = Manager().FindProjectileTemplate(0x01020304);
    ASSERT_NE(projectile, nullptr);
    EXPECT_FLOAT_EQ(projectile->GetParam1(), 1.0f);
    EXPECT_FLOAT_EQ(projectile->GetParam2(), 2.0f);
}

} // namespace
} // namespace MasterData
