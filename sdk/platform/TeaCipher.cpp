/*
 * Encrypts and decrypts byte buffers with 16-round TEA in a chained, padded frame, and looks up
 * the keys for it. The padded functions share one encrypting and one decrypting routine, which run
 * the block cipher once per 8 bytes; the fixed-key and default-key functions fetch a key and pass
 * it on. Keys set at run time and the random generator are shared state behind one mutex, held for
 * a single lookup or draw and not while a buffer is processed. A set key comes first, then the
 * application's information, then the built-in value.
 */
#include "sdk/platform/TeaCipher.h"

#include "platform/foundation/AppInfo.h"
#include "platform/log/Log.h"

#include <cstring>
#include <mutex>
#include <optional>
#include <random>

namespace {

constexpr uint32_t kTeaDelta = 0x9E3779B9u;
constexpr int kTeaRounds = 16;

// Guarded by `mutex`, which is not recursive: a function that holds it must not call another that
// locks it, such as NextRandom.
struct TeaShared {
    std::mutex mutex;
    std::mt19937_64 generator{std::random_device{}()};
    // Keys set in place of the information's and the built-in ones.
    std::optional<std::string> defaultKey;
    std::optional<std::string> fixedKeys[3];
};

TeaShared& TeaState() {
    // Allocated once and never deleted, so the state stays usable for code that runs while static
    // objects are destroyed.
    static TeaShared* state = new TeaShared;
    return *state;
}

// A text key as the 16 key bytes: zero-padded or cut.
std::string TeaKeyBytes(const std::string& text) {
    std::string key = text.substr(0, 16);
    // The block cipher reads 16 key bytes without being told a length, so a shorter text has to
    // grow here: "abc" becomes its 3 bytes and 13 zeros.
    key.resize(16, '\0');
    return key;
}

// 32 hex digits as 16 bytes; nothing for anything else.
std::optional<std::string> TeaHexKey(const std::string& hex) {
    if (hex.size() != 32) {
        return std::nullopt;
    }
    std::string key;
    for (size_t i = 0; i < 32; i += 2) {
        unsigned value = 0;
        for (size_t j = i; j < i + 2; ++j) {
            const char c = hex[j];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) {
                return std::nullopt;
            }
            // Two digits make one byte, high half first: "4f" gives 4 * 16 + 15 = 79.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        key += static_cast<char>(value);
    }
    return key;
}

void TeaEncryptWithFixedKey(TeaSettings::FixedKey which, const uint8_t* text, uint32_t n, uint8_t* out,
                            uint32_t* outLength) {
    // The local copy has to live until the encryption returns, since only a pointer to its bytes
    // is passed on.
    const std::string key = TeaSettings::GetFixedKey(which);
    TeaEncryptPadded(text, n, out, outLength, reinterpret_cast<const uint8_t*>(key.data()));
}

void TeaReadKey(const uint8_t* key, uint32_t k[4]) {
    for (int i = 0; i < 4; ++i) {
        ReadUInt32BigEndian(key + 4 * i, &k[i]);
    }
}

void TeaXor8(uint8_t* dst, const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 8; ++i) {
        dst[i] = static_cast<uint8_t>(a[i] ^ b[i]);
    }
}

// Pads n so that the frame n + 10 + p is a multiple of 8.
uint32_t TeaPadFor(uint32_t n) {
    // 5 bytes of text give 15 % 8 = 7 and a pad of 1, 6 bytes give a pad of 0, and empty text
    // gives a pad of 6; all three frames are 16 bytes long.
    uint32_t r = (n + 10) % 8;
    return r == 0 ? 0 : 8 - r;
}

