/*
 * Converts text between UTF-8 and UTF-32 one character at a time. The two core loops work on local
 * copies of the caller's positions and write them back once at the end, whatever stopped the run.
 * The decoder sizes a sequence from its lead byte, checks that the bytes are there, then has them
 * judged before it reads a value. The plain wrappers run strictly and reduce the result to true or
 * false.
 */
#include "engine/core/ConvertUTF.h"

namespace Engine {

namespace {

constexpr unsigned int kReplacementCharacter = 0xFFFD;
constexpr unsigned int kMaxCodePoint = 0x10FFFF;
constexpr unsigned char kLeadMarks[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};

// Trailing bytes announced by a lead byte, including the five- and six-byte forms that are never legal.
inline int TrailingBytes(unsigned char lead) {
    // Stray continuation bytes, 80 to BF, also count as one-byte sequences here; IsLegalUTF8 turns
    // them away by their lead value.
    if (lead < 0xC0) {
        return 0;
    }
    if (lead < 0xE0) {
        return 1;
    }
    if (lead < 0xF0) {
        return 2;
    }
    if (lead < 0xF8) {
        return 3;
    }
    return lead < 0xFC ? 4 : 5;
}

bool IsSurrogate(unsigned int value) {
    return value >= 0xD800 && value <= 0xDFFF;
}

} // namespace

bool IsLegalUTF8(const unsigned char* sequence, int length) {
    if (sequence == nullptr || length < 1 || length > 4) {
        return false;
    }
    const unsigned char lead = sequence[0];
    // A lead byte and a length that disagree are not one sequence (a lone C3, or 41 80).
    if (TrailingBytes(lead) + 1 != length) {
        return false;
    }
    // Falls through from the longest form down, so each length also gets the checks of the shorter
    // ones.
    switch (length) {
    case 4:
        if (sequence[3] < 0x80 || sequence[3] > 0xBF) {
            return false;
        }
        [[fallthrough]];
    case 3:
        if (sequence[2] < 0x80 || sequence[2] > 0xBF) {
            return false;
        }
        [[fallthrough]];
    case 2: {
        const unsigned char second = sequence[1];
        if (second > 0xBF) {
            return false;
        }
        switch (lead) {
        case 0xE0:
            // Below A0 the value would be under 0x800 and belongs in two bytes: E0 80 80 would be
            // an overlong zero.
            if (second < 0xA0) {
                return false;
            }
            break;
        case 0xED:
            if (second > 0x9F) {
                return false;
            }
            break;
        case 0xF0:
            // Below 90 the value would be under 0x10000, which fits in three bytes.
            if (second < 0x90) {
                return false;
            }
            break;
        case 0xF4:
            if (second > 0x8F) {
                return false;
            }
            break;
        default:
            if (second < 0x80) {
                return false;
            }
        }
    }
        [[fallthrough]];
    default:
        // 80 to BF cannot lead, and C0 or C1 could only spell values under 0x80 in two bytes.
        if (lead >= 0x80 && lead < 0xC2) {
            return false;
        }
    }
    return lead < 0xF5;
}

ConversionResult ConvertUTF8ToUTF32Core(const unsigned char*& sourceStart, const unsigned char* sourceEnd,
                                        unsigned int*& targetStart, unsigned int* targetEnd,
                                        ConversionFlags /*flags*/) {
    ConversionResult result = ConversionOK;
    const unsigned char* source = sourceStart;
    unsigned int* target = targetStart;
    while (source < sourceEnd) {
        const int trailing = TrailingBytes(*source);
        // Compare against what is left rather than forming a pointer past the end.
        if (trailing >= sourceEnd - source) {
            result = SourceExhausted;
            break;
        }
        if (!IsLegalUTF8(source, trailing + 1)) {
            result = SourceIllegal;
            break;
        }
        // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three
        // trailing bytes. E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
        unsigned int value = trailing == 0 ? source[0] : (source[0] & (0x3Fu >> trailing));
        for (int i = 1; i <= trailing; ++i) {
            value = (value << 6) | (source[i] & 0x3Fu);
        }
        // Tested before source moves, so a caller with a fresh target can resume on this same
        // character.
        if (target >= targetEnd) {
            result = TargetExhausted;
            break;
        }
        *target++ = value;
        source += trailing + 1;
    }
    sourceStart = source;
    targetStart = target;
    return result;
}

ConversionResult ConvertUTF32ToUTF8Core(const unsigned int*& sourceStart, const unsigned int* sourceEnd,
                                        unsigned char*& targetStart, unsigned char* targetEnd,
                                        ConversionFlags flags) {
    ConversionResult result = ConversionOK;
    const unsigned int* source = sourceStart;
    unsigned char* target = targetStart;
    while (source < sourceEnd) {
        unsigned int value = *source;
        if (flags == StrictConversion && IsSurrogate(value)) {
            result = SourceIllegal;
            break;
        }
        int length;
        if (value < 0x80) {
            length = 1;
        } else if (value < 0x800) {
            length = 2;
        } else if (value < 0x10000) {
            length = 3;
        } else if (value <= kMaxCodePoint) {
            length = 4;
        } else {
            // Too large to carry: replaced, reported at the end, and the run goes on.
            value = kReplacementCharacter;
            length = 3;
            // Kept while later characters convert, so this result can come back with the source
            // fully read; running out of target replaces it.
            result = SourceIllegal;
        }
        // Checked for the whole sequence, so a partial character is never written.
        if (length > targetEnd - target) {
            result = TargetExhausted;
            break;
        }
        // Filled from the last byte back, six bits each; what remains belongs in the lead. 0x20AC
        // gives AC, then 82, then E0 | 2 = E2.
        for (int i = length - 1; i > 0; --i) {
            target[i] = static_cast<unsigned char>(0x80 | (value & 0x3F));
            value >>= 6;
        }
        target[0] = static_cast<unsigned char>(kLeadMarks[length] | value);
        target += length;
        ++source;
    }
    sourceStart = source;
    targetStart = target;
    return result;
}

bool ConvertUTF8ToUTF32(const unsigned char* source, int sourceLength, unsigned int* target,
                        int targetLength) {
    // A null buffer passes only with length 0, so empty input converts to nothing and succeeds.
    if (sourceLength < 0 || targetLength < 0 || (source == nullptr && sourceLength > 0) ||
        (target == nullptr && targetLength > 0)) {
        return false;
    }
    const unsigned char* sourceStart = source;
    unsigned int* targetStart = target;
    return ConvertUTF8ToUTF32Core(sourceStart, source + sourceLength, targetStart, target + targetLength / 4,
                                  StrictConversion) == ConversionOK;
}

bool ConvertUTF32ToUTF8(const unsigned int* source, int sourceLength, unsigned char* target,
                        int targetLength) {
    if (sourceLength < 0 || targetLength < 0 || (source == nullptr && sourceLength > 0) ||
        (target == nullptr && targetLength > 0)) {
        return false;
    }
    const unsigned int* sourceStart = source;
    unsigned char* targetStart = target;
    // False can also mean that a value above U+10FFFF was replaced; the characters after it may
    // still have been written.
    return ConvertUTF32ToUTF8Core(sourceStart, source + sourceLength / 4, targetStart, target + targetLength,
                                  StrictConversion) == ConversionOK;
}

} // namespace Engine
