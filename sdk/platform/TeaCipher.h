#pragma once

#include <cstdint>
#include <string>

// The platform server's body cipher ("zelkittea"): TEA cut to 16 rounds over big-endian 8-byte blocks, in a
// chaining mode with a random header, random filler and a 7-byte zero trailer. The server runs the same
// scheme, so every byte rule here is wire format. The functions keep no state; callers own the buffers.

// Block cipher on 8 bytes with a 16-byte key. Output may equal input.
void TeaEncryptBlock(const uint8_t* in, const uint8_t* key, uint8_t* out);
void TeaDecryptBlock(const uint8_t* in, const uint8_t* key, uint8_t* out);

// The ciphertext length of a text of n bytes: n + 10 rounded up to a multiple of 8.
int32_t TeaCipherLength(int32_t n);

uint8_t* WriteUInt32BigEndian(uint8_t* p, uint32_t value);
const uint8_t* ReadUInt32BigEndian(const uint8_t* p, uint32_t* value);

// `out` has room for n + 17 bytes; `outLength` becomes the ciphertext's size.
void TeaEncryptPadded(const uint8_t* text, uint32_t n, const uint8_t* key, uint8_t* out, uint64_t* outLength);
// `length` holds the capacity of `out` on entry and the text length after success. False (length untouched
// unless the frame's trailer is what fails) for a ciphertext that is not whole and well-formed.
bool TeaDecryptPadded(const uint8_t* cipher, uint32_t m, const uint8_t* key, uint8_t* out, int32_t* length);

// The second form: the key last and an unsigned 32-bit length.
void TeaEncryptPadded(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength, const uint8_t* key);
bool TeaDecryptPadded(const uint8_t* cipher, uint32_t m, uint8_t* out, uint32_t* length, const uint8_t* key);

// The padded functions with the default key of the settings (`TeaSetDefaultKey`).
void TeaEncryptDefaultKey(const uint8_t* text, uint32_t n, uint8_t* out, uint64_t* outLength);
bool TeaDecryptDefaultKey(const uint8_t* cipher, uint32_t m, uint8_t* out, int32_t* length);

namespace TeaSettings {
constexpr const char* kDefaultKey = "Tg7!mn90=Qx&8vBz";
// The key of the default-key functions; shorter texts are zero-padded to 16 bytes, longer ones cut.
void SetDefaultKey(const std::string& key);
std::string GetDefaultKey();
// The header and filler bytes come from one thread-safe generator; tests seed it for repeatable frames.
// Unseeded it starts from the system's entropy.
void SeedRandom(uint64_t seed);
uint32_t NextRandom();
// Tests only: the default key and an unseeded generator.
void ResetInstance();
} // namespace TeaSettings
