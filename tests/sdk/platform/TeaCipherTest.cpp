/*
 * Checks the TEA block cipher against golden vectors and the padded frame built on it through
 * round trips, refusals and key settings. A frame holds the text plus ten bytes and a padding p of
 * 0 to 7, noted in the low three bits of its first byte, which brings the total to a multiple of
 * eight. Padded encryption draws random bytes, so fixed output needs a seeded generator. Keys set
 * through TeaSettings or the application's information are shared state that stays in force for
 * later calls.
 */
#include "sdk/platform/TeaCipher.h"

#include "platform/foundation/AppInfo.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// Sixteen characters, the full key length. The literal has static storage, so the pointer stays
// valid.
const uint8_t* TeaTestKey() {
    return reinterpret_cast<const uint8_t*>("pqwzpqwzpqwzpqwz");
}

// Reads two digits per byte; a single digit left over at the end is dropped.
std::vector<uint8_t> TeaFromHex(const std::string& hex) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::string TeaToHex(const uint8_t* data, size_t size) {
    std::string out;
    // Two digits and the terminating zero that snprintf writes.
    char buffer[3];
    for (size_t i = 0; i < size; ++i) {
        std::snprintf(buffer, sizeof buffer, "%02x", data[i]);
        out += buffer;
    }
    return out;
}

std::vector<uint8_t> TeaEncrypt(const std::string& text, const uint8_t* key) {
    // Seventeen spare bytes cover the worst case, ten fixed ones and a padding of seven. The
    // vector is cut to the reported length afterwards.
    std::vector<uint8_t> out(text.size() + 17);
    uint64_t length = 0;
    TeaEncryptPadded(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()), key,
                     out.data(), &length);
    out.resize(length);
    return out;
}

} // namespace

TEST(TeaCipherTest, SixteenRoundBigEndianBlocksMatchGoldenVectors) {
    const struct {
        const char* plain;
        const char* key;
        const char* cipher;
    } cases[] = {
        {"0000000000000000", "00000000000000000000000000000000", "a889f798182d8083"},
        {"0001020304050607", "7071777a7071777a7071777a7071777a", "c253ab2bfa6d0e85"},
        {"4142434445464748", "000102030405060708090a0b0c0d0e0f", "206e91e846a83135"},
    };
    for (const auto& c : cases) {
        const auto plain = TeaFromHex(c.plain);
        const auto key = TeaFromHex(c.key);
        uint8_t out[8];
        TeaEncryptBlock(plain.data(), key.data(), out);
        EXPECT_EQ(TeaToHex(out, 8), c.cipher) << c.plain;
        // Input and output are the same buffer, so the block function must read the whole block
        // before it writes.
        TeaDecryptBlock(out, key.data(), out); // in place
        EXPECT_EQ(TeaToHex(out, 8), c.plain);
    }
}

TEST(TeaCipherTest, CipherLengthIsTextPlusTenRoundedToEightBytes) {
    const struct {
        uint32_t n;
        uint64_t length;
        uint8_t p;
    } cases[] = {{0, 16, 6}, {6, 16, 0}, {7, 24, 7}, {13, 24, 1}, {14, 24, 0}, {100, 112, 2}};
    for (const auto& c : cases) {
        const auto cipher = TeaEncrypt(std::string(c.n, 'x'), TeaTestKey());
        EXPECT_EQ(cipher.size(), c.length) << c.n;
        EXPECT_EQ(TeaCipherLength(static_cast<int32_t>(c.n)), static_cast<int32_t>(c.length));
        uint8_t first[8];
        // The first block can be deciphered by itself, without the rest of the frame, which is
        // enough to read the padding.
        TeaDecryptBlock(cipher.data(), TeaTestKey(), first);
        // The mask leaves out the upper five bits, which are not part of the padding count.
        EXPECT_EQ(first[0] & 7, c.p) << c.n;
    }
}

TEST(TeaCipherTest, LengthsUpToHundredRoundTripUnderRandomKeys) {
    // A fixed seed, so a length that fails does so again in the next run.
    std::mt19937 random(12345);
    for (uint32_t n = 0; n <= 100; ++n) {
        uint8_t key[16];
        for (auto& b : key) {
            b = static_cast<uint8_t>(random());
        }
        std::string text(n, '\0');
        for (auto& c : text) {
            c = static_cast<char>(random());
        }
        const auto cipher = TeaEncrypt(text, key);
        // One byte more than the text, so that the returned length has to be set by the call and
        // is not just the capacity handed back. It also keeps the buffer from being empty at n =
        // 0.
        std::vector<uint8_t> out(n + 1, 0xAA);
        int32_t length = static_cast<int32_t>(out.size());
        ASSERT_TRUE(
            TeaDecryptPadded(cipher.data(), static_cast<uint32_t>(cipher.size()), key, out.data(), &length))
            << n;
        ASSERT_EQ(length, static_cast<int32_t>(n));
        // Built with an explicit length, because random text may contain zero bytes.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out.data()), n), text);
        // The second form reads the same frames.
        uint32_t length2 = n;
        ASSERT_TRUE(
            TeaDecryptPadded(cipher.data(), static_cast<uint32_t>(cipher.size()), out.data(), &length2, key));
        EXPECT_EQ(length2, n);
    }
}