// The core of both forms; `draw` gives each random value.
template <typename Draw>
uint64_t TeaEncryptFrame(const uint8_t* text, uint32_t n, const uint8_t* key, uint8_t* out, Draw draw) {
    // The frame is one header byte, p + 2 filler bytes, the text and 7 zeros. `out` must not
    // overlap `text`: the first block holds at most 5 text bytes but writes 8, which would
    // overwrite text not yet read.
    const uint32_t p = TeaPadFor(n);
    uint8_t block[8];
    uint8_t prevCipher[8] = {};
    uint8_t prevPlain[8] = {};
    int fill = 0;
    uint64_t written = 0;
    // Collects bytes and writes a block at every eighth: x = block ^ previous ciphertext, then
    // ciphertext = E(x) ^ previous x. Both previous values start as zeros, so the first block is
    // plain E(block).
    auto push = [&](uint8_t byte) {
        block[fill++] = byte;
        if (fill < 8) {
            return;
        }
        uint8_t x[8];
        TeaXor8(x, block, prevCipher);
        uint8_t e[8];
        TeaEncryptBlock(x, key, e);
        TeaXor8(out + written, e, prevPlain);
        std::memcpy(prevCipher, out + written, 8);
        std::memcpy(prevPlain, x, 8);
        written += 8;
        fill = 0;
    };
    // The low three bits tell the receiver the pad, the upper five are random: a draw of 0xAB with
    // p = 1 gives 0xA8 | 1 = 0xA9.
    push(static_cast<uint8_t>((draw() & 0xF8u) | p));
    for (uint32_t i = 0; i < p + 2; ++i) {
        push(static_cast<uint8_t>(draw() & 0xFFu));
    }
    for (uint32_t i = 0; i < n; ++i) {
        push(text[i]);
    }
    // Decryption checks these zeros to notice a wrong key or damaged data. They also complete the
    // last block, so nothing is left waiting in `block`.
    for (int i = 0; i < 7; ++i) {
        push(0);
    }
    return written;
}

} // namespace

uint8_t* WriteUInt32BigEndian(uint8_t* p, uint32_t value) {
    p[0] = static_cast<uint8_t>(value >> 24);
    p[1] = static_cast<uint8_t>(value >> 16);
    p[2] = static_cast<uint8_t>(value >> 8);
    p[3] = static_cast<uint8_t>(value);
    return p + 4;
}

const uint8_t* ReadUInt32BigEndian(const uint8_t* p, uint32_t* value) {
    *value = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
    return p + 4;
}

