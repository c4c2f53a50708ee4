#pragma once

// Converters between UTF-8 byte buffers and UTF-32 buffers. Only well-formed UTF-8 is accepted: no overlong
// forms, no surrogates, nothing above U+10FFFF. Buffers belong to the caller; nothing here allocates.
namespace Engine {

enum ConversionResult : unsigned int {
    ConversionOK = 0,
    SourceExhausted = 1, // a multi-byte sequence would run past the end of the source
    TargetExhausted = 2, // the next character does not fit in the target
    SourceIllegal = 3,
};

enum ConversionFlags : unsigned int {
    StrictConversion = 0,
    LenientConversion = 1, // UTF-32 to UTF-8 only: surrogate values are written instead of refused
};

// Both lengths are counts of BYTES; a target length that is not a multiple of four uses the whole units
// only. True when the whole source was converted.
bool ConvertUTF8ToUTF32(const unsigned char* source, int sourceLength, unsigned int* target,
                        int targetLength);
bool ConvertUTF32ToUTF8(const unsigned int* source, int sourceLength, unsigned char* target,
                        int targetLength);

// On return the start positions stand after the last character converted, or on the one that stopped the
// run. What was written before the stop stays in the target.
ConversionResult ConvertUTF8ToUTF32Core(const unsigned char*& sourceStart, const unsigned char* sourceEnd,
                                        unsigned int*& targetStart, unsigned int* targetEnd,
                                        ConversionFlags flags);
ConversionResult ConvertUTF32ToUTF8Core(const unsigned int*& sourceStart, const unsigned int* sourceEnd,
                                        unsigned char*& targetStart, unsigned char* targetEnd,
                                        ConversionFlags flags);

// True when the `length` bytes at `sequence` are exactly one well-formed UTF-8 sequence.
bool IsLegalUTF8(const unsigned char* sequence, int length);

} // namespace Engine
