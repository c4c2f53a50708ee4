#pragma once

#include <cstdint>
#include <cstring>

#include "netkit/ByteArray.h"
#include "transport/Crc32Slices.h"

namespace Netkit {

class CMessage;

// The kit's RC4 variant: the state is as long as the key (64, 128 or 256 bytes give a usable key), and
// every call restarts the key stream from the state SetKey made, so a key object is read-only once set.
// Its envelope (plaintext and CRC-32, enciphered) is the peer protocol's; nothing new should use it.
class CCryptoRc4Key {
public:
    CCryptoRc4Key() : m_keySet(false) {}

    // False for a null key; a length of 0 only marks the key as set.
    bool SetKey(const unsigned char* key, int length);
    bool IsKeySet() const { return m_keySet; }
    int GetStateSize() const { return m_state.GetCount(); }

    // XORs the key stream over the bytes; false unless the state is 64, 128 or 256 bytes.
    bool EncryptInPlace(unsigned char* buffer, int length) const;
    bool DecryptInPlace(unsigned char* buffer, int length) const { return EncryptInPlace(buffer, length); }

    // outputLength is the room on entry and the envelope or plaintext length on success.
    bool Encrypt(const unsigned char* plaintext, int length, unsigned char* output, int* outputLength) const;
    bool Decrypt(const unsigned char* ciphertext, int length, unsigned char* output, int* outputLength) const;

    static bool EncryptMessage(const CCryptoRc4Key& key, const CMessage& input, CMessage& output, int offset);
    static bool DecryptMessage(const CCryptoRc4Key& key, const CMessage& input, CMessage& output, int offset);

private:
    ByteArray m_state;
    bool m_keySet;
};

// The key stream of an N-byte state (64, 128 or 256), started from a copy of the state SetKey made.
template <int N> class Rc4Stream {
public:
    explicit Rc4Stream(const unsigned char* state) {
        for (int k = 0; k < N; ++k)
            m_s[k] = state[k];
    }

    // out[k] = in[k] ^ the next key byte; `out` may be `in`, or lie anywhere before it. Eight key bytes
    // are gathered into one word and applied with one load and one store, which leaves the memory ports
    // to the state.
    void Xor(const unsigned char* in, unsigned char* out, int length) {
        unsigned int i = m_i, j = m_j;
        int k = 0;
        for (; k + 8 <= length; k += 8) {
            const uint64_t key = NextWord(i, j);
            uint64_t word;
            std::memcpy(&word, in + k, 8);
            word ^= key;
            std::memcpy(out + k, &word, 8);
        }
        for (; k < length; ++k)
            out[k] = static_cast<unsigned char>(in[k] ^ Next(i, j));
        m_i = i;
        m_j = j;
    }

    // Xor that also returns the CRC-32 of the plaintext: `in` when enciphering (`PlainIsInput`), `out` when
    // deciphering. The table lookups run on load ports the state updates leave idle, so the check value
    // costs next to nothing beside the stream, where a second pass over the bytes would not.
    template <bool PlainIsInput> uint32_t XorCrc32(const unsigned char* in, unsigned char* out, int length) {
        unsigned int i = m_i, j = m_j;
        uint32_t crc = 0xFFFFFFFFu;
        int k = 0;
        for (; k + 8 <= length; k += 8) {
            const uint64_t key = NextWord(i, j);
            uint64_t word;
            std::memcpy(&word, in + k, 8);
            crc = Crc32FoldWord(crc, PlainIsInput ? word : word ^ key);
            word ^= key;
            std::memcpy(out + k, &word, 8);
        }
        for (; k < length; ++k) {
            const unsigned char plain = PlainIsInput ? in[k] : static_cast<unsigned char>(in[k] ^ Next(i, j));
            const unsigned char cipher =
                PlainIsInput ? static_cast<unsigned char>(in[k] ^ Next(i, j)) : in[k];
            crc = Crc32FoldByte(crc, plain);
            out[k] = PlainIsInput ? cipher : plain;
        }
        m_i = i;
        m_j = j;
        return ~crc;
    }

private:
    // Eight key bytes in one little-endian word.
    uint64_t NextWord(unsigned int& i, unsigned int& j) {
        uint64_t key = 0;
        for (int b = 0; b < 8; ++b)
            key |= static_cast<uint64_t>(Next(i, j)) << (8 * b);
        return key;
    }

    unsigned char Next(unsigned int& i, unsigned int& j) {
        i = (i + 1) & (N - 1);
        const unsigned char si = m_s[i];
        j = (j + si) & (N - 1);
        const unsigned char sj = m_s[j];
        m_s[i] = sj;
        m_s[j] = si;
        return m_s[(si + sj) & (N - 1)];
    }

    unsigned char m_s[N];
    unsigned int m_i = 0;
    unsigned int m_j = 0;
};

// The key stream over a copy of an N-byte state, from its start.
template <int N> void OptimizeEncrypt(const unsigned char* state, unsigned char* data, int length) {
    Rc4Stream<N>(state).Xor(data, data, length);
}

} // namespace Netkit
