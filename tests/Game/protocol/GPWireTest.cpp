/*
 * Checks the helpers that store numbers and text in raw packet bytes. Numbers go in low byte first
 * and must come back unchanged, signed or unsigned. Text goes into a field of fixed width: the
 * copies cut it at a whole UTF-8 character and fill what is left with zeros, and reading stops at
 * the first zero or one byte before the width. Fixed buffers are copied byte for byte.
 */
#include "Game/protocol/core/GPWire.h"

#include <cstring>
#include <string>
#include <vector>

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
    // 0x11223344 puts its low byte 0x44 at 71 and its high byte 0x11 at 74. Looking at single
    // bytes catches a store and a load that share the same wrong order.
    EXPECT_EQ(p[71], 0x44);
    EXPECT_EQ(p[74], 0x11);
    EXPECT_EQ(p[7], 0x08);
    EXPECT_EQ(p[14], 0x01);
    EXPECT_EQ(GPWire::LoadU32(p + 71), 0x11223344u);
    EXPECT_EQ(GPWire::LoadU64(p + 7), 0x0102030405060708ull);

    // 0xFFFE is 65534 unsigned and 65534 - 65536 = -2 signed.
    GPWire::StoreU16(p + 3, 0xFFFE);
    EXPECT_EQ(GPWire::LoadI16(p + 3), -2);
    EXPECT_EQ(GPWire::LoadU16(p + 3), 0xFFFEu);
    p[5] = 0x80;
    EXPECT_EQ(GPWire::LoadI8(p + 5), -128);
    // 1.5 has an exact binary form, so plain equality is enough.
    GPWire::StoreF32(p + 41, 1.5f);
    EXPECT_EQ(GPWire::LoadF32(p + 41), 1.5f);
}

struct TextCase {
    const char* name;
    std::string text;
    // Passes a null pointer in place of text. text must then be empty, because its size is still
    // handed to CopyText.
    bool null;
    bool terminated; // CopyTerminatedText instead of CopyText
    std::string expected;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.name;
}

class GPWireTextTest : public testing::TestWithParam<TextCase> {};

// The field is 64 bytes. 62 letters plus a three-byte character need 65, so the character is
// dropped whole and 62 remain; with 61 letters it ends at 64 and stays. CopyTerminatedText keeps
// the last byte zero, so its limit is 63 and 64 letters become 63.
TEST_P(GPWireTextTest, CopiesWithinTheFieldAndZeroFillsTheRest) {
    const TextCase& c = GetParam();
    uint8_t field[64];
    // Filled with a non-zero byte first, so zeros found after the text must have been written by
    // the copy.
    std::memset(field, 0xAB, sizeof(field));
    const char* text = c.null ? nullptr : c.text.c_str();
    if (c.terminated) {
        GPWire::CopyTerminatedText(field, sizeof(field), text);
    } else {
        GPWire::CopyText(field, sizeof(field), text, c.text.size());
    }
    // Stops here before the string built below could read past the field.
    ASSERT_LE(c.expected.size(), sizeof(field));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), c.expected.size()), c.expected);
    for (size_t i = c.expected.size(); i < sizeof(field); ++i) {
        ASSERT_EQ(field[i], 0) << "byte " << i;
    }
}

// "€" is three bytes (e2 82 ac).
INSTANTIATE_TEST_SUITE_P(
    Cases, GPWireTextTest,
    testing::Values(
        TextCase{"FillsTheField", std::string(63, 'x') + "y", false, false, std::string(63, 'x') + "y"},
        TextCase{"Longer", std::string(70, 'x'), false, false, std::string(64, 'x')},
        TextCase{"CharacterAcrossWidth", std::string(62, 'a') + "\xe2\x82\xac", false, false,
                 std::string(62, 'a')},
        TextCase{"CharacterEndingAtWidth", std::string(61, 'a') + "\xe2\x82\xac", false, false,
                 std::string(61, 'a') + "\xe2\x82\xac"},
        TextCase{"Empty", "", false, false, ""}, TextCase{"Null", "", true, false, ""},
        TextCase{"TerminatedKeepsItsLastByteZero", std::string(64, 'x'), false, true, std::string(63, 'x')},
        TextCase{"TerminatedCharacterAcrossLimit", std::string(62, 'a') + "\xe2\x82\xac", false, true,
                 std::string(62, 'a')},
        TextCase{"TerminatedNull", "", true, true, ""}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

TEST(GPWireTest, CopyTextByLengthReadsNoFurtherThanGiven) {
    // Not terminated: only the given length may be read.
    const char source[5] = {'a', 'b', 'c', 'd', 'e'};
    uint8_t field[16];
    // ReadText ends at the zero fill after the third byte, so a 'd' in the result would mean the
    // length was ignored.
    GPWire::CopyText(field, sizeof(field), source, 3);
    EXPECT_EQ(GPWire::ReadText(field, sizeof(field)), "abc");
}

TEST(GPWireTest, AZeroTerminatedTextReachingTheWidthKeepsOnlyWholeCharacters) {
    uint8_t field[64];
    // "é" (c3 a9) ends exactly at the width: kept.
    const std::string whole = std::string(62, 'a') + "\xc3\xa9";
    GPWire::CopyText(field, sizeof(field), whole.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), 64), whole);
    // Its first byte is the last that fits: dropped, the rest of the field is zero.
    const std::string cut = std::string(63, 'a') + "\xc3\xa9";
    // 63 + 2 is 65 bytes: c3 would land in byte 63 and a9 outside, leaving half a character.
    GPWire::CopyText(field, sizeof(field), cut.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(field), 63), std::string(63, 'a'));
    EXPECT_EQ(field[63], 0);
}

TEST(GPWireTest, ABufferAsWideAsTheFieldIsCopiedWholeAndNotReadPast) {
    // Exactly 64 bytes on the heap, no terminator: a read past them is an overread.
    std::vector<char> full(64, 'k');
    uint8_t field[64];
    // No length is given, so the width is the only stop; it has to be checked before the next
    // source byte is looked at.
    GPWire::CopyText(field, sizeof(field), full.data());
    EXPECT_EQ(std::memcmp(field, full.data(), 64), 0);

    // The field still holds 64 times 'k', so its last byte is zero only if the short text clears
    // the rest.
    GPWire::CopyText(field, sizeof(field), "key");
    EXPECT_EQ(GPWire::ReadText(field, sizeof(field)), "key");
    EXPECT_EQ(field[63], 0);

    // A fixed buffer goes byte for byte, whatever its last byte is.
    std::vector<char> key(16, 'k');
    // c3 opens a two-byte character, which a text copy drops when it is cut off; here it must
    // survive.
    key[15] = static_cast<char>(0xC3);
    GPWire::CopyFixed(field, 16, key.data());
    EXPECT_EQ(std::memcmp(field, key.data(), 16), 0);
}

// Width 0 needs its own handling: one less would wrap around in unsigned arithmetic.
TEST(GPWireTest, UnterminatedTextReadsAsOneLessThanItsWidth) {
    uint8_t field[64];
    std::memset(field, 'z', sizeof(field));
    EXPECT_EQ(GPWire::ReadText(field, 64).size(), 63u);
    EXPECT_EQ(GPWire::ReadText(field, 0).size(), 0u);
}

} // namespace
