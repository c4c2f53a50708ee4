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
// The second form under the fixed keys of the settings: two encryptions and one decryption, each with a key
// of its own.
void TeaEncryptFixedKeyA(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength);
void TeaEncryptFixedKeyB(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength);
bool TeaDecryptFixedKey(const uint8_t* cipher, uint32_t m, uint8_t* out, uint32_t* length);

// The padded functions with the default key of the settings.
void TeaEncryptDefaultKey(const uint8_t* text, uint32_t n, uint8_t* out, uint64_t* outLength);
bool TeaDecryptDefaultKey(const uint8_t* cipher, uint32_t m, uint8_t* out, int32_t* length);

namespace TeaSettings {
// The keys come from the application's information under these entries, else the built-in values; a key set
// here wins over both.
constexpr const char* kDefaultKey = "Tg7!mn90=Qx&8vBz";
constexpr const char* kDefaultKeyInfoKey = "ZELKIT_TEA_DEFAULT_KEY";
// The fixed keys are raw bytes, written as 32 hex digits.
enum class FixedKey { kEncryptA = 0, kEncryptB = 1, kDecrypt = 2 };
constexpr const char* kFixedKeys[3] = {"6b3f0e91c24d7a58e1f0932cb4a7d605", "d2917c4e08b35fa16e3c90d47b25e8f1",
                                       "49e0b7215c8d36fa0b7e14c92d6f3a85"};
constexpr const char* kFixedKeyInfoKeys[3] = {"ZELKIT_TEA_ENCRYPT_KEY_A", "ZELKIT_TEA_ENCRYPT_KEY_B",
                                              "ZELKIT_TEA_DECRYPT_KEY"};
// The key of the default-key functions; shorter texts are zero-padded to 16 bytes, longer ones cut.
void SetDefaultKey(const std::string& key);
std::string GetDefaultKey();
// A fixed key as 32 hex digits; a value that is not is refused (logged) and the built-in key used.
void SetFixedKey(FixedKey which, const std::string& hex);
// The 16 bytes of a fixed key.
std::string GetFixedKey(FixedKey which);
// The header and filler bytes come from one thread-safe generator; tests seed it for repeatable frames.
// Unseeded it starts from the system's entropy.
void SeedRandom(uint64_t seed);
uint32_t NextRandom();
// Tests only: the keys back to the information's or the built-in ones, and an unseeded generator.
void ResetInstance();
} // namespace TeaSettings
