/*
 * Implements the Rijndael block cipher for keys and blocks of 16, 24 or 32 bytes, and an envelope
 * that carries data of other lengths. MakeKey must succeed first: it expands the key into separate
 * round keys for each direction. Encrypt lays out plaintext, pad, CRC-32 and pad count in the
 * output and enciphers them in place; Decrypt reverses this and checks the CRC. The byte-array and
 * message functions at the end size their outputs and call these two. Lookup tables are computed
 * on first use and shared by all keys.
 */
#include "transport/CryptoAesKey.h"

#include "netkit/Message.h"
#include "transport/CryptoBuffers.h"
#include "transport/SysUtil.h"

#include <cstdint>
#include <cstring>

namespace Netkit {

namespace {

// Doubles a field element; a bit shifted out at the top is folded back with 0x1B. So 0x53 gives
// 0xA6, and 0xA6 gives 0x4C ^ 0x1B = 0x57.
uint8_t XTime(uint8_t x) {
    return static_cast<uint8_t>((x << 1) ^ ((x & 0x80) != 0 ? 0x1B : 0x00));
}

// Multiplies by shift and add, with XOR as the addition: GfMul(0x53, 3) is 0x53 ^ 0xA6 = 0xF5.
uint8_t GfMul(uint8_t a, uint8_t b) {
    uint8_t result = 0;
    while (b != 0) {
        if ((b & 1) != 0)
            result ^= a;
        a = XTime(a);
        b >>= 1;
    }
    return result;
}

uint32_t Ror8(uint32_t x) {
    return (x >> 8) | (x << 24);
}

// The S-boxes and the four encryption and decryption word tables, built once from the field arithmetic.
struct RijndaelTables {
    uint8_t sbox[256];
    uint8_t inverseSbox[256];
    uint32_t te[4][256];
    uint32_t td[4][256];
    uint32_t rcon[32];

