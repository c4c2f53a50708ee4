#pragma once

#include <cstdint>

#include "netkit/ByteArray.h"

namespace Netkit {

class CMessage;

// Rijndael key with 16-, 24- or 32-byte keys and blocks (AES with the 16-byte block the kit uses), and the
// kit's AES envelope: plaintext, padding, CRC-32 and pad count, enciphered block by block (ECB). The
// envelope is the peer protocol's; nothing new should use it.
class CCryptoAesKey {
public:
    static constexpr int MaxRounds = 14;
    static constexpr int MaxBlockWords = 8;

    CCryptoAesKey();

    // False, with nothing changed, unless both lengths are 16, 24 or 32.
    bool MakeKey(const unsigned char* key, int keyLength, int blockSize);
    bool IsKeySet() const { return m_keyLength > 0; }
    void ClearKey() { m_keyLength = 0; }
    int GetBlockSize() const { return m_blockSize; }
    int GetRounds() const { return m_rounds; }

    // One block of the key's block size; false without a key.
    bool EncryptBlock(const unsigned char* input, unsigned char* output) const;
    bool DecryptBlock(const unsigned char* input, unsigned char* output) const;

    // outputLength is the room on entry and the envelope or plaintext length on success.
    bool Encrypt(const unsigned char* plaintext, int length, unsigned char* output, int* outputLength) const;
    bool Decrypt(const unsigned char* ciphertext, int length, unsigned char* output, int* outputLength) const;
    // The envelope size for a plaintext of this length; -1 when there is no key or it would not fit an int.
    int GetEnvelopeLength(int plaintextLength) const;

    static bool EncryptByteArray(const CCryptoAesKey& key, const ByteArray& plaintext, ByteArray& output);
    static bool EncryptMessage(const CCryptoAesKey& key, const CMessage& input, CMessage& output, int offset);
    static bool DecryptMessage(const CCryptoAesKey& key, const CMessage& input, CMessage& output, int offset);

private:
    uint32_t m_encryptKeys[MaxRounds + 1][MaxBlockWords];
    uint32_t m_decryptKeys[MaxRounds + 1][MaxBlockWords];
    int32_t m_keyLength;
    int32_t m_blockSize;
    int32_t m_rounds;
};

} // namespace Netkit
