#pragma once

#include <cstdint>
#include <memory>
#include <string>

// Hex text and form encoding of bytes, and the byte-level percent codecs.
namespace NSData_URLEncode {

std::string toHexString(const std::string& bytes);
// Letters, digits, "-", "." and "_" stay; a space becomes "+"; every other byte "%XX" (upper case).
std::string stringWithoutURLEncoding(const std::string& bytes);
// The form encoding escaped once more for a URL ("%" itself escaped).
std::string encodeForURL(const std::string& bytes);
// `encodeForURL` with each "%257E" turned back into "~".
std::string encodeForOauthBaseString(const std::string& bytes);
// "+" a space, "%XX" its byte, anything else copied.
std::string dataWithoutURLDecoding(const std::string& bytes);

} // namespace NSData_URLEncode

// A zero-filled buffer of 3n + 1 bytes holding the form-encoded text; `outCount` gets the text's length.
std::unique_ptr<char[]> FormEncodeBytes(const uint8_t* bytes, int32_t n, int32_t* outCount);
// `out` holds at least n bytes; returns the decoded length (also stored in `outCount`).
int32_t FormDecodeBytes(const uint8_t* bytes, int32_t n, uint8_t* out, int32_t* outCount);
void PercentDecodeBytes(const uint8_t* bytes, int32_t n, uint8_t* out, int32_t* outCount);
