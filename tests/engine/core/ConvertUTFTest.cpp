/*
 * Drives the UTF-8 and UTF-32 converters through tables of valid, malformed, cut-short and
 * oversized input. The Core functions advance the source and target pointers they are given, so
 * the tests read from those pointers how much was consumed and written. The wrappers take lengths
 * in place of end pointers and reduce the result to a bool. Throughout, a character that cannot be
 * converted or does not fit is left unconsumed and unwritten, except that the encoder replaces
 * values above the Unicode range.
 */
#include "engine/core/ConvertUTF.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Units = std::vector<unsigned int>;

struct DecodeCase {
    const char* name;
    Bytes input;
    Engine::ConversionResult result;
    Units output;     // what is in the target afterwards
    size_t stoppedAt; // source position after the run
};

// Runs the decoder on an exactly sized heap copy, so any read past the end trips AddressSanitizer.
void RunDecode(const DecodeCase& c) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<unsigned char[]> source(new unsigned char[c.input.size() + (c.input.empty() ? 1 : 0)]);
    std::copy(c.input.begin(), c.input.end(), source.get());
    // UTF-8 never yields more units than it has bytes, so this target cannot fill up and
    // TargetExhausted cannot hide the result under test.
    Units target(c.input.size() + 1, 0xAAAAAAAAu);
    const unsigned char* sourceStart = source.get();
    unsigned int* targetStart = target.data();
    const auto result =
        Engine::ConvertUTF8ToUTF32Core(sourceStart, source.get() + c.input.size(), targetStart,
                                       target.data() + target.size(), Engine::StrictConversion);
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(static_cast<size_t>(sourceStart - source.get()), c.stoppedAt);
    EXPECT_EQ(Units(target.data(), targetStart), c.output);
    // Runs the same input through the wrapper, which must return true for ConversionOK alone. Its
    // target length is in bytes, hence the factor of 4.
    EXPECT_EQ(Engine::ConvertUTF8ToUTF32(source.get(), static_cast<int>(c.input.size()), target.data(),
                                         static_cast<int>(target.size() * 4)),
              c.result == Engine::ConversionOK);
}

TEST(ConvertUTFTest, DecodesWellFormedAndStopsBeforeIllFormedSequences) {
    // In the failing cases the position stays on the lead byte of the bad sequence and what came
    // before is kept: 61 C0 80 62 gives {0x61} and stops at 1. The valid cases sit mostly at the
    // edges of each length; C3 A9, for instance, gives (0x03 << 6) | 0x29 = 0xE9. A lone FE is
    // reported as exhausted although no valid UTF-8 starts with it, so SourceExhausted does not
    // promise that more bytes would help.
    const DecodeCase cases[] = {
        {"empty", {}, Engine::ConversionOK, {}, 0},
        {"ascii", {0x41, 0x7F}, Engine::ConversionOK, {0x41, 0x7F}, 2},
        {"zero byte", {0x00}, Engine::ConversionOK, {0x00}, 1},
        {"two bytes", {0xC3, 0xA9}, Engine::ConversionOK, {0xE9}, 2},
        {"smallest two", {0xC2, 0x80}, Engine::ConversionOK, {0x80}, 2},
        {"largest two", {0xDF, 0xBF}, Engine::ConversionOK, {0x7FF}, 2},
        {"smallest three", {0xE0, 0xA0, 0x80}, Engine::ConversionOK, {0x800}, 3},
        {"below surrogates", {0xED, 0x9F, 0xBF}, Engine::ConversionOK, {0xD7FF}, 3},
        {"above surrogates", {0xEE, 0x80, 0x80}, Engine::ConversionOK, {0xE000}, 3},
        {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, Engine::ConversionOK, {0x1F600}, 4},
        {"largest", {0xF4, 0x8F, 0xBF, 0xBF}, Engine::ConversionOK, {0x10FFFF}, 4},
        {"overlong two", {0x61, 0xC0, 0x80, 0x62}, Engine::SourceIllegal, {0x61}, 1},
        {"overlong C1", {0xC1, 0xBF}, Engine::SourceIllegal, {}, 0},
        {"overlong three", {0xE0, 0x9F, 0xBF}, Engine::SourceIllegal, {}, 0},
        {"overlong four", {0xF0, 0x8F, 0xBF, 0xBF}, Engine::SourceIllegal, {}, 0},
        {"surrogate", {0x61, 0xED, 0xA0, 0x80}, Engine::SourceIllegal, {0x61}, 1},
        {"above U+10FFFF", {0xF4, 0x90, 0x80, 0x80}, Engine::SourceIllegal, {}, 0},
        {"lone continuation", {0x80}, Engine::SourceIllegal, {}, 0},
        {"bad continuation", {0xE2, 0x28, 0xA1}, Engine::SourceIllegal, {}, 0},
        {"five-byte form", {0xF8, 0x88, 0x80, 0x80, 0x80}, Engine::SourceIllegal, {}, 0},
        {"lone FE", {0xFE}, Engine::SourceExhausted, {}, 0},
        {"truncated three", {0x61, 0xE2, 0x82}, Engine::SourceExhausted, {0x61}, 1},
        {"truncated four", {0xF0, 0x9F, 0x98}, Engine::SourceExhausted, {}, 0},
    };
    for (const DecodeCase& c : cases) {
        RunDecode(c);
    }
}

