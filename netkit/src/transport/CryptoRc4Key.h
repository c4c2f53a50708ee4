#pragma once

#include "netkit/ByteArray.h"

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

// The key stream over a copy of an N-byte state, from its start.
template <int N> void OptimizeEncrypt(const unsigned char* state, unsigned char* data, int length) {
    unsigned char s[N];
    for (int k = 0; k < N; ++k)
        s[k] = state[k];
    unsigned int i = 0, j = 0;
    for (int k = 0; k < length; ++k) {
        i = (i + 1) % N;
        j = (j + s[i]) % N;
        unsigned char t = s[i];
        s[i] = s[j];
        s[j] = t;
        data[k] ^= s[(s[i] + s[j]) % N];
    }
}

} // namespace Netkit