    RijndaelTables() {
        // Walk the multiplicative group with generator 3 to find inverses, then apply the affine map.
        uint8_t inverse[256] = {0};
        uint8_t power[256];
        uint8_t x = 1;
        for (int i = 0; i < 255; ++i) {
            power[i] = x;
            // Multiplies by 3, as x plus 2x. The powers run 1, 3, 5, 15 and so on, and meet each
            // nonzero byte once in 255 steps.
            x = static_cast<uint8_t>(x ^ XTime(x));
        }
        // The powers i and 255 - i multiply to 1, so 3 gets power[254] = 0xF6. The modulo maps i =
        // 0 to itself, and zero, which has no inverse, keeps the 0 from the initializer.
        for (int i = 0; i < 255; ++i)
            inverse[power[i]] = power[(255 - i) % 255];
        for (int v = 0; v < 256; ++v) {
            uint8_t b = inverse[v];
            // The shift pairs are rotations by one to four bits. For v = 1 the XOR of the
            // rotations is 0x1F, and 0x1F ^ 0x63 gives 0x7C.
            uint8_t s = static_cast<uint8_t>(b ^ ((b << 1) | (b >> 7)) ^ ((b << 2) | (b >> 6)) ^
                                             ((b << 3) | (b >> 5)) ^ ((b << 4) | (b >> 4)) ^ 0x63);
            sbox[v] = s;
            inverseSbox[s] = static_cast<uint8_t>(v);
        }
        for (int v = 0; v < 256; ++v) {
            uint8_t s = sbox[v];
            // One lookup does the S-box and the column mixing for a byte. For v = 0, s is 0x63 and
            // the word is C66363A5, that is 2s, s, s, 3s.
            uint32_t word = (static_cast<uint32_t>(GfMul(s, 2)) << 24) | (static_cast<uint32_t>(s) << 16) |
                            (static_cast<uint32_t>(s) << 8) | GfMul(s, 3);
            uint8_t r = inverseSbox[v];
            uint32_t inverseWord = (static_cast<uint32_t>(GfMul(r, 14)) << 24) |
                                   (static_cast<uint32_t>(GfMul(r, 9)) << 16) |
                                   (static_cast<uint32_t>(GfMul(r, 13)) << 8) | GfMul(r, 11);
            // Each further table is the one before rotated by a byte, one table for each row of
            // the state: te[1][0] is A5C66363.
            for (int t = 0; t < 4; ++t) {
                te[t][v] = word;
                td[t][v] = inverseWord;
                word = Ror8(word);
                inverseWord = Ror8(inverseWord);
            }
        }
        uint8_t c = 1;
        // Thirty-two entries cover the largest schedule: a 16-byte key with a 32-byte block needs
        // 120 words, and its last use is index 116 / 4 - 1 = 28.
        for (int i = 0; i < 32; ++i) {
            rcon[i] = static_cast<uint32_t>(c) << 24;
            c = XTime(c);
        }
    }
};

const RijndaelTables& Tables() {
    // The language runs this initialization once even when threads race to it; afterwards the
    // tables are only read.
    static const RijndaelTables tables;
    return tables;
}

uint32_t SubWord(const RijndaelTables& t, uint32_t w) {
    return (static_cast<uint32_t>(t.sbox[w >> 24]) << 24) |
           (static_cast<uint32_t>(t.sbox[(w >> 16) & 0xFF]) << 16) |
           (static_cast<uint32_t>(t.sbox[(w >> 8) & 0xFF]) << 8) | t.sbox[w & 0xFF];
}

// Undoes the column mixing for one word. MakeKey needs it to fit the round keys to the decryption
// tables.
uint32_t InverseMixColumn(uint32_t w) {
    uint8_t a0 = static_cast<uint8_t>(w >> 24), a1 = static_cast<uint8_t>(w >> 16);
    uint8_t a2 = static_cast<uint8_t>(w >> 8), a3 = static_cast<uint8_t>(w);
    uint8_t b0 = GfMul(a0, 14) ^ GfMul(a1, 11) ^ GfMul(a2, 13) ^ GfMul(a3, 9);
    uint8_t b1 = GfMul(a0, 9) ^ GfMul(a1, 14) ^ GfMul(a2, 11) ^ GfMul(a3, 13);
    uint8_t b2 = GfMul(a0, 13) ^ GfMul(a1, 9) ^ GfMul(a2, 14) ^ GfMul(a3, 11);
    uint8_t b3 = GfMul(a0, 11) ^ GfMul(a1, 13) ^ GfMul(a2, 9) ^ GfMul(a3, 14);
    return (static_cast<uint32_t>(b0) << 24) | (static_cast<uint32_t>(b1) << 16) |
           (static_cast<uint32_t>(b2) << 8) | b3;
}

uint32_t LoadBigEndian(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void StoreBigEndian(unsigned char* p, uint32_t w) {
    p[0] = static_cast<unsigned char>(w >> 24);
    p[1] = static_cast<unsigned char>(w >> 16);
    p[2] = static_cast<unsigned char>(w >> 8);
    p[3] = static_cast<unsigned char>(w);
}

bool IsRijndaelLength(int length) {
    return length == 16 || length == 24 || length == 32;
}

// Row shift offsets of Rijndael: 1, 2, 3 for 4- and 6-word blocks, 1, 3, 4 for 8-word blocks.
template <int NB> struct Shifts {
    static constexpr int C1 = 1;
    static constexpr int C2 = NB == 8 ? 3 : 2;
    static constexpr int C3 = NB == 8 ? 4 : 3;
};

// Enciphers one block: round key 0 is mixed in first, then come rounds - 1 table rounds and a last
// round without column mixing. The whole input is loaded before anything is stored, so in and out
// may be the same buffer, as Encrypt uses it.
template <int NB>
void EncryptBlockT(const uint32_t (*rk)[CCryptoAesKey::MaxBlockWords], int rounds, const unsigned char* in,
                   unsigned char* out) {
    const RijndaelTables& t = Tables();
    uint32_t s[NB], n[NB];
    for (int i = 0; i < NB; ++i)
        s[i] = LoadBigEndian(in + 4 * i) ^ rk[0][i];
    for (int r = 1; r < rounds; ++r) {
        // Each new word takes bytes from four old words, so the results go to n and are copied
        // back only when all are ready. With eight words, n[0] reads s[0], s[1], s[3] and s[4].
        for (int i = 0; i < NB; ++i)
            n[i] = t.te[0][s[i] >> 24] ^ t.te[1][(s[(i + Shifts<NB>::C1) % NB] >> 16) & 0xFF] ^
                   t.te[2][(s[(i + Shifts<NB>::C2) % NB] >> 8) & 0xFF] ^
                   t.te[3][s[(i + Shifts<NB>::C3) % NB] & 0xFF] ^ rk[r][i];
        for (int i = 0; i < NB; ++i)
            s[i] = n[i];
    }
    for (int i = 0; i < NB; ++i) {
        uint32_t w = (static_cast<uint32_t>(t.sbox[s[i] >> 24]) << 24) |
                     (static_cast<uint32_t>(t.sbox[(s[(i + Shifts<NB>::C1) % NB] >> 16) & 0xFF]) << 16) |
                     (static_cast<uint32_t>(t.sbox[(s[(i + Shifts<NB>::C2) % NB] >> 8) & 0xFF]) << 8) |
                     t.sbox[s[(i + Shifts<NB>::C3) % NB] & 0xFF];
        StoreBigEndian(out + 4 * i, w ^ rk[rounds][i]);
    }
}

// Mirrors EncryptBlockT with the inverse tables and with rows shifted the other way. NB is added
// before the shift is subtracted to keep the index from going negative: for i = 0, NB = 4 and a
// shift of 1 it is 3.
template <int NB>
void DecryptBlockT(const uint32_t (*dk)[CCryptoAesKey::MaxBlockWords], int rounds, const unsigned char* in,
                   unsigned char* out) {
    const RijndaelTables& t = Tables();
    uint32_t s[NB], n[NB];
    for (int i = 0; i < NB; ++i)
        s[i] = LoadBigEndian(in + 4 * i) ^ dk[0][i];
    for (int r = 1; r < rounds; ++r) {
        for (int i = 0; i < NB; ++i)
            n[i] = t.td[0][s[i] >> 24] ^ t.td[1][(s[(i + NB - Shifts<NB>::C1) % NB] >> 16) & 0xFF] ^
                   t.td[2][(s[(i + NB - Shifts<NB>::C2) % NB] >> 8) & 0xFF] ^
                   t.td[3][s[(i + NB - Shifts<NB>::C3) % NB] & 0xFF] ^ dk[r][i];
        for (int i = 0; i < NB; ++i)
            s[i] = n[i];
    }
    for (int i = 0; i < NB; ++i) {
        uint32_t w =
            (static_cast<uint32_t>(t.inverseSbox[s[i] >> 24]) << 24) |
            (static_cast<uint32_t>(t.inverseSbox[(s[(i + NB - Shifts<NB>::C1) % NB] >> 16) & 0xFF]) << 16) |
            (static_cast<uint32_t>(t.inverseSbox[(s[(i + NB - Shifts<NB>::C2) % NB] >> 8) & 0xFF]) << 8) |
            t.inverseSbox[s[(i + NB - Shifts<NB>::C3) % NB] & 0xFF];
        StoreBigEndian(out + 4 * i, w ^ dk[rounds][i]);
    }
}

// The 16-byte block written out column by column (what EncryptBlockT<4> computes, without the index
// arithmetic), over `blocks` consecutive blocks in place.
void EncryptBlocks16(const uint32_t (*rk)[CCryptoAesKey::MaxBlockWords], int rounds, unsigned char* data,
                     int blocks) {
    const RijndaelTables& t = Tables();
    const uint32_t* te0 = t.te[0];
    const uint32_t* te1 = t.te[1];
    const uint32_t* te2 = t.te[2];
    const uint32_t* te3 = t.te[3];
    for (int block = 0; block < blocks; ++block, data += 16) {
        uint32_t s0 = LoadBigEndian(data) ^ rk[0][0];
        uint32_t s1 = LoadBigEndian(data + 4) ^ rk[0][1];
        uint32_t s2 = LoadBigEndian(data + 8) ^ rk[0][2];
        uint32_t s3 = LoadBigEndian(data + 12) ^ rk[0][3];
        for (int r = 1; r < rounds; ++r) {
            const uint32_t* k = rk[r];
            // All four new columns are computed from the old ones before s0 to s3 are overwritten.
            const uint32_t n0 =
                te0[s0 >> 24] ^ te1[(s1 >> 16) & 0xFF] ^ te2[(s2 >> 8) & 0xFF] ^ te3[s3 & 0xFF] ^ k[0];
            const uint32_t n1 =
                te0[s1 >> 24] ^ te1[(s2 >> 16) & 0xFF] ^ te2[(s3 >> 8) & 0xFF] ^ te3[s0 & 0xFF] ^ k[1];
            const uint32_t n2 =
                te0[s2 >> 24] ^ te1[(s3 >> 16) & 0xFF] ^ te2[(s0 >> 8) & 0xFF] ^ te3[s1 & 0xFF] ^ k[2];
            const uint32_t n3 =
                te0[s3 >> 24] ^ te1[(s0 >> 16) & 0xFF] ^ te2[(s1 >> 8) & 0xFF] ^ te3[s2 & 0xFF] ^ k[3];
            s0 = n0;
            s1 = n1;
            s2 = n2;
            s3 = n3;
        }
        // The last round has no column mixing: each word of the tables holds the S-box byte where the
        // output byte goes in one of them, so a mask picks it.
        const uint32_t* k = rk[rounds];
        // For input byte 0 the te2 word is 63A5C663, and its top byte 63 is the plain S-box value
        // that the mask keeps.
        const auto last = [=](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
            return (te2[a >> 24] & 0xFF000000u) ^ (te3[(b >> 16) & 0xFF] & 0x00FF0000u) ^
                   (te0[(c >> 8) & 0xFF] & 0x0000FF00u) ^ (te1[d & 0xFF] & 0x000000FFu);
        };
        StoreBigEndian(data, last(s0, s1, s2, s3) ^ k[0]);
        StoreBigEndian(data + 4, last(s1, s2, s3, s0) ^ k[1]);
        StoreBigEndian(data + 8, last(s2, s3, s0, s1) ^ k[2]);
        StoreBigEndian(data + 12, last(s3, s0, s1, s2) ^ k[3]);
    }
}

// The same for deciphering (DecryptBlockT<4>), from `in` to `out`, which may be the same bytes.
void DecryptBlocks16(const uint32_t (*dk)[CCryptoAesKey::MaxBlockWords], int rounds, const unsigned char* in,
                     unsigned char* out, int blocks) {
    const RijndaelTables& t = Tables();
    const uint32_t* td0 = t.td[0];
    const uint32_t* td1 = t.td[1];
    const uint32_t* td2 = t.td[2];
    const uint32_t* td3 = t.td[3];
    const uint8_t* inverse = t.inverseSbox;
    for (int block = 0; block < blocks; ++block, in += 16, out += 16) {
        uint32_t s0 = LoadBigEndian(in) ^ dk[0][0];
        uint32_t s1 = LoadBigEndian(in + 4) ^ dk[0][1];
        uint32_t s2 = LoadBigEndian(in + 8) ^ dk[0][2];
        uint32_t s3 = LoadBigEndian(in + 12) ^ dk[0][3];
        for (int r = 1; r < rounds; ++r) {
            const uint32_t* k = dk[r];
            // The columns are taken in falling order, s0, s3, s2, s1, where enciphering takes them
            // in rising order.
            const uint32_t n0 =
                td0[s0 >> 24] ^ td1[(s3 >> 16) & 0xFF] ^ td2[(s2 >> 8) & 0xFF] ^ td3[s1 & 0xFF] ^ k[0];
            const uint32_t n1 =
                td0[s1 >> 24] ^ td1[(s0 >> 16) & 0xFF] ^ td2[(s3 >> 8) & 0xFF] ^ td3[s2 & 0xFF] ^ k[1];
            const uint32_t n2 =
                td0[s2 >> 24] ^ td1[(s1 >> 16) & 0xFF] ^ td2[(s0 >> 8) & 0xFF] ^ td3[s3 & 0xFF] ^ k[2];
            const uint32_t n3 =
                td0[s3 >> 24] ^ td1[(s2 >> 16) & 0xFF] ^ td2[(s1 >> 8) & 0xFF] ^ td3[s0 & 0xFF] ^ k[3];
            s0 = n0;
            s1 = n1;
            s2 = n2;
            s3 = n3;
        }
        const uint32_t* k = dk[rounds];
        // The decryption tables hold only multiples by 14, 9, 13 and 11, so no mask can pick a
        // plain byte from them and the inverse S-box is read directly.
        const auto last = [inverse](uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
            return (static_cast<uint32_t>(inverse[a >> 24]) << 24) |
                   (static_cast<uint32_t>(inverse[(b >> 16) & 0xFF]) << 16) |
                   (static_cast<uint32_t>(inverse[(c >> 8) & 0xFF]) << 8) | inverse[d & 0xFF];
        };
        StoreBigEndian(out, last(s0, s3, s2, s1) ^ k[0]);
        StoreBigEndian(out + 4, last(s1, s0, s3, s2) ^ k[1]);
        StoreBigEndian(out + 8, last(s2, s1, s0, s3) ^ k[2]);
        StoreBigEndian(out + 12, last(s3, s2, s1, s0) ^ k[3]);
    }
}

} // namespace

CCryptoAesKey::CCryptoAesKey()
    : m_encryptKeys(), m_decryptKeys(), m_keyLength(0), m_blockSize(16), m_rounds(0) {}

// Arguments are checked before any member is written, so a refused call leaves an earlier key in
// force.
bool CCryptoAesKey::MakeKey(const unsigned char* key, int keyLength, int blockSize) {
    if (key == nullptr || !IsRijndaelLength(keyLength) || !IsRijndaelLength(blockSize))
        return false;
    const RijndaelTables& t = Tables();
    int nk = keyLength / 4;
    int nb = blockSize / 4;
    // The larger of key and block sets the rounds: 16 and 16 bytes give 4 + 6 = 10 rounds and 44
    // words, while a 32-byte key or block gives 14.
    int rounds = (nk > nb ? nk : nb) + 6;
    int total = nb * (rounds + 1);

    uint32_t w[(MaxRounds + 1) * MaxBlockWords];
    for (int i = 0; i < nk; ++i)
        w[i] = LoadBigEndian(key + 4 * i);
    for (int i = nk; i < total; ++i) {
        uint32_t temp = w[i - 1];
        // Each nk-th word is rotated, substituted and mixed with a round constant; for a 16-byte
        // key, w[4] uses rcon[0] and w[8] uses rcon[1]. A 32-byte key also substitutes the word
        // halfway between, such as w[12].
        if (i % nk == 0)
            temp = SubWord(t, (temp << 8) | (temp >> 24)) ^ t.rcon[i / nk - 1];
        else if (nk > 6 && i % nk == 4)
            temp = SubWord(t, temp);
        w[i] = w[i - nk] ^ temp;
    }
    for (int r = 0; r <= rounds; ++r)
        for (int c = 0; c < nb; ++c) {
            m_encryptKeys[r][c] = w[r * nb + c];
            // Decryption uses the round keys from last to first. The inner ones go through
            // InverseMixColumn because the table rounds unmix the columns before the key is added;
            // the two outer keys meet no mixing and stay as they are.
            uint32_t word = w[(rounds - r) * nb + c];
            m_decryptKeys[r][c] = (r == 0 || r == rounds) ? word : InverseMixColumn(word);
        }
    m_keyLength = keyLength;
    m_blockSize = blockSize;
    m_rounds = rounds;
    return true;
}

// Handles exactly one block; both buffers must hold m_blockSize bytes, and they are not checked
// here.
bool CCryptoAesKey::EncryptBlock(const unsigned char* input, unsigned char* output) const {
    if (!IsKeySet())
        return false;
    switch (m_blockSize) {
    case 16:
        EncryptBlockT<4>(m_encryptKeys, m_rounds, input, output);
        return true;
    case 24:
        EncryptBlockT<6>(m_encryptKeys, m_rounds, input, output);
        return true;
    case 32:
        EncryptBlockT<8>(m_encryptKeys, m_rounds, input, output);
        return true;
    }
    return false;
}

// Needs the same buffer sizes as EncryptBlock, but reads the decryption round keys.
bool CCryptoAesKey::DecryptBlock(const unsigned char* input, unsigned char* output) const {
    if (!IsKeySet())
        return false;
    switch (m_blockSize) {
    case 16:
        DecryptBlockT<4>(m_decryptKeys, m_rounds, input, output);
        return true;
    case 24:
        DecryptBlockT<6>(m_decryptKeys, m_rounds, input, output);
        return true;
    case 32:
        DecryptBlockT<8>(m_decryptKeys, m_rounds, input, output);
        return true;
    }
    return false;
}

int CCryptoAesKey::GetEnvelopeLength(int plaintextLength) const {
    if (!IsKeySet() || m_blockSize <= 0 || plaintextLength < 0)
        return -1;
    // Five bytes are the CRC and the pad count. The sum is made in 64 bits, so a length near the
    // int limit gives -1 instead of wrapping.
    int64_t withTrailer = static_cast<int64_t>(plaintextLength) + 5;
    // The pad is 1 to m_blockSize and never 0. With 16-byte blocks, 10 bytes of plaintext get a
    // pad of 1 and a total of 16, while 11 bytes get a pad of 16 and a total of 32.
    int64_t pad = m_blockSize - (withTrailer % m_blockSize);
    int64_t total = withTrailer + pad;
    return total > INT32_MAX ? -1 : static_cast<int>(total);
}

bool CCryptoAesKey::Encrypt(const unsigned char* plaintext, int length, unsigned char* output,
                            int* outputLength) const {
    // On entry *outputLength is the room in output, on success the envelope size. A refused call
    // leaves it unchanged.
    if (!IsKeySet() || m_blockSize == 0 || outputLength == nullptr || *outputLength <= 0 || output == nullptr)
        return false;
    int total = GetEnvelopeLength(length);
    if (total < 0 || (length > 0 && plaintext == nullptr) || *outputLength < total)
        return false;
    *outputLength = total;
    int pad = total - length - 5;
    // The ranges may overlap, as when EncryptMessage works on one message with an offset, so
    // memcpy would not do.
    if (length > 0)
        std::memmove(output, plaintext, static_cast<size_t>(length));
    // The pad bytes carry no meaning, but a recycled buffer must not leak its old content through them.
    std::memset(output + length, 0, static_cast<size_t>(pad));
    // The CRC is taken from the copy in output, because the move may have overwritten the caller's
    // plaintext, and before the blocks are enciphered.
    uint32_t crc = Crc32(output, length);
    for (int i = 0; i < 4; ++i)
        output[length + pad + i] = static_cast<unsigned char>(crc >> (8 * i));
    // With 11 bytes of plaintext and 16-byte blocks, bytes 0 to 10 are text, 11 to 26 pad, 27 to
    // 30 the CRC with its low byte first, and byte 31 holds 16.
    output[total - 1] = static_cast<unsigned char>(pad);
    if (m_blockSize == 16) {
        EncryptBlocks16(m_encryptKeys, m_rounds, output, total / 16);
        return true;
    }
    for (int at = 0; at < total; at += m_blockSize)
        EncryptBlock(output + at, output + at);
    return true;
}

bool CCryptoAesKey::Decrypt(const unsigned char* ciphertext, int length, unsigned char* output,
                            int* outputLength) const {
    if (!IsKeySet() || m_blockSize == 0 || ciphertext == nullptr || output == nullptr ||
        outputLength == nullptr)
        return false;
    // The output needs room for the whole ciphertext, not just the plaintext, since the trailer is
    // deciphered into it as well.
    if (length <= 0 || length % m_blockSize != 0 || *outputLength < length)
        return false;
    if (m_blockSize == 16) {
        DecryptBlocks16(m_decryptKeys, m_rounds, ciphertext, output, length / 16);
    } else {
        for (int at = 0; at < length; at += m_blockSize)
            DecryptBlock(ciphertext + at, output + at);
    }
    // The pad count can be read only after the last block is deciphered. A count that does not fit
    // is refused below: 16 bytes that end in 12 would leave 16 - 12 - 5 = -1.
    int pad = output[length - 1];
    int plainLength = length - pad - 5;
    if (plainLength < 0) {
        *outputLength = 0;
        return false;
    }
    *outputLength = plainLength;
    uint32_t stored =
        static_cast<uint32_t>(output[length - 5]) | (static_cast<uint32_t>(output[length - 4]) << 8) |
        (static_cast<uint32_t>(output[length - 3]) << 16) | (static_cast<uint32_t>(output[length - 2]) << 24);
    // On a mismatch the output and *outputLength are already written, so callers must go by the
    // return value.
    return Crc32(output, plainLength) == stored;
}

// The two arrays must be distinct: the count of plaintext is read again after output has been
// resized.
bool CCryptoAesKey::EncryptByteArray(const CCryptoAesKey& key, const ByteArray& plaintext,
                                     ByteArray& output) {
    int total = key.GetEnvelopeLength(plaintext.GetCount());
    if (total < 0)
        return false;
    output.SetCount(total);
    int length = total;
    return key.Encrypt(plaintext.GetData(), plaintext.GetCount(), output.begin(), &length);
}

bool CCryptoAesKey::EncryptMessage(const CCryptoAesKey& key, const CMessage& input, CMessage& output,
                                   int offset) {
    // Measured before the output is resized, since that may change the input when both are one
    // message. A result below 1 is refused, so this path makes no envelope for empty data.
    int length = CipherBytesAfter(input, offset);
    if (length < 1)
        return false;
    int total = key.GetEnvelopeLength(length);
    if (total < 0)
        return false;
    PrepareCipherOutput(output, total);
    // Taken after resizing: the input may be the output itself.
    const unsigned char* plain = input.GetData() + offset;
    return key.Encrypt(plain, length, output.GetData(), &total);
}

bool CCryptoAesKey::DecryptMessage(const CCryptoAesKey& key, const CMessage& input, CMessage& output,
                                   int offset) {
    int length = CipherBytesAfter(input, offset);
    if (length < 1)
        return false;
    // Sized for the full ciphertext, because Decrypt refuses a smaller buffer.
    PrepareCipherOutput(output, length);
    const unsigned char* cipher = input.GetData() + offset;
    int plainLength = length;
    if (!key.Decrypt(cipher, length, output.GetData(), &plainLength))
        return false;
    // Cuts off the pad, CRC and pad count. This happens only on success; after a failed Decrypt
    // the output is not shortened and its content must not be used.
    output.SetLength(plainLength);
    return true;
}

} // namespace Netkit