TEST(TeaCipherTest, SeededGeneratorGivesTheGoldenFrame) {
    TeaSettings::SeedRandom(42);
    const auto first = TeaEncrypt("hello", TeaTestKey());
    // Seeded again because the first encryption has used up draws; without this the second frame
    // would get different random bytes.
    TeaSettings::SeedRandom(42);
    const auto second = TeaEncrypt("hello", TeaTestKey());
    // "hello" gives 5 + 10 + 1 = 16 bytes, the 32 hex digits compared below.
    EXPECT_EQ(first, second);
    // Computed by a separate implementation of the frame over the same 64-bit Mersenne Twister draws.
    EXPECT_EQ(TeaToHex(first.data(), first.size()), "943447e079d1adfe9d328108edd1434b");
    // Unseeded runs differ from each other almost always.
    TeaSettings::SeedRandom(1);
    // Same text and key as before, so the difference comes from the random bytes alone. The seed
    // is fixed, so the outcome does not vary between runs.
    EXPECT_NE(TeaEncrypt("hello", TeaTestKey()), first);
}

TEST(TeaCipherTest, DecryptionRefusesMalformedCiphertexts) {
    // Nine characters make a frame of 24 bytes: 9 + 10 and a padding of 5.
    const auto good = TeaEncrypt("some text", TeaTestKey());
    uint8_t out[64];
    const char* wrongKey = "pqwzpqwzpqwzpqwy";

    // Lengths that are not whole frames are refused before anything is touched.
    for (uint32_t m : {8u, 12u, 20u, 0u}) {
        int32_t length = 64;
        EXPECT_FALSE(TeaDecryptPadded(good.data(), m, TeaTestKey(), out, &length)) << m;
        EXPECT_EQ(length, 64);
    }
    // A capacity below the text refuses without writing; equal to it succeeds.
    {
        std::memset(out, 0x55, sizeof out);
        int32_t length = 8;
        EXPECT_FALSE(
            TeaDecryptPadded(good.data(), static_cast<uint32_t>(good.size()), TeaTestKey(), out, &length));
        EXPECT_EQ(length, 8);
        // The fill value shows that a refused call left the buffer alone, not just the length.
        EXPECT_EQ(out[0], 0x55);
        length = 9;
        EXPECT_TRUE(
            TeaDecryptPadded(good.data(), static_cast<uint32_t>(good.size()), TeaTestKey(), out, &length));
    }
    // A tampered last block fails the zero check after the text was written.
    {
        auto tampered = good;
        ASSERT_FALSE(tampered.empty());
        // One flipped bit in the cipher garbles the whole deciphered block, which includes zeros
        // the frame must end with. Since output may already be written by then, a caller may use
        // it only when the call returns true.
        tampered.back() ^= 0x01;
        int32_t length = 64;
        EXPECT_FALSE(TeaDecryptPadded(tampered.data(), static_cast<uint32_t>(tampered.size()), TeaTestKey(),
                                      out, &length));
    }
    // A wrong key.
    {
        int32_t length = 64;
        // This key differs from the right one in its last character alone.
        EXPECT_FALSE(TeaDecryptPadded(good.data(), static_cast<uint32_t>(good.size()),
                                      reinterpret_cast<const uint8_t*>(wrongKey), out, &length));
    }
}

// The text's length is 16 - 10 - 7 = -1. Read as unsigned it would be a huge number, so the frame
// has to be refused before that length is used, and the capacity stays at 16.
TEST(TeaCipherTest, SixteenByteFrameWithHeaderSevenIsRefused) {
    // A first block whose header says p = 7 leaves a text of -1 bytes.
    uint8_t frame[16] = {0x07};
    uint8_t cipher[16];
    TeaEncryptBlock(frame, TeaTestKey(), cipher);
    TeaEncryptBlock(frame + 8, TeaTestKey(), cipher + 8);
    uint8_t out[16];
    int32_t length = 16;
    EXPECT_FALSE(TeaDecryptPadded(cipher, 16, TeaTestKey(), out, &length));
    EXPECT_EQ(length, 16);
}