// Both halves are read into locals before anything is written, which is what lets `out` be the
// same buffer as `in`.
void TeaEncryptBlock(const uint8_t* in, const uint8_t* key, uint8_t* out) {
    uint32_t y, z, k[4];
    ReadUInt32BigEndian(in, &y);
    ReadUInt32BigEndian(in + 4, &z);
    TeaReadKey(key, k);
    uint32_t sum = 0;
    for (int i = 0; i < kTeaRounds; ++i) {
        sum += kTeaDelta;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    WriteUInt32BigEndian(WriteUInt32BigEndian(out, y), z);
}

void TeaDecryptBlock(const uint8_t* in, const uint8_t* key, uint8_t* out) {
    uint32_t y, z, k[4];
    ReadUInt32BigEndian(in, &y);
    ReadUInt32BigEndian(in + 4, &z);
    TeaReadKey(key, k);
    // The sum that encryption ends with, modulo 2^32: 16 * 0x9E3779B9 gives 0xE3779B90. The rounds
    // then run backwards, z before y, because encryption computed z from the new y.
    uint32_t sum = kTeaDelta * static_cast<uint32_t>(kTeaRounds);
    for (int i = 0; i < kTeaRounds; ++i) {
        z -= ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
        y -= ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        sum -= kTeaDelta;
    }
    WriteUInt32BigEndian(WriteUInt32BigEndian(out, y), z);
}

int32_t TeaCipherLength(int32_t n) {
    const int64_t frame = int64_t{n} + 10;
    return static_cast<int32_t>((frame + 7) / 8 * 8);
}

void TeaEncryptPadded(const uint8_t* text, uint32_t n, const uint8_t* key, uint8_t* out,
                      uint64_t* outLength) {
    *outLength = 0;
    *outLength = TeaEncryptFrame(text, n, key, out, [] { return TeaSettings::NextRandom(); });
}

// Draws are reduced to 0..65533 here, while the first form takes them whole. Decryption uses only
// the header's low three bits and skips the filler, so both TeaDecryptPadded forms read either
// output.
void TeaEncryptPadded(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength,
                      const uint8_t* key) {
    *outLength = 0;
    *outLength = static_cast<uint32_t>(
        TeaEncryptFrame(text, n, key, out, [] { return TeaSettings::NextRandom() % 65534u; }));
}

namespace {

// Walks the frame; `capacity` is checked before anything is written.
// `lengthSet` turns true once the header checks pass: from there on the caller's length holds the text's.
bool TeaDecryptFrame(const uint8_t* cipher, uint64_t m, const uint8_t* key, uint8_t* out, uint64_t capacity,
                     uint64_t* textLength, bool* lengthSet) {
    *lengthSet = false;
    if (m % 8 != 0 || m < 16) {
        return false;
    }
    uint8_t plain[8]; // the running pre-encryption block X(i)
    TeaDecryptBlock(cipher, key, plain);
    const uint32_t p = plain[0] & 7u;
    // Signed, because a wrong key can yield a pad too large for the frame: m = 16 with p = 7 gives
    // -1.
    const int64_t n = static_cast<int64_t>(m) - 10 - p;
    if (n < 0 || static_cast<uint64_t>(n) > capacity) {
        return false;
    }
    *textLength = static_cast<uint64_t>(n);
    *lengthSet = true;
    const uint8_t zero[8] = {};
    // Points into the ciphertext instead of copying it, so `out` must not be the same buffer: with
    // a pad below 5, written text would replace ciphertext bytes still needed.
    const uint8_t* prevCipher = zero; // C(i-1)
    const uint8_t* current = cipher;  // C(i)
    uint64_t blockStart = 0;
    int pos = 1;
    // Moves to the next block: X(i) = D(C(i) ^ X(i-1)).
    auto advance = [&]() -> bool {
        // The next block ends at blockStart + 16: with m = 16 the first move passes and a second
        // one, at 24, fails.
        if (blockStart + 16 > m) {
            return false;
        }
        prevCipher = current;
        current = cipher + blockStart + 8;
        blockStart += 8;
        uint8_t x[8];
        TeaXor8(x, current, plain);
        TeaDecryptBlock(x, key, plain);
        pos = 0;
        return true;
    };
    for (uint32_t skip = 0; skip < p + 2; ++skip) {
        if (pos == 8 && !advance()) {
            return false;
        }
        ++pos;
    }
    for (int64_t i = 0; i < n; ++i) {
        if (pos == 8 && !advance()) {
            return false;
        }
        out[i] = static_cast<uint8_t>(plain[pos] ^ prevCipher[pos]);
        ++pos;
    }
    // By now the text is in `out` and its length will be reported, so after a failure here the
    // caller must not take either as valid.
    for (int i = 0; i < 7; ++i) {
        if (pos == 8 && !advance()) {
            return false;
        }
        if ((plain[pos] ^ prevCipher[pos]) != 0) {
            return false;
        }
        ++pos;
    }
    return true;
}

} // namespace

bool TeaDecryptPadded(const uint8_t* cipher, uint32_t m, const uint8_t* key, uint8_t* out, int32_t* length) {
    const uint64_t capacity = *length < 0 ? 0 : static_cast<uint64_t>(*length);
    uint64_t n = 0;
    bool lengthSet = false;
    const bool ok = TeaDecryptFrame(cipher, m, key, out, capacity, &n, &lengthSet);
    if (lengthSet) {
        *length = static_cast<int32_t>(n);
    }
    return ok;
}

bool TeaDecryptPadded(const uint8_t* cipher, uint32_t m, uint8_t* out, uint32_t* length, const uint8_t* key) {
    uint64_t n = 0;
    bool lengthSet = false;
    const bool ok = TeaDecryptFrame(cipher, m, key, out, *length, &n, &lengthSet);
    if (lengthSet) {
        *length = static_cast<uint32_t>(n);
    }
    return ok;
}

void TeaEncryptFixedKeyA(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength) {
    TeaEncryptWithFixedKey(TeaSettings::FixedKey::kEncryptA, text, n, out, outLength);
}

void TeaEncryptFixedKeyB(const uint8_t* text, uint32_t n, uint8_t* out, uint32_t* outLength) {
    TeaEncryptWithFixedKey(TeaSettings::FixedKey::kEncryptB, text, n, out, outLength);
}

bool TeaDecryptFixedKey(const uint8_t* cipher, uint32_t m, uint8_t* out, uint32_t* length) {
    const std::string key = TeaSettings::GetFixedKey(TeaSettings::FixedKey::kDecrypt);
    return TeaDecryptPadded(cipher, m, out, length, reinterpret_cast<const uint8_t*>(key.data()));
}

void TeaEncryptDefaultKey(const uint8_t* text, uint32_t n, uint8_t* out, uint64_t* outLength) {
    const std::string key = TeaSettings::GetDefaultKey();
    TeaEncryptPadded(text, n, reinterpret_cast<const uint8_t*>(key.data()), out, outLength);
}

bool TeaDecryptDefaultKey(const uint8_t* cipher, uint32_t m, uint8_t* out, int32_t* length) {
    const std::string key = TeaSettings::GetDefaultKey();
    return TeaDecryptPadded(cipher, m, reinterpret_cast<const uint8_t*>(key.data()), out, length);
}

namespace TeaSettings {

void SetDefaultKey(const std::string& key) {
    std::lock_guard<std::mutex> lock(TeaState().mutex);
    TeaState().defaultKey = TeaKeyBytes(key);
}

std::string GetDefaultKey() {
    {
        // The lock ends with this block, before the application's information is asked, so no
        // outside code runs under it.
        std::lock_guard<std::mutex> lock(TeaState().mutex);
        if (TeaState().defaultKey) {
            return *TeaState().defaultKey;
        }
    }
    return TeaKeyBytes(Platform::AppInfo::GetInstance().GetValue(kDefaultKeyInfoKey, kDefaultKey));
}

// A refused value still fills the slot with the built-in key, which therefore hides the
// information's entry until another key is set or ResetInstance runs.
void SetFixedKey(FixedKey which, const std::string& hex) {
    const int slot = static_cast<int>(which);
    std::optional<std::string> key = TeaHexKey(hex);
    if (!key) {
        Platform::Log(Platform::LogLevel::Warning, "Tea", "%s set to no 32-digit hex key, built-in key used",
                      kFixedKeyInfoKeys[slot]);
        key = TeaHexKey(kFixedKeys[slot]);
    }
    std::lock_guard<std::mutex> lock(TeaState().mutex);
    TeaState().fixedKeys[slot] = key;
}

std::string GetFixedKey(FixedKey which) {
    const int slot = static_cast<int>(which);
    {
        std::lock_guard<std::mutex> lock(TeaState().mutex);
        if (TeaState().fixedKeys[slot]) {
            return *TeaState().fixedKeys[slot];
        }
    }
    Platform::AppInfo& info = Platform::AppInfo::GetInstance();
    if (info.HasValue(kFixedKeyInfoKeys[slot])) {
        if (std::optional<std::string> key = TeaHexKey(info.GetValue(kFixedKeyInfoKeys[slot]))) {
            return *key;
        }
        Platform::Log(Platform::LogLevel::Warning, "Tea", "%s is no 32-digit hex key, built-in key used",
                      kFixedKeyInfoKeys[slot]);
    }
    // Dereferenced without a check, which relies on each built-in key being exactly 32 hex digits.
    return *TeaHexKey(kFixedKeys[slot]);
}

void SeedRandom(uint64_t seed) {
    std::lock_guard<std::mutex> lock(TeaState().mutex);
    TeaState().generator.seed(seed);
}

// Locks for one draw only. A frame makes 3 + p draws, so frames built on several threads at once
// share a seeded sequence in no fixed order.
uint32_t NextRandom() {
    std::lock_guard<std::mutex> lock(TeaState().mutex);
    return static_cast<uint32_t>(TeaState().generator() >> 32);
}

void ResetInstance() {
    std::lock_guard<std::mutex> lock(TeaState().mutex);
    TeaState().defaultKey.reset();
    for (auto& key : TeaState().fixedKeys) {
        key.reset();
    }
    TeaState().generator.seed(std::random_device{}());
}

} // namespace TeaSettings
