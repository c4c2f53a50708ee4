/*
 * Holds the AES, RC4 and RSA wrappers against published vectors, libtomcrypt and a cipher loop
 * written out here. An envelope is the plaintext followed by a CRC-32; AES also puts zero padding
 * before the CRC and a pad count after it. Envelope calls take an in/out length: the room on
 * entry, the bytes produced on success. AES and RC4 inputs come from Counting, so a failure
 * repeats exactly, while the RSA cases use random keys and blocks. LTM_DESC must be defined ahead
 * of tomcrypt.h to have any effect there.
 */
#define LTM_DESC
#include "netkit/Message.h"
#include "transport/CryptoAesKey.h"
#include "transport/CryptoRc4Key.h"
#include "transport/RsaProvider.h"
#include "transport/SysUtil.h"

#include <gtest/gtest.h>
#include <tomcrypt.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Netkit;

namespace {

// Takes two digits at a time, so "69c4" gives 0x69, 0xC4. A last odd digit is dropped by the i + 1
// bound, and std::stoi throws on a pair that does not begin with a number.
std::vector<unsigned char> Hex(const std::string& text) {
    std::vector<unsigned char> bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 2)
        bytes.push_back(static_cast<unsigned char>(std::stoi(text.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Values wrap at 256 through the cast: Counting(300, 9) reaches 255 at index 246 and goes on with
// 0. A count of 0 gives an empty vector, whose data() may be null.
std::vector<unsigned char> Counting(int n, int start = 0) {
    std::vector<unsigned char> bytes(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(start + i);
    return bytes;
}

// Uses EXPECT_TRUE because ASSERT_TRUE returns without a value and would not compile in a function
// that returns a key. A failure here is reported, but the caller still goes on with the key.
CCryptoAesKey MakeAes128() {
    CCryptoAesKey key;
    std::vector<unsigned char> raw = Counting(16);
    EXPECT_TRUE(key.MakeKey(raw.data(), 16, 16));
    return key;
}

} // namespace

TEST(CryptoAesKey, BlocksMatchFips197AppendixC) {
    struct Case {
        int keyLength;
        const char* ciphertext;
    } cases[] = {{16, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                 {24, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                 {32, "8ea2b7ca516745bfeafc49904b496089"}};
    std::vector<unsigned char> plain = Hex("00112233445566778899aabbccddeeff");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyLength);
        CCryptoAesKey key;
        // The standard's example keys are the bytes 00, 01, 02 and so on, which is what Counting
        // gives from 0. The three key lengths share one plaintext block.
        std::vector<unsigned char> raw = Counting(c.keyLength);
        ASSERT_TRUE(key.MakeKey(raw.data(), c.keyLength, 16));
        unsigned char out[16], back[16];
        ASSERT_TRUE(key.EncryptBlock(plain.data(), out));
        EXPECT_EQ(Hex(c.ciphertext), std::vector<unsigned char>(out, out + 16));
        ASSERT_TRUE(key.DecryptBlock(out, back));
        EXPECT_EQ(plain, std::vector<unsigned char>(back, back + 16));
    }
}

TEST(CryptoAesKey, AgreesWithLibtomcryptAndRoundTripsWideBlocks) {
    for (int keyLength : {16, 24, 32}) {
        // The first key bytes are 112, 168 and 224 for the three lengths, so the keys differ in
        // content as well as in size. The longest ends at 224 + 31 = 255, just short of wrapping.
        std::vector<unsigned char> raw = Counting(keyLength, 7 * keyLength);
        CCryptoAesKey key;
        ASSERT_TRUE(key.MakeKey(raw.data(), keyLength, 16));
        symmetric_key reference;
        // A round count of 0 asks libtomcrypt for the standard number for this key length.
        ASSERT_EQ(CRYPT_OK, aes_setup(raw.data(), keyLength, 0, &reference));
        std::vector<unsigned char> block = Counting(16, keyLength);
        unsigned char ours[16], theirs[16];
        for (int round = 0; round < 50; ++round) {
            key.EncryptBlock(block.data(), ours);
            aes_ecb_encrypt(block.data(), theirs, &reference);
            ASSERT_EQ(0, std::memcmp(ours, theirs, 16));
            // Each output is the next input, so the 50 rounds compare 50 chained blocks instead of
            // one block 50 times.
            std::memcpy(block.data(), ours, 16);
        }
        // AES in libtomcrypt has 16-byte blocks only, so the wider Rijndael blocks have no
        // reference here and are checked by a round trip.
        for (int blockSize : {24, 32}) {
            CCryptoAesKey wide;
            ASSERT_TRUE(wide.MakeKey(raw.data(), keyLength, blockSize));
            // The longer of key and block sets the rounds: a 24-byte block gives 12 with a 16- or
            // 24-byte key, while a 32-byte key or block gives 14.
            EXPECT_EQ(14 - (blockSize == 24 && keyLength < 32 ? 2 : 0), wide.GetRounds());
            // Both output buffers hold 32 bytes, enough for either block size; the comparisons
            // look only at the first blockSize bytes.
            std::vector<unsigned char> in = Counting(blockSize, 3), out(32), back(32);
            ASSERT_TRUE(wide.EncryptBlock(in.data(), out.data()));
            // A cipher that did nothing would pass the round trip, so the output must also differ
            // from the input.
            EXPECT_NE(0, std::memcmp(in.data(), out.data(), static_cast<size_t>(blockSize)));
            ASSERT_TRUE(wide.DecryptBlock(out.data(), back.data()));
            EXPECT_EQ(0, std::memcmp(in.data(), back.data(), static_cast<size_t>(blockSize)));
        }
    }
}

TEST(CryptoAesKey, MakeKeyRefusesOtherLengthsAndKeepsTheOldKey) {
    CCryptoAesKey key = MakeAes128();
    std::vector<unsigned char> plain = Counting(16, 40);
    unsigned char before[16], after[16];
    key.EncryptBlock(plain.data(), before);
    std::vector<unsigned char> other = Counting(32, 99);
    // First the key length is wrong, then the block size. Both calls offer different key bytes, so
    // if a refused call had already written part of its schedule, the block enciphered afterwards
    // would change.
    EXPECT_FALSE(key.MakeKey(other.data(), 20, 16));
    EXPECT_FALSE(key.MakeKey(other.data(), 16, 20));
    key.EncryptBlock(plain.data(), after);
    EXPECT_EQ(0, std::memcmp(before, after, 16));

    key.ClearKey();
    EXPECT_FALSE(key.IsKeySet());
    EXPECT_FALSE(key.EncryptBlock(plain.data(), after));
    // Sixteen bytes need a 32-byte envelope, so 64 is ample and the refusal cannot come from lack
    // of room.
    int room = 64;
    unsigned char out[64];
    EXPECT_FALSE(key.Encrypt(plain.data(), 16, out, &room));
}

TEST(CryptoAesKey, EnvelopeSizesPaddingAndCheckValue) {
    CCryptoAesKey key = MakeAes128();
    // Besides the plaintext an envelope holds four check bytes and one count byte. The total is
    // the next multiple of 16 above length + 5, so the pad runs from 1 to 16 and is never 0.
    // Length 10 gives 10 + 1 + 5 = 16. Length 11 would fill 16 exactly, yet it takes a full extra
    // block: 11 + 16 + 5 = 32.
    struct Case {
        int length;
        int envelope;
        int pad;
    } cases[] = {{11, 32, 16}, {10, 16, 1}, {0, 16, 11}, {27, 48, 16}, {100, 112, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<unsigned char> plain = Counting(c.length, 1);
        // A recycled buffer full of old bytes: none of them may survive into the padding.
        std::vector<unsigned char> out(200, 0xAA);
        int room = static_cast<int>(out.size());
        ASSERT_TRUE(key.Encrypt(plain.data(), c.length, out.data(), &room));
        ASSERT_EQ(c.envelope, room);

        std::vector<unsigned char> raw(static_cast<size_t>(room));
        // The blocks are enciphered independently of each other, so they can be opened one at a
        // time to look at the padding that Decrypt would strip.
        for (int at = 0; at < room; at += 16)
            key.DecryptBlock(out.data() + at, raw.data() + at);
        EXPECT_EQ(c.pad, raw.back());
        for (int i = 0; i < c.pad; ++i)
            EXPECT_EQ(0, raw[static_cast<size_t>(c.length + i)]);
        uint32_t crc = Crc32(plain.data(), c.length);
        uint32_t stored;
        // The check value lies just before the count byte: in a 32-byte envelope it takes bytes 27
        // to 30 and the count is byte 31. It is copied in the host's byte order, with no
        // conversion.
        std::memcpy(&stored, raw.data() + room - 5, 4);
        EXPECT_EQ(crc, stored);
        if (c.length == 0) {
            EXPECT_EQ(0u, stored);
        }

        std::vector<unsigned char> back(200, 0);
        int backLength = static_cast<int>(back.size());
        ASSERT_TRUE(key.Decrypt(out.data(), room, back.data(), &backLength));
        // On entry backLength was the room, 200; on success it must be the plaintext length, with
        // padding, check value and count left out.
        ASSERT_EQ(c.length, backLength);
        EXPECT_EQ(plain, std::vector<unsigned char>(back.begin(), back.begin() + c.length));
    }
}

// The envelopes built in one pass equal the raw ciphers over plaintext, padding and check value, written
// elsewhere or over the plaintext itself, for every key size and lengths around the word boundaries.
TEST(Ciphers, EnvelopesEqualTheRawCipherOverPlaintextAndCheckValue) {
    for (const int keyLength : {16, 24, 32}) {
        std::vector<unsigned char> raw = Counting(keyLength, 3);
        CCryptoAesKey key;
        ASSERT_TRUE(key.MakeKey(raw.data(), keyLength, 16));
        symmetric_key schedule;
        ASSERT_EQ(CRYPT_OK, aes_setup(raw.data(), keyLength, 0, &schedule));
        for (const int length : {0, 1, 15, 16, 1000}) {
            SCOPED_TRACE(std::to_string(keyLength) + " " + std::to_string(length));
            std::vector<unsigned char> plain = Counting(length, 5);
            const int total = key.GetEnvelopeLength(length);
            std::vector<unsigned char> expected(plain);
            // Growing with zeros supplies the padding; the check value and the count then
            // overwrite the last five bytes. For length 16 the total is 32, the check value starts
            // at 27 and the count is 32 - 16 - 5 = 11.
            expected.resize(static_cast<size_t>(total), 0);
            const uint32_t crc = Crc32(plain.data(), length);
            std::memcpy(expected.data() + total - 5, &crc, 4);
            expected.back() = static_cast<unsigned char>(total - length - 5);
            for (int at = 0; at < total; at += 16)
                ASSERT_EQ(CRYPT_OK, aes_ecb_encrypt(expected.data() + at, expected.data() + at, &schedule));

            std::vector<unsigned char> out(static_cast<size_t>(total));
            int room = total;
            ASSERT_TRUE(key.Encrypt(plain.data(), length, out.data(), &room));
            EXPECT_EQ(expected, out);
            std::vector<unsigned char> inPlace(plain);
            // The envelope is longer than the plaintext, so the buffer must have its full size
            // before it is enciphered over itself.
            inPlace.resize(static_cast<size_t>(total));
            // Encrypt uses room for its result too, so it is set afresh before each call.
            room = total;
            ASSERT_TRUE(key.Encrypt(inPlace.data(), length, inPlace.data(), &room));
            EXPECT_EQ(expected, inPlace);
        }
    }
    // The key length is also the size of the cipher's state. Only 256 is standard RC4, so
    // libtomcrypt can be the reference for that size alone; the smaller ones need the loop below.
    for (const int stateSize : {64, 128, 256}) {
        std::vector<unsigned char> raw = Counting(stateSize, 11);
        CCryptoRc4Key key;
        ASSERT_TRUE(key.SetKey(raw.data(), stateSize));
        for (const int length : {1, 7, 8, 9, 1000}) {
            SCOPED_TRACE(std::to_string(stateSize) + " " + std::to_string(length));
            std::vector<unsigned char> plain = Counting(length, 5);
            std::vector<unsigned char> expected(plain);
            const uint32_t crc = Crc32(plain.data(), length);
            // An RC4 envelope has no padding or count: four check bytes follow the plaintext and
            // go through the same stream, so length 7 gives 11 bytes.
            expected.resize(static_cast<size_t>(length) + 4);
            std::memcpy(expected.data() + length, &crc, 4);
            if (stateSize == 256) {
                rc4_state reference;
                ASSERT_EQ(CRYPT_OK, rc4_stream_setup(&reference, raw.data(), 256));
                ASSERT_EQ(CRYPT_OK,
                          rc4_stream_crypt(&reference, expected.data(), expected.size(), expected.data()));
                rc4_stream_done(&reference);
            } else {
                // The byte-at-a-time stream of the original state, written out here as the reference.
                unsigned char state[256];
                // For smaller sizes only the first stateSize entries are set, and the indexes
                // below are reduced by stateSize, so the rest of the array is never read.
                for (int i = 0; i < stateSize; ++i)
                    state[i] = static_cast<unsigned char>(i);
                for (int i = 0, j = 0; i < stateSize; ++i) {
                    // The key has exactly one byte per state entry, so raw[i] needs no wrapping
                    // here.
                    j = (state[i] + j + raw[static_cast<size_t>(i)]) % stateSize;
                    std::swap(state[i], state[j]);
                }
                for (size_t k = 0, i = 0, j = 0; k < expected.size(); ++k) {
                    // The index moves before it is used, so the stream starts from entry 1, not 0.
                    i = (i + 1) % static_cast<size_t>(stateSize);
                    j = (j + state[i]) % static_cast<size_t>(stateSize);
                    std::swap(state[i], state[j]);
                    // The sum of two entries can exceed the state, so it is reduced by stateSize:
                    // with 64 entries, 60 + 10 picks entry 6. The exchange has to come first, as
                    // the sum uses the entries in their new places.
                    expected[k] ^= state[(state[i] + state[j]) % stateSize];
                }
            }
            std::vector<unsigned char> out(expected.size());
            int room = static_cast<int>(out.size());
            ASSERT_TRUE(key.Encrypt(plain.data(), length, out.data(), &room));
            EXPECT_EQ(expected, out);
            std::vector<unsigned char> inPlace(plain);
            inPlace.resize(expected.size());
            room = static_cast<int>(inPlace.size());
            ASSERT_TRUE(key.Encrypt(inPlace.data(), length, inPlace.data(), &room));
            EXPECT_EQ(expected, inPlace);
            // Opened into a buffer that starts one byte after the envelope's, so the two overlap.
            std::vector<unsigned char> shifted(expected.size() + 1);
            std::memcpy(shifted.data(), out.data(), out.size());
            int opened = static_cast<int>(out.size());
            ASSERT_TRUE(
                key.Decrypt(shifted.data(), static_cast<int>(out.size()), shifted.data() + 1, &opened));
            EXPECT_EQ(plain, std::vector<unsigned char>(shifted.begin() + 1, shifted.begin() + 1 + length));
        }
    }
}

TEST(CryptoAesKey, EnvelopeRefusesShortRoomBadLengthsAndTampering) {
    CCryptoAesKey key = MakeAes128();
    std::vector<unsigned char> plain = Counting(20, 5);
    std::vector<unsigned char> out(64);
    // 20 + 5 rounds up to 32 with a pad of 7, so 31 is one byte short.
    int room = 31;
    EXPECT_FALSE(key.Encrypt(plain.data(), 20, out.data(), &room));
    room = 0;
    EXPECT_FALSE(key.Encrypt(plain.data(), 20, out.data(), &room));
    room = 32;
    ASSERT_TRUE(key.Encrypt(plain.data(), 20, out.data(), &room));

    std::vector<unsigned char> back(64);
    // 31 would hold the 20 plaintext bytes but is still refused, so a caller should size this
    // buffer by the envelope and not by the text expected.
    int backRoom = 31;
    EXPECT_FALSE(key.Decrypt(out.data(), 32, back.data(), &backRoom));
    backRoom = 64;
    // An envelope is a whole, nonzero number of 16-byte blocks, so neither 31 nor 0 can be one.
    EXPECT_FALSE(key.Decrypt(out.data(), 31, back.data(), &backRoom));
    EXPECT_FALSE(key.Decrypt(out.data(), 0, back.data(), &backRoom));

    // Rewrite the last plaintext block: a pad count of 200 leaves a negative length.
    auto reseal = [&](std::vector<unsigned char> cipher, auto change) {
        // The envelope comes in by value, so out stays intact for the next change. Resealing with
        // the same key leaves a well-formed cipher in which only the chosen plaintext bytes
        // differ.
        std::vector<unsigned char> raw(32);
        for (int at = 0; at < 32; at += 16)
            key.DecryptBlock(cipher.data() + at, raw.data() + at);
        change(raw);
        for (int at = 0; at < 32; at += 16)
            key.EncryptBlock(raw.data() + at, cipher.data() + at);
        return cipher;
    };
    // 32 - 5 - 200 is -173, which must be caught before it is used as a length.
    std::vector<unsigned char> badPad = reseal(out, [](std::vector<unsigned char>& raw) { raw[31] = 200; });
    int length = 64;
    EXPECT_FALSE(key.Decrypt(badPad.data(), 32, back.data(), &length));
    // Even on failure the caller must not be handed the negative length.
    EXPECT_GE(length, 0);
    // Byte 3 is plaintext, so the pad count still makes sense and only the check value can expose
    // the change.
    std::vector<unsigned char> flipped = reseal(out, [](std::vector<unsigned char>& raw) { raw[3] ^= 0x10; });
    length = 64;
    EXPECT_FALSE(key.Decrypt(flipped.data(), 32, back.data(), &length));
}

TEST(CryptoAesKey, EncryptByteArraySizesTheOutput) {
    CCryptoAesKey key = MakeAes128();
    ByteArray plain;
    std::vector<unsigned char> bytes = Counting(64);
    plain.AddRange(bytes.data(), 64);
    ByteArray out;
    ASSERT_TRUE(CCryptoAesKey::EncryptByteArray(key, plain, out));
    // 64 + 5 = 69, and the next multiple of 16 is 80.
    EXPECT_EQ(80, out.GetCount());
    CCryptoAesKey none;
    EXPECT_FALSE(CCryptoAesKey::EncryptByteArray(none, plain, out));
}

TEST(CryptoRc4Key, StateAsLongAsTheKeyAndFreshStreamPerCall) {
    std::vector<unsigned char> key = Counting(64, 11);
    CCryptoRc4Key rc4;
    ASSERT_TRUE(rc4.SetKey(key.data(), 64));
    EXPECT_EQ(64, rc4.GetStateSize());
    std::vector<unsigned char> plain = Counting(50, 30);
    std::vector<unsigned char> first(60), second(60);
    int a = 60, b = 60;
    ASSERT_TRUE(rc4.Encrypt(plain.data(), 50, first.data(), &a));
    // Encrypt must work on a copy of the keyed state or restore it. If the stream ran on from the
    // first call, the two envelopes would differ.
    ASSERT_TRUE(rc4.Encrypt(plain.data(), 50, second.data(), &b));
    // 50 bytes of plaintext and 4 of check value.
    EXPECT_EQ(54, a);
    EXPECT_EQ(first, second);

    std::vector<unsigned char> back(60);
    int length = 60;
    ASSERT_TRUE(rc4.Decrypt(first.data(), 54, back.data(), &length));
    EXPECT_EQ(50, length);
    EXPECT_EQ(0, std::memcmp(plain.data(), back.data(), 50));
    // In a stream cipher a flipped cipher bit flips the same plaintext bit, so byte 10 of the text
    // changes and no longer agrees with the check value.
    first[10] ^= 1;
    length = 60;
    EXPECT_FALSE(rc4.Decrypt(first.data(), 54, back.data(), &length));
}

TEST(CryptoRc4Key, A256ByteKeyIsPlainRc4RestartedPerMessage) {
    std::vector<unsigned char> key = Counting(256, 77);
    CCryptoRc4Key rc4;
    ASSERT_TRUE(rc4.SetKey(key.data(), 256));
    // EncryptInPlace appends no check value, so 300 bytes stay 300 and can be compared with the
    // bare stream. The copy in theirs is taken before ours is enciphered.
    std::vector<unsigned char> ours = Counting(300, 9), theirs = ours;
    ASSERT_TRUE(rc4.EncryptInPlace(ours.data(), 300));
    rc4_state reference;
    ASSERT_EQ(CRYPT_OK, rc4_stream_setup(&reference, key.data(), 256));
    ASSERT_EQ(CRYPT_OK, rc4_stream_crypt(&reference, theirs.data(), 300, theirs.data()));
    EXPECT_EQ(theirs, ours);
    rc4_stream_done(&reference);
}

TEST(CryptoRc4Key, UnusableKeysAndShortOpenings) {
    std::vector<unsigned char> key = Counting(128, 1);
    CCryptoRc4Key rc4;
    std::vector<unsigned char> data(16, 1), out(32);
    int room = 32;
    EXPECT_FALSE(rc4.Encrypt(data.data(), 16, out.data(), &room)) << "no key yet";
    EXPECT_FALSE(rc4.SetKey(nullptr, 16));

    // SetKey accepts 100 bytes, but Encrypt refuses to run with them. A true result from SetKey
    // therefore does not prove that the key can be used.
    CCryptoRc4Key odd;
    std::vector<unsigned char> hundred = Counting(100, 3);
    ASSERT_TRUE(odd.SetKey(hundred.data(), 100));
    EXPECT_FALSE(odd.Encrypt(data.data(), 16, out.data(), &room));

    ASSERT_TRUE(rc4.SetKey(key.data(), 128));
    // 16 + 4 = 20, so 19 is one byte short.
    room = 19;
    EXPECT_FALSE(rc4.Encrypt(data.data(), 16, out.data(), &room));
    room = 7;
    EXPECT_TRUE(rc4.Encrypt(data.data(), 0, out.data(), &room));
    EXPECT_EQ(7, room) << "an empty plaintext leaves the length alone";
    // Fewer than four bytes cannot even hold the check value.
    for (int length = 1; length <= 3; ++length) {
        room = 32;
        EXPECT_FALSE(rc4.Decrypt(data.data(), length, out.data(), &room)) << length;
    }
    // Empty input opens successfully as an empty message, although it carries no check value.
    room = 5;
    EXPECT_TRUE(rc4.Decrypt(data.data(), 0, out.data(), &room));
    room = 3;
    EXPECT_FALSE(rc4.Decrypt(data.data(), 4, out.data(), &room));
}

TEST(RsaProvider, RandomBlocksTakeWholeBytes) {
    RefCount<CRsaProvider> provider = CRsaProvider::GetSharedPtr();
    ByteArray block;
    // Sizes are given in bits. 7 bits make no whole byte and are refused with the block left
    // empty, while 130 gives 130 / 8 = 16 bytes and drops the two spare bits.
    EXPECT_FALSE(provider->GetRandomBlock(block, 7));
    EXPECT_EQ(0, block.GetCount());
    ASSERT_TRUE(provider->GetRandomBlock(block, 130));
    EXPECT_EQ(16, block.GetCount());
    ByteArray other;
    ASSERT_TRUE(provider->GetRandomBlock(other, 128));
    // Two random 16-byte blocks agree by chance once in 2 to the power 128, so equality would mean
    // the generator repeats itself.
    EXPECT_FALSE(block.Equals(other));
}

TEST(RsaProvider, SessionKeyOpensWithTheMatchingPrivateKey) {
    RefCount<CRsaProvider> provider = CRsaProvider::GetSharedPtr();
    prng_state prng;
    ASSERT_EQ(CRYPT_OK, rng_make_prng(128, provider->GetPrngIndex(), &prng, nullptr));
    rsa_key pair;
    // This size is in bytes: 128 makes a 1024-bit modulus, which is why the sealed key below is
    // 128 bytes long.
    ASSERT_EQ(CRYPT_OK, rsa_make_key(&prng, provider->GetPrngIndex(), 128, 65537, &pair));

    ByteArray session;
    ASSERT_TRUE(provider->GetRandomBlock(session, 128));
    // The server's key may come as SubjectPublicKeyInfo or as a bare PKCS #1 key.
    for (int form : {static_cast<int>(PK_PUBLIC), PK_PUBLIC | PK_STD}) {
        SCOPED_TRACE(form);
        unsigned char der[1024];
        // rsa_export takes the buffer size here and replaces it with the length written, so it is
        // declared anew for each form.
        unsigned long derLength = sizeof(der);
        ASSERT_EQ(CRYPT_OK, rsa_export(der, &derLength, form, &pair));
        ByteArray blob(der, static_cast<int>(derLength));
        ByteArray sealed;
        ASSERT_TRUE(provider->EncryptSessionKey(sealed, session, blob));
        EXPECT_EQ(128, sealed.GetCount());

        unsigned char opened[256];
        unsigned long openedLength = sizeof(opened);
        // The outcome of the padding check comes back here, apart from the return code, so both
        // are tested.
        int valid = 0;
        // OAEP builds its masks from the hash, so opening needs the same hash that sealed the key;
        // the provider's own index ensures that.
        ASSERT_EQ(CRYPT_OK,
                  rsa_decrypt_key_ex(sealed.GetData(), static_cast<unsigned long>(sealed.GetCount()), opened,
                                     &openedLength, nullptr, 0, provider->GetHashIndex(), LTC_PKCS_1_OAEP,
                                     &valid, &pair));
        EXPECT_EQ(1, valid);
        ASSERT_EQ(16u, openedLength);
        EXPECT_EQ(0, std::memcmp(opened, session.GetData(), 16));
    }
    // 9 counts the characters without the terminating zero.
    ByteArray garbage(reinterpret_cast<const unsigned char*>("not a key"), 9), sealed;
    EXPECT_FALSE(provider->EncryptSessionKey(sealed, session, garbage));
    rsa_free(&pair);
    // Matches rng_make_prng above and relies on the provider's index naming Fortuna; another
    // generator would need its own closing function.
    fortuna_done(&prng);
}

TEST(Ciphers, MessageFormsEncipherFromTheOffset) {
    std::vector<unsigned char> aesRaw = Counting(16, 3), rc4Raw = Counting(128, 5);
    CCryptoAesKey aes;
    ASSERT_TRUE(aes.MakeKey(aesRaw.data(), 16, 16));
    CCryptoRc4Key rc4;
    ASSERT_TRUE(rc4.SetKey(rc4Raw.data(), 128));
    std::vector<unsigned char> body = Counting(37, 9);

    CMessage input;
    input.UseInternalBuffer();
    input.Write(static_cast<uint8_t>(7)); // a cipher choice byte the receiver reads first
    input.Write(body.data(), static_cast<int>(body.size()));

    CMessage sealed, opened;
    // Offset 1 leaves out the choice byte, so 37 bytes are sealed: 37 + 5 = 42 rounds up to 48.
    // The choice byte is not copied into the sealed message, which is why opening starts at offset
    // 0.
    ASSERT_TRUE(CCryptoAesKey::EncryptMessage(aes, input, sealed, 1));
    EXPECT_EQ(48, sealed.GetLength());
    ASSERT_TRUE(CCryptoAesKey::DecryptMessage(aes, sealed, opened, 0));
    ASSERT_EQ(37, opened.GetLength());
    EXPECT_EQ(0, std::memcmp(opened.GetData(), body.data(), 37));
    EXPECT_FALSE(CCryptoAesKey::EncryptMessage(aes, input, sealed, 38)) << "nothing after the offset";
    EXPECT_FALSE(CCryptoAesKey::EncryptMessage(aes, input, sealed, -1));

    CMessage rc4Sealed, rc4Opened;
    ASSERT_TRUE(CCryptoRc4Key::EncryptMessage(rc4, input, rc4Sealed, 1));
    // RC4 adds the check value alone: 37 + 4 = 41.
    EXPECT_EQ(41, rc4Sealed.GetLength());
    ASSERT_TRUE(CCryptoRc4Key::DecryptMessage(rc4, rc4Sealed, rc4Opened, 0));
    ASSERT_EQ(37, rc4Opened.GetLength());
    EXPECT_EQ(0, std::memcmp(rc4Opened.GetData(), body.data(), 37));
    rc4Sealed.GetData()[3] ^= 0x01;
    EXPECT_FALSE(CCryptoRc4Key::DecryptMessage(rc4, rc4Sealed, rc4Opened, 0));
}