TEST(ConvertUTFTest, DecodingIntoAFullTargetStopsOnTheCharacterThatDoesNotFit) {
    const unsigned char source[] = {0x41, 0xC3, 0xA9};
    // The end passed below is target + 1, so the second unit lies outside the target and its
    // marker must survive.
    unsigned int target[2] = {0, 0xAAAAAAAAu};
    const unsigned char* sourceStart = source;
    unsigned int* targetStart = target;
    EXPECT_EQ(Engine::ConvertUTF8ToUTF32Core(sourceStart, source + 3, targetStart, target + 1,
                                             Engine::StrictConversion),
              Engine::TargetExhausted);
    // The source rests on C3, the first byte not converted, so a caller could go on from here with
    // a fresh target.
    EXPECT_EQ(sourceStart, source + 1);
    EXPECT_EQ(targetStart, target + 1);
    EXPECT_EQ(target[0], 0x41u);
    EXPECT_EQ(target[1], 0xAAAAAAAAu);

    // The wrapper's target length counts bytes: 11 bytes hold two whole units, not three.
    unsigned int units[3] = {0, 0, 0xAAAAAAAAu};
    const unsigned char abc[] = {'a', 'b', 'c'};
    EXPECT_FALSE(Engine::ConvertUTF8ToUTF32(abc, 3, units, 11));
    EXPECT_EQ(units[1], static_cast<unsigned int>('b'));
    EXPECT_EQ(units[2], 0xAAAAAAAAu);
    // A negative source length is refused even though the target has room for all three letters.
    EXPECT_FALSE(Engine::ConvertUTF8ToUTF32(abc, -1, units, 12));
}

