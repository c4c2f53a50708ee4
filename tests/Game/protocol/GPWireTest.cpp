#include "Game/protocol/core/GPWire.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "tests/Game/protocol/PacketBytes.h"

namespace {

TEST(GPWireTest, ReadsAndWritesLittleEndianAtOddAddresses) {
    std::vector<uint8_t> bytes(90, 0);
    PacketBytes::OddCopy odd(bytes);
    uint8_t* p = odd.Data();
    ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % 2, 1u);

    GPWire::StoreU32(p + 71, 0x11223344u);
    GPWire::StoreU64(p + 7, 0x0102030405060708ull);
    EXPECT_EQ(p[71], 0x44);
    EXPECT_EQ(p[74], 0x11);
    EXPECT_EQ(p[7], 0x08);
    EXPECT_EQ(p[14], 0x01);
    EXPECT_EQ(GPWire::LoadU32(p + 71), 0x11223344u);
    EXPECT_EQ(GPWire::LoadU64(p + 7), 0x0102030405060708ull);

    GPWire::StoreU16(p + 3, 0xFFFE);
    EXPECT_EQ(GPWire::LoadI16(p + 3), -2);
    EXPECT_EQ(GPWire::LoadU16(p + 3), 0xFFFEu);
    p[5] = 0x80;
    EXPECT_EQ(GPWire::LoadI8(p + 5), -128);
    GPWire::StoreF32(p + 41, 1.5f);
    EXPECT_EQ(GPWire::LoadF32(p + 41), 1.5f);
}

struct TextCase {
    const char* name;
    std::string text;
    bool null;
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class GPWireTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(GPWireTextTest, CopiesByLengthWithinTheFieldAndKeepsATerminator) {
    const TextCase& c = GetParam();
    uint8_t field[64];
    std::memset(field, 0xAB, sizeof(field));
    GPWire::CopyText(field, sizeof(field), c.null ? nullptr : c.text.c_str());
    EXPECT_EQ(GPWire::ReadText(field, sizeof(field)), c.expected);
    // Everything after the copied text is zero, the last byte included.
    for (size_t i = c.expected.size(); i < sizeof(field); ++i) {
        ASSERT_EQ(field[i], 0) << "byte " << i;
    }
}

// "€" is three bytes (e2 82 ac): after 62 ASCII bytes it would end at byte 64, past the 63 that fit.
INSTANTIATE_TEST_SUITE_P(
    Cases, GPWireTextTest,
    testing::Values(TextCase{"Longer", std::string(70, 'x'), false, std::string(63, 'x')},
                    TextCase{"CharacterAcrossLimit", std::string(62, 'a') + "\xe2\x82\xac", false,
                             std::string(62, 'a')},
                    TextCase{"CharacterBeforeLimit", std::string(60, 'a') + "\xe2\x82\xac", false,
                             std::string(60, 'a') + "\xe2\x82\xac"},
                    TextCase{"Empty", "", false, ""}, TextCase{"Null", "", true, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(GPWireTest, CopyTextByLengthReadsNoFurtherThanGiven) {
    // Not terminated: only the given length may be read.
    const char source[5] = {'a', 'b', 'c', 'd', 'e'};
    uint8_t field[16];
    GPWire::CopyText(field, sizeof(field), source, 3);
    EXPECT_EQ(GPWire::ReadText(field, sizeof(field)), "abc");
}

TEST(GPWireTest, FixedCopyFillsTheWholeFieldWithoutATerminator) {
    std::string full(64, 'k');
    uint8_t field[64];
    GPWire::CopyFixed(field, sizeof(field), full.c_str());
    EXPECT_EQ(std::memcmp(field, full.data(), 64), 0);

    GPWire::CopyFixed(field, sizeof(field), "key");
    EXPECT_EQ(GPWire::ReadText(field, sizeof(field)), "key");
    EXPECT_EQ(field[63], 0);
}

TEST(GPWireTest, UnterminatedTextReadsAsOneLessThanItsWidth) {
    uint8_t field[64];
    std::memset(field, 'z', sizeof(field));
    EXPECT_EQ(GPWire::ReadText(field, 64).size(), 63u);
    EXPECT_EQ(GPWire::ReadText(field, 0).size(), 0u);
}

} // namespace
