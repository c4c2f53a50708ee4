#pragma once

#include <cstddef>

// Base64 of RFC 4648 with "=" fill and no line breaks. Both answer memory the caller frees with free(), or
// null; `outLength` (when given) receives the text length or the byte count.
char* PeltaApiBase64Encode(const void* bytes, std::size_t length, std::size_t* outLength);
// Characters outside the alphabet are passed over; a count of alphabet and "=" characters that is zero or
// not a multiple of 4 fails.
unsigned char* PeltaApiBase64Decode(const char* text, std::size_t length, std::size_t* outLength);