TEST(ConvertUTFTest, EncodesEachCodePointInItsShortestForm) {
    // The values are mostly the last of one length and the first of the next. 0x7FF still fits two
    // bytes, 0xC0 | 0x1F = DF and 0x80 | 0x3F = BF, while 0x800 needs three: E0, 0x80 | 0x20 = A0,
    // 80.
    const struct {
        unsigned int value;
        Bytes bytes;
    } cases[] = {
        {0x00, {0x00}},
        {0x7F, {0x7F}},
        {0x80, {0xC2, 0x80}},
        {0x7FF, {0xDF, 0xBF}},
        {0x800, {0xE0, 0xA0, 0x80}},
        {0xFFFF, {0xEF, 0xBF, 0xBF}},
        {0x10000, {0xF0, 0x90, 0x80, 0x80}},
        {0x1F600, {0xF0, 0x9F, 0x98, 0x80}},
        {0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        unsigned char target[8];
        const unsigned int source[1] = {c.value};
        const unsigned int* sourceStart = source;
        unsigned char* targetStart = target;
        EXPECT_EQ(Engine::ConvertUTF32ToUTF8Core(sourceStart, source + 1, targetStart, target + sizeof target,
                                                 Engine::StrictConversion),
                  Engine::ConversionOK);
        EXPECT_EQ(Bytes(target, targetStart), c.bytes);
    }
}

TEST(ConvertUTFTest, EncodingReplacesTooLargeValuesAndRefusesSurrogatesWhenStrict) {
    // 0x110000 is one above the largest code point. It becomes U+FFFD (EF BF BD) and the
    // conversion goes on to 0x42, giving 1 + 3 + 1 = 5 bytes, yet the wrapper still returns false:
    // a false result does not mean that the output stopped early.
    const unsigned int tooLarge[] = {0x41, 0x110000, 0x42};
    unsigned char target[16] = {};
    EXPECT_FALSE(Engine::ConvertUTF32ToUTF8(tooLarge, sizeof tooLarge, target, sizeof target));
    EXPECT_EQ(Bytes(target, target + 5), (Bytes{0x41, 0xEF, 0xBF, 0xBD, 0x42}));

    const unsigned int surrogate[] = {0x41, 0xD800, 0x42};
    const unsigned int* sourceStart = surrogate;
    unsigned char* targetStart = target;
    EXPECT_EQ(Engine::ConvertUTF32ToUTF8Core(sourceStart, surrogate + 3, targetStart, target + sizeof target,
                                             Engine::StrictConversion),
              Engine::SourceIllegal);
    // Strict mode stops in front of the surrogate, with only the 0x41 before it written.
    EXPECT_EQ(sourceStart, surrogate + 1);
    EXPECT_EQ(targetStart, target + 1);

    // The strict run moved both pointers, so they are set back before the lenient run, which
    // encodes the surrogate like any other three-byte value.
    sourceStart = surrogate;
    targetStart = target;
    EXPECT_EQ(Engine::ConvertUTF32ToUTF8Core(sourceStart, surrogate + 3, targetStart, target + sizeof target,
                                             Engine::LenientConversion),
              Engine::ConversionOK);
    EXPECT_EQ(Bytes(target, targetStart), (Bytes{0x41, 0xED, 0xA0, 0x80, 0x42}));
}

TEST(ConvertUTFTest, EncodingNeverWritesPartOfACharacterThatDoesNotFit) {
    // 0x20AC takes three bytes. In a target of 3 only two are left after 0x41, so none of them is
    // written; a target of 4 is filled exactly.
    const unsigned int source[] = {0x41, 0x20AC};
    unsigned char target[4] = {0, 0xAA, 0xAA, 0xAA};
    EXPECT_FALSE(Engine::ConvertUTF32ToUTF8(source, sizeof source, target, 3));
    EXPECT_EQ(Bytes(target, target + 4), (Bytes{0x41, 0xAA, 0xAA, 0xAA}));
    EXPECT_TRUE(Engine::ConvertUTF32ToUTF8(source, sizeof source, target, 4));
    EXPECT_TRUE(Engine::ConvertUTF32ToUTF8(nullptr, 0, nullptr, 0));
}

TEST(ConvertUTFTest, IsLegalUTF8AcceptsExactlyOneWellFormedSequence) {
    // The given length must equal the one the lead byte announces, neither shorter nor longer. The
    // last four rows have the announced length but forbidden content: an overlong zero, a
    // surrogate, a value above U+10FFFF and a six-byte form.
    const struct {
        Bytes bytes;
        bool legal;
    } cases[] = {
        {{0x41}, true},
        {{0xC3, 0xA9}, true},
        {{0xF4, 0x8F, 0xBF, 0xBF}, true},
        {{}, false},
        {{0xC3}, false},       // cut short
        {{0x41, 0x80}, false}, // a lead byte that announces no trailing byte
        {{0xC3, 0xA9, 0x80}, false},
        {{0xC0, 0x80}, false},
        {{0xED, 0xBF, 0xBF}, false},
        {{0xF5, 0x80, 0x80, 0x80}, false},
        {{0xFC, 0x80, 0x80, 0x80, 0x80, 0x80}, false},
    };
    for (const auto& c : cases) {
        std::unique_ptr<unsigned char[]> sequence(new unsigned char[c.bytes.size() + 1]);
        std::copy(c.bytes.begin(), c.bytes.end(), sequence.get());
        EXPECT_EQ(Engine::IsLegalUTF8(sequence.get(), static_cast<int>(c.bytes.size())), c.legal)
            << testing::PrintToString(c.bytes);
    }
    EXPECT_FALSE(Engine::IsLegalUTF8(nullptr, 1));
}

} // namespace