TEST(TeaCipherTest, DefaultKeyComesFromTheSetting) {
    const std::string text = "default key";
    std::vector<uint8_t> cipher(text.size() + 17);
    uint64_t size = 0;
    TeaEncryptDefaultKey(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                         cipher.data(), &size);
    uint8_t out[64];
    int32_t length = 64;
    EXPECT_TRUE(TeaDecryptPadded(cipher.data(), static_cast<uint32_t>(size),
                                 reinterpret_cast<const uint8_t*>(TeaSettings::kDefaultKey), out, &length));
    // The frame above was made under the built-in default, so it must stop deciphering once the
    // setting changes.
    TeaSettings::SetDefaultKey("another key!");
    // The successful call left the text's length here; restoring the capacity makes the key the
    // only reason for the refusal.
    length = 64;
    EXPECT_FALSE(TeaDecryptDefaultKey(cipher.data(), static_cast<uint32_t>(size), out, &length));
    // A short key is filled with zeros to 16 bytes: twelve characters and four zeros. The explicit
    // length is needed because the string would otherwise end at the first zero.
    EXPECT_EQ(TeaSettings::GetDefaultKey(), std::string("another key!\0\0\0\0", 16));
}

TEST(TeaCipherTest, FixedKeyVariantsUseTheirOwnKeysFromTheSettings) {
    const std::string text = "fixed key variants";
    // Returns a vector with its own bytes. Where data() is taken from the temporary below, it is
    // valid until the end of that full expression.
    const auto keyOf = [](TeaSettings::FixedKey which) {
        const std::string key = TeaSettings::GetFixedKey(which);
        return std::vector<uint8_t>(key.begin(), key.end());
    };
    // The built-in keys are the settings' defaults.
    for (int i = 0; i < 3; ++i) {
        const auto which = static_cast<TeaSettings::FixedKey>(i);
        EXPECT_EQ(TeaToHex(keyOf(which).data(), 16), TeaSettings::kFixedKeys[i]);
    }
    // Each encryption reads back under its own key only.
    const struct {
        void (*encrypt)(const uint8_t*, uint32_t, uint8_t*, uint32_t*);
        TeaSettings::FixedKey own;
        TeaSettings::FixedKey other;
    } encryptions[] = {
        {TeaEncryptFixedKeyA, TeaSettings::FixedKey::kEncryptA, TeaSettings::FixedKey::kEncryptB},
        {TeaEncryptFixedKeyB, TeaSettings::FixedKey::kEncryptB, TeaSettings::FixedKey::kEncryptA}};
    for (const auto& e : encryptions) {
        std::vector<uint8_t> cipher(text.size() + 17);
        uint32_t size = 0;
        e.encrypt(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                  cipher.data(), &size);
        // 18 characters plus ten make 28, rounded up to 32.
        EXPECT_EQ(size, 32u);
        uint8_t out[64];
        uint32_t length = sizeof out;
        ASSERT_TRUE(TeaDecryptPadded(cipher.data(), size, out, &length, keyOf(e.own).data()));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), length), text);
        // The call above replaced the capacity with 18, so it is restored before the same buffer
        // is used under the other key.
        length = sizeof out;
        EXPECT_FALSE(TeaDecryptPadded(cipher.data(), size, out, &length, keyOf(e.other).data()));
    }
    // The decryption reads the second form under its key; the application's information sets the keys.
    auto& info = Platform::AppInfo::GetInstance();
    // Index 2 is the decryption key. The digits are given in upper case and accepted; the
    // comparison is in lower case because TeaToHex() writes them so.
    info.SetValue(TeaSettings::kFixedKeyInfoKeys[2], "000102030405060708090A0B0C0D0E0F");
    EXPECT_EQ(TeaToHex(keyOf(TeaSettings::FixedKey::kDecrypt).data(), 16),
              "000102030405060708090a0b0c0d0e0f");
    std::vector<uint8_t> cipher(text.size() + 17);
    uint32_t size = 0;
    TeaEncryptPadded(reinterpret_cast<const uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                     cipher.data(), &size, keyOf(TeaSettings::FixedKey::kDecrypt).data());
    uint8_t out[64];
    uint32_t length = sizeof out;
    ASSERT_TRUE(TeaDecryptFixedKey(cipher.data(), size, out, &length));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), length), text);
    // A value that is no key leaves the built-in one.
    info.SetValue(TeaSettings::kFixedKeyInfoKeys[2], "not a key");
    // The earlier valid value does not linger: an unreadable one falls back to the built-in key.
    EXPECT_EQ(TeaToHex(keyOf(TeaSettings::FixedKey::kDecrypt).data(), 16), TeaSettings::kFixedKeys[2]);
    info.SetValue(TeaSettings::kDefaultKeyInfoKey, "from the info");
    // The default key is taken as plain characters rather than hex digits, thirteen of them here,
    // filled with three zeros.
    EXPECT_EQ(TeaSettings::GetDefaultKey(), std::string("from the info\0\0\0", 16));
}
